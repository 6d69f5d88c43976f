#include "common/ui/report_page.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "common/db/database.h"
#include "common/shared_state.h"
#include "common/ui/report_writer.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using vel::test::interaction;
using vel::test::testDb;

namespace {

// One word of the PDF as pdftotext places it, in points from the page's top-left corner.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
    int page;
};

QString pdfToText(const QString& pdf, const QStringList& extra) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), extra + QStringList{pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString layoutText(const QString& pdf) {
    return pdfToText(pdf, {QStringLiteral("-layout")});
}

std::vector<Word> words(const QString& pdf) {
    const QString html = pdfToText(pdf, {QStringLiteral("-bbox")});
    std::vector<Word> out;
    static const QRegularExpression rx(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    int page = 0;
    for (auto it = rx.globalMatch(html); it.hasNext();) {
        auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString t = m.captured(5);
        t.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"));
        out.push_back({t, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble(), page});
    }
    return out;
}

const Word* find(const std::vector<Word>& ws, const QString& text) {
    for (const auto& w : ws)
        if (w.text == text) return &w;
    return nullptr;
}

class ReportPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        setClock([] { return QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)); });
        interaction().reset();
    }
    void TearDown() override { setClock({}); }

    // A PDF printer of our own, so its printable area can be measured.
    QPrinter& pdfPrinter(const QString& name, QPageLayout::Orientation o) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(path(name));
        printer_->setPageOrientation(o);
        return *printer_;
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // The printable area's edges and a device-pixel length, in points.
    double left() const { return printer_->pageRect(QPrinter::Point).left(); }
    double right() const { return printer_->pageRect(QPrinter::Point).right(); }
    double pt(qreal devicePixels) const { return devicePixels * 72.0 / printer_->resolution(); }
    // Where the tab rule puts `text` printed at `column` on a line that is free there: n - 1
    // average character widths from the left edge, or ending at the right edge where it would
    // cross it.
    double columnLeft(int column, const QString& text) const {
        const QFontMetricsF fm(QFont(QStringLiteral("Arial"), 10), printer_.get());
        const double x = left() + pt(std::max(0, column - 1) * fm.averageCharWidth());
        return std::min(x, right() - pt(fm.horizontalAdvance(text)));
    }

    QTemporaryDir dir_;
    std::unique_ptr<QPrinter> printer_;
};

TEST_F(ReportPageTest, SpedPageHeadingAndTrailer) {
    QPrinter& p = pdfPrinter(QStringLiteral("sped.pdf"), QPageLayout::Landscape);
    {
        ReportWriter w(p);
        w.setOrientation(QPageLayout::Landscape);
        IMPRIMIR_CABECALHO_RELATORIO(w, QStringLiteral("EMPRESA DEMONSTRAÇÃO LTDA"));
        w.endLine();
        w.endLine();
        w.printAt(0, QStringLiteral("0200 ITEM"));
        w.endLine();
        IMPRIMIR_RODAPE_RELATORIO(w, QStringLiteral("0156-RSPEDBL0-0200"), QStringLiteral("1.01"),
                                  QStringLiteral("NORMAL"), 7);
        w.endDoc();
    }
    const QString text = layoutText(path(QStringLiteral("sped.pdf")));
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty()) << "no text in the PDF";
    EXPECT_TRUE(lines[0].contains(QStringLiteral("EMPRESA DEMONSTRAÇÃO LTDA"))) << qPrintable(text);
    EXPECT_TRUE(lines[0].contains(QLatin1String("VELDRANO18"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("15/03/2024\\s+09:05:07"))))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QLatin1String("0156-RSPEDBL0-0200"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Versão.:1.01"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(
        QRegularExpression(QStringLiteral("Pág \\.: 7\\s*$"), QRegularExpression::MultilineOption)))
        << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("REIMPRESSÃO")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("-{100,}"))))
        << "the rule line above the trailer";

    // Everything stands inside the printable area, the columns where the tab rule puts them.
    const auto ws = words(path(QStringLiteral("sped.pdf")));
    ASSERT_FALSE(ws.empty());
    for (const auto& w : ws) EXPECT_LE(w.xMax, right() + 0.5) << qPrintable(w.text);
    const Word* version = find(ws, QStringLiteral("Versão.:1.01"));
    ASSERT_TRUE(version);
    EXPECT_NEAR(version->xMin, columnLeft(30, version->text), 1.0);
    const Word* id = find(ws, QStringLiteral("0156-RSPEDBL0-0200"));
    ASSERT_TRUE(id);
    EXPECT_NEAR(id->xMin, left(), 1.0);
    EXPECT_NEAR(id->yMin, version->yMin, 0.5) << "one trailer line";
    const Word* product = find(ws, QStringLiteral("VELDRANO18"));
    ASSERT_TRUE(product);
    EXPECT_NEAR(product->xMin, columnLeft(135, product->text), 1.0);
    const Word* page = find(ws, QStringLiteral("7"));
    ASSERT_TRUE(page);
    EXPECT_LE(page->xMax, right() + 0.5) << "the page number stays on the paper";
}

TEST_F(ReportPageTest, ReprintMarkByLayoutAndFlag) {
    struct Case {
        bool document;
        const char* flag;
        bool marked;
    } cases[] = {
        {false, "REIMPRIMIR", true}, {false, "REIMPRESSAO", false}, {false, "NORMAL", false},
        {true, "REIMPRESSAO", true}, {true, "REIMPRIMIR", true},    {true, "reimprimir", false},
        {true, "NORMAL", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("flag%1.pdf").arg(n++);
        QPrinter& p = pdfPrinter(name, c.document ? QPageLayout::Portrait : QPageLayout::Landscape);
        {
            ReportWriter w(p);
            w.setOrientation(c.document ? QPageLayout::Portrait : QPageLayout::Landscape);
            if (c.document) {
                IMPRIMIR_CABECALHO_DOCUMENTO(w, QStringLiteral("EMPRESA"));
                IMPRIMIR_RODAPE_DOCUMENTO(w, QStringLiteral("0200-NFE"), QStringLiteral("2.3"),
                                          QString::fromLatin1(c.flag), 12);
            } else {
                IMPRIMIR_CABECALHO_RELATORIO(w, QStringLiteral("EMPRESA"));
                IMPRIMIR_RODAPE_RELATORIO(w, QStringLiteral("0156-R"), QStringLiteral("2.3"),
                                          QString::fromLatin1(c.flag), 12);
            }
        }
        const QString text = layoutText(path(name));
        EXPECT_EQ(text.contains(QStringLiteral("REIMPRESSÃO")), c.marked) << c.document << " " << c.flag;
        EXPECT_TRUE(text.contains(QStringLiteral("Pág .: 12"))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Versão.:2.3"))) << qPrintable(text);
        for (const auto& w : words(path(name))) EXPECT_LE(w.xMax, right() + 0.5) << qPrintable(w.text);
    }
}

TEST_F(ReportPageTest, DocumentHeadingColumns) {
    QPrinter& p = pdfPrinter(QStringLiteral("doc.pdf"), QPageLayout::Portrait);
    {
        ReportWriter w(p);
        IMPRIMIR_CABECALHO_DOCUMENTO(w, QStringLiteral("EMPRESA"));
        w.endLine();
    }
    const auto ws = words(path(QStringLiteral("doc.pdf")));
    const Word* product = find(ws, QStringLiteral("VELDRANO18"));
    ASSERT_TRUE(product);
    EXPECT_NEAR(product->xMin, columnLeft(80, product->text), 1.0);
    ASSERT_TRUE(find(ws, QStringLiteral("15/03/2024")));
    ASSERT_TRUE(find(ws, QStringLiteral("09:05:07")));
    for (const auto& w : ws) EXPECT_LE(w.xMax, right() + 0.5) << qPrintable(w.text);
}

TEST_F(ReportPageTest, ALongTitlePushesTheProductNameToTheNextLine) {
    QPrinter& p = pdfPrinter(QStringLiteral("long.pdf"), QPageLayout::Landscape);
    QString title;
    {
        ReportWriter w(p);
        w.setOrientation(QPageLayout::Landscape);
        while (w.textWidth(title) <= w.columnX(135)) title += QStringLiteral("EMPRESA ");
        title = title.trimmed();
        IMPRIMIR_CABECALHO_RELATORIO(w, title);
    }
    const auto ws = words(path(QStringLiteral("long.pdf")));
    const Word* first = find(ws, QStringLiteral("EMPRESA"));
    const Word* product = find(ws, QStringLiteral("VELDRANO18"));
    ASSERT_TRUE(first && product);
    EXPECT_GT(product->yMin, first->yMax - 0.5) << "below the title's line";
    EXPECT_NEAR(product->xMin, columnLeft(135, product->text), 1.0) << "still at its column";
}

TEST_F(ReportPageTest, RuleLineFillsThePrintableWidthAndNoMore) {
    QPrinter& p = pdfPrinter(QStringLiteral("rule.pdf"), QPageLayout::Landscape);
    {
        ReportWriter w(p);
        w.setOrientation(QPageLayout::Landscape);
        for (const QString& pattern : {QStringLiteral("-"), QStringLiteral("-.-")}) {
            w.printAt(20, QStringLiteral("X"));  // the rule starts at the left edge whatever the line holds
            IMPRIMIR_LINHA(w, pattern);
            EXPECT_LE(w.currentX(), w.pageWidth());
            EXPECT_GT(w.currentX() + w.textWidth(pattern), w.pageWidth()) << "one more copy would not fit";
            w.endLine();
        }
        IMPRIMIR_LINHA(w, QString());
        EXPECT_EQ(w.currentX(), 0.0) << "an empty text prints nothing";
    }
    const auto ws = words(path(QStringLiteral("rule.pdf")));
    int rules = 0;
    for (const auto& w : ws) {
        if (!w.text.startsWith(QLatin1Char('-'))) continue;
        ++rules;
        EXPECT_NEAR(w.xMin, left(), 0.5);
        EXPECT_LE(w.xMax, right() + 0.5);
        EXPECT_GT(w.xMax, right() - 11) << "within one copy of the edge";
    }
    EXPECT_EQ(rules, 2);
}

TEST_F(ReportPageTest, TabColumnsAndThePrintersLineRule) {
    QPrinter& p = pdfPrinter(QStringLiteral("tabs.pdf"), QPageLayout::Portrait);
    ReportWriter w(p);
    EXPECT_EQ(w.columnX(0), 0.0);
    EXPECT_EQ(w.columnX(1), 0.0);
    EXPECT_GT(w.columnX(2), 0.0);
    EXPECT_DOUBLE_EQ(w.columnX(11), 10 * w.columnX(2));

    w.printAt(10, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    const qreal y = w.currentY();
    w.printAt(5, QStringLiteral("Z"));  // already passed: next line
    EXPECT_GT(w.currentY(), y);
    EXPECT_DOUBLE_EQ(w.currentX(), w.columnX(5) + w.textWidth(QStringLiteral("Z")));
    EXPECT_EQ(w.linesOnPage(), 1);

    // A text that would cross the right edge ends at it instead.
    w.endLine();
    const QString tail = QStringLiteral("FIM DA LINHA");
    w.printAt(1000, tail);
    EXPECT_DOUBLE_EQ(w.currentX(), w.pageWidth());

    // A text wider than the page goes on over the next lines.
    w.endLine();
    const qreal before = w.currentY();
    w.print(QStringLiteral("LONGO ").repeated(200).trimmed());
    EXPECT_GT(w.currentY(), before + w.lineHeight());

    // Lines beyond the bottom start a new page.
    for (int i = 0; i < 120; ++i) {
        w.printAt(0, QStringLiteral("linha %1").arg(i));
        w.endLine();
    }
    EXPECT_GE(w.page(), 2);
    w.endDoc();
    const QString text = layoutText(path(QStringLiteral("tabs.pdf")));
    EXPECT_EQ(text.count(QLatin1Char('\f')), w.page());
    EXPECT_TRUE(text.contains(QLatin1String("linha 119")));
    for (const auto& word : words(path(QStringLiteral("tabs.pdf")))) {
        EXPECT_LE(word.xMax, right() + 0.5) << qPrintable(word.text);
        EXPECT_GE(word.xMin, left() - 0.5) << qPrintable(word.text);
    }
}

TEST_F(ReportPageTest, PrintsToAPdfFileByPath) {
    const QString file = path(QStringLiteral("bypath.pdf"));
    {
        ReportWriter w(file);
        IMPRIMIR_CABECALHO_DOCUMENTO(w, QStringLiteral("TITULO"));
        w.endDoc();
    }
    EXPECT_TRUE(layoutText(file).contains(QLatin1String("TITULO")));
}

TEST_F(ReportPageTest, WorkstationPrinterByKind) {
    const QString vel = QStringLiteral("VELDRANO");
    testDb().truncate(vel, {QStringLiteral("veldrano_computador_printer")});
    testDb().exec(
        vel,
        QStringLiteral("INSERT INTO veldrano_computador_printer (cCUVEL, DEVICE_ETIQUETA, DEVICE_RELATORIO, "
                       "DEVICE_CUPOM, DEVICE_DANFE, SIT_REG) VALUES (?, ?, ?, ?, ?, ?)"),
        {7, nullptr, "hp laserjet", "epson tm", "danfe-1", "E"});
    testDb().exec(
        vel,
        QStringLiteral("INSERT INTO veldrano_computador_printer (cCUVEL, DEVICE_ETIQUETA, DEVICE_RELATORIO, "
                       "DEVICE_CUPOM, DEVICE_DANFE, SIT_REG) VALUES (?, ?, ?, ?, ?, ?)"),
        {8, "zebra", "old laser", "x", "y", "D"});
    struct Case {
        const char* kind;
        int workstation;
        const char* answer;
    } cases[] = {
        {"RELATORIO", 7, "hp laserjet"},  {"CUPOM", 7, "epson tm"},
        {"DANFE", 7, "danfe-1"},          {"ETIQUETA", 7, "INDISPONIVEL"},  // Null column
        {"relatorio", 7, "INDISPONIVEL"}, {"OUTRO", 7, "INDISPONIVEL"},
        {"", 7, "INDISPONIVEL"},          {"RELATORIO", 8, "INDISPONIVEL"},  // removed row
        {"RELATORIO", 9, "INDISPONIVEL"},                                    // no row
    };
    const db::Handle veldrano = db::CONECTAR_BANCODADOS(vel);
    for (const auto& c : cases)
        EXPECT_EQ(OBTER_IMPRESSORA(veldrano.connection(), QString::fromLatin1(c.kind), c.workstation),
                  QString::fromLatin1(c.answer))
            << c.kind << " " << c.workstation;
}

TEST_F(ReportPageTest, APageNumberBeyondSixteenBitsIsPrintedWhole) {
    QPrinter& p = pdfPrinter(QStringLiteral("page.pdf"), QPageLayout::Landscape);
    {
        ReportWriter w(p);
        w.setOrientation(QPageLayout::Landscape);
        IMPRIMIR_RODAPE_RELATORIO(w, QStringLiteral("0156-R"), QStringLiteral("1.0"),
                                  QStringLiteral("NORMAL"), 40000);
        w.endDoc();
    }
    const QString text = layoutText(path(QStringLiteral("page.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pág .: 40000"))) << qPrintable(text);
}

TEST_F(ReportPageTest, ChoosingAnInstalledPrinterByName) {
    interaction().printers = {QStringLiteral("PDF"), QStringLiteral("HP LaserJet"),
                              QStringLiteral("hp laserjet"), QStringLiteral("Epson TM")};
    struct Case {
        const char* asked;
        const char* chosen;  // the program's printer afterwards
    } cases[] = {
        {"Epson TM", "Epson TM"},
        {"hp laserjet", "HP LaserJet"},   // case aside, the first in the system's list
        {"INDISPONIVEL", "HP LaserJet"},  // no printer of that name: the choice stays
        {"", "HP LaserJet"},
        {"EPSON tm", "Epson TM"},
        {"Epson", "Epson TM"},
    };
    for (const auto& c : cases) {
        SELECIONAR_IMPRESSORA(QString::fromLatin1(c.asked));
        EXPECT_EQ(chosenPrinterName(), QString::fromLatin1(c.chosen)) << c.asked;
    }
}

TEST_F(ReportPageTest, NextPrintZoneMovesOnByFourteenColumns) {
    QPrinter& p = pdfPrinter(QStringLiteral("zones.pdf"), QPageLayout::Landscape);
    ReportWriter w(p);
    w.setOrientation(QPageLayout::Landscape);
    const qreal zone = w.columnX(15);  // 14 columns from the left edge
    w.printAt(0, QStringLiteral("AB"));
    w.nextZone();
    EXPECT_DOUBLE_EQ(w.currentX(), zone);
    w.nextZone();  // at a zone's start: on to the next one
    EXPECT_DOUBLE_EQ(w.currentX(), 2 * zone);
    w.print(QString(20, QLatin1Char('W')));
    const qreal after = w.currentX();
    w.nextZone();
    EXPECT_GT(w.currentX(), after);
    EXPECT_DOUBLE_EQ(std::fmod(w.currentX(), zone), 0.0);
    const qreal y = w.currentY();
    w.setCurrentX(w.pageWidth() - 1);  // past the last zone: the line ends
    w.nextZone();
    EXPECT_EQ(w.currentX(), 0.0);
    EXPECT_GT(w.currentY(), y);
}

TEST_F(ReportPageTest, JoinedDocumentsFollowOneAnotherInOneFile) {
    const QString pdf = path(QStringLiteral("joined.pdf"));
    {
        ReportWriter w(pdf);
        w.joinDocuments();
        for (const char* copy : {"PRIMEIRA", "SEGUNDA", "TERCEIRA"}) {
            w.printAt(0, QString::fromLatin1(copy));
            w.newPage();
            EXPECT_EQ(w.page(), 2);
            w.printAt(0, QStringLiteral("FIM"));
            w.endDoc();
        }
        w.endJob();
    }
    const QStringList pages = layoutText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 6);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("PRIMEIRA")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("SEGUNDA")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("TERCEIRA")));
    EXPECT_TRUE(pages[5].contains(QStringLiteral("FIM")));
}

TEST_F(ReportPageTest, ClassicColumnsKeepALayoutDrawnForThem) {
    // The NF-e item table of a portrait page places its last heading at column 142 in Arial 8: with
    // the classic columns the line holds it, as the classic printer's did.
    QPrinter& p = pdfPrinter(QStringLiteral("classic.pdf"), QPageLayout::Portrait);
    ReportWriter w(p);
    w.setFont(QStringLiteral("Arial"), 8, true);
    w.setColumns(ReportWriter::Columns::Classic);
    const qreal classic = w.columnWidth();
    EXPECT_LT(w.columnX(142) + w.textWidth(QStringLiteral("IDpRnf")), w.pageWidth());
    // The width follows the font: twice the size, twice the columns.
    w.setFont(QStringLiteral("Arial"), 16, true);
    EXPECT_NEAR(w.columnWidth(), 2 * classic, classic * 0.02);
    w.setColumns(ReportWriter::Columns::FontAverage);
    EXPECT_DOUBLE_EQ(w.columnWidth(), QFontMetricsF(w.font(), &p).averageCharWidth());
}

}  // namespace
