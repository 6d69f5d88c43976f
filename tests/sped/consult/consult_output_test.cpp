// What the consultation screen hands out of a register 0200 search, offscreen on the real server:
// the printed report once per copy, the spreadsheet read back, and the text extract against its
// expected file and at 40,000 rows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <map>

#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "consult_fixture.h"
#include "consult_screen_fixture.h"
#include "sped/consult/consultation_profile.h"
#include "sped/consult/consultation_screen.h"
#include "support/golden.h"
#include "support/pdf_text.h"
#include "support/test_interaction.h"
#include "support/xlsx_read.h"

using namespace vel;
using namespace vel::sped::consult;
using namespace vel::test::consult;
using vel::test::interaction;
using vel::test::pdfText;
using vel::test::sharedStrings;
using vel::test::zipEntry;

namespace {

// The texts of the first sheet of an .xlsx, by cell reference.
std::map<QString, QString> sheetTexts(const QString& file) {
    // A cell's text arrives in one of two forms: written inline, or as an index into the
    // workbook's shared string list. Both end up as plain text under the cell's reference, so a
    // cell of type "s" whose value is 3 yields the fourth shared string.
    const QStringList shared = sharedStrings(file);
    std::map<QString, QString> cells;
    QXmlStreamReader sh(zipEntry(file, "xl/worksheets/sheet1.xml"));
    QString ref;
    bool sharedText = false;
    while (!sh.atEnd()) {
        sh.readNext();
        if (sh.isStartElement() && sh.name() == QLatin1String("c")) {
            ref = sh.attributes().value(QLatin1String("r")).toString();
            // Set afresh at each cell, because a number following a shared string must not be
            // looked up in the list.
            sharedText = sh.attributes().value(QLatin1String("t")) == QLatin1String("s");
        }
        // Appended rather than assigned, since one inline string may be split over several text
        // runs.
        if (sh.isStartElement() && sh.name() == QLatin1String("t")) cells[ref] += sh.readElementText();
        if (sh.isStartElement() && sh.name() == QLatin1String("v")) {
            const QString v = sh.readElementText();
            // An index outside the list gives an empty string here, so it shows up as a failed
            // comparison and not as a crash.
            cells[ref] = sharedText ? shared.value(v.toInt()) : v;
        }
    }
    return cells;
}

class ConsultOutput : public ConsultScreenTest {
  protected:
    // Runs once ahead of the suite's tests, which share these rows. The year table is emptied
    // first so that 2024 is its sole entry.
    static void SetUpTestSuite() {
        seedConsult();
        vel::test::testDb().truncate(kVel, {"VELDRANO_ANOS"});
        run(kVel, "INSERT INTO VELDRANO_ANOS (ANO) VALUES ('2024')");
    }

    // The register 0200 list of the documents issued in 2024: the lines without an item code, A1
    // and B2.
    std::unique_ptr<ConsultationScreen> searched() {
        auto s = open(efdIcmsIpiProfile(), "CSTA");
        choose(s->CMBSEL, QStringLiteral("REGISTRO 0200"));
        choose(s->CMBOPCAO, QStringLiteral("RELATORIO 0200"));
        s->CMBFILTRO->setEditText(QStringLiteral("Data Emissão"));
        // Setting the edit text is not a user's pick and Qt emits no activated signal for it, so
        // the handler is called directly, before the date choices that follow.
        s->CMBFILTRO_Click();
        choose(s->CMBDATA, QStringLiteral("PERIODO"));
        QTest::keyClicks(s->MSKDATAINICIO, QStringLiteral("01012024"));
        QTest::keyClicks(s->MSKDATAFIM, QStringLiteral("31122024"));
        s->BTPESQUISAR->click();
        // The heading row plus three items. A fatal assertion cannot be used in a function that
        // returns a value, so the screen is handed back even when the count is wrong.
        EXPECT_EQ(s->GRIDDADOS->rows(), 4);
        return s;
    }
    QByteArray extract(ConsultationScreen& s) {
        s.BTGERARTXT->click();
        // The folder answer has to be in place before the click that asks for it.
        interaction().folder = dir.path();
        s.DIRARQUIVOSPED->click();
        s.TXTARQUIVO->setText(QStringLiteral("BLOCO0_0200"));
        s.BtSalvar_TXT->click();
        // The name on disk starts with a space that the typed name does not have.
        QFile f(QDir(dir.path()).filePath(QStringLiteral(" BLOCO0_0200.TXT")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Each test gets its own fixture object and so its own folder, which is deleted with it.
    QTemporaryDir dir;
};

TEST_F(ConsultOutput, ThreeCopiesPrintThreeWholeDocuments) {
    auto s = searched();
    interaction().printToPdf = dir.filePath(QStringLiteral("r.pdf"));
    interaction().copies = 3;
    s->BtImp->click();
    for (const char* name : {"r.pdf", "r-2.pdf", "r-3.pdf"}) {
        SCOPED_TRACE(name);
        const QString text = pdfText(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(text.contains(QStringLiteral("PARAFUSO LONGO"))) << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("Filtro.: Data Emissão Periodo-Inicio 01/01/2024 Fin 31/12/2024")));
        EXPECT_TRUE(text.contains(QStringLiteral("-RSPEDBL0-0200")));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("r-4.pdf"))));
    // One message covers the whole run, not one per copy.
    EXPECT_EQ(interaction().messageTexts(), QStringList{"Relatorios Impressos Com Sucesso !!!!"});
}

TEST_F(ConsultOutput, TheSpreadsheetReadsBackTitledWithTheGrid) {
    auto s = searched();
    s->BTEXCEL->click();
    // Fatal, because the next line indexes the first opened file.
    ASSERT_EQ(interaction().opened.size(), 1u);
    const std::map<QString, QString> cells = sheetTexts(interaction().opened[0]);
    // The title is in row 1, the headings in row 3 and the data from row 4, so grid row 2, item
    // A1, is read at B5.
    EXPECT_EQ(cells.at(QStringLiteral("B1")), QStringLiteral("BLOCO0_0200"));
    EXPECT_EQ(cells.at(QStringLiteral("A3")), QStringLiteral("REG"));
    EXPECT_EQ(cells.at(QStringLiteral("M3")), QStringLiteral("CEST "));
    EXPECT_EQ(cells.at(QStringLiteral("B5")), QStringLiteral("A1"));
    EXPECT_EQ(cells.at(QStringLiteral("C5")), QStringLiteral("PARAFUSO LONGO"));
    EXPECT_EQ(cells.at(QStringLiteral("B6")), QStringLiteral("B2"));
    EXPECT_FALSE(s->BTEXCEL->isVisible());
}

// Every row as the grid shows it: the one without an item code, an empty bar code as an empty field;
// the file of an earlier extract under that name is replaced without a question.
TEST_F(ConsultOutput, TheExtractMatchesItsExpectedFile) {
    auto s = searched();
    QFile earlier(QDir(dir.path()).filePath(QStringLiteral(" BLOCO0_0200.TXT")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("0200|ANTERIOR|\r\n0200|ANTERIOR|\r\n0200|ANTERIOR|\r\n0200|ANTERIOR|\r\n");
    // Closing flushes the old lines to disk before the screen writes to the same path.
    earlier.close();
    vel::test::expectGolden(extract(*s), QStringLiteral("consult_0200_extract.txt"));
    // Comparing the full list also shows that no other message came up.
    EXPECT_EQ(interaction().messageTexts(),
              QStringList{QStringLiteral("Arquivo TXT Gerado Com Sucesso !!! em ") + dir.path() +
                          QStringLiteral(" Com o nome de :BLOCO0_0200")});
}

TEST_F(ConsultOutput, FortyThousandRowsAreExtractedWhole) {
    auto s = searched();
    constexpr int kRows = 40000;
    // Shrinking to the heading row first discards the search results, whose further columns would
    // otherwise show up in fields expected to be empty.
    s->GRIDDADOS->setRows(1);
    s->GRIDDADOS->setRows(kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
        s->GRIDDADOS->setTextMatrix(r, 0, QStringLiteral("0200"));
        s->GRIDDADOS->setTextMatrix(r, 1, QStringLiteral("IT%1").arg(r));
        s->GRIDDADOS->setTextMatrix(r, 2, QStringLiteral("ITEM %1").arg(r));
    }
    const QByteArray written = extract(*s);
    // The final line feed leaves an empty last piece, hence 40,001 pieces for 40,000 rows, and
    // each line keeps its carriage return.
    const QList<QByteArray> lines = written.split('\n');
    ASSERT_EQ(lines.size(), kRows + 1);  // twelve fields a line, each line ended by CR LF
    EXPECT_EQ(lines.first(), QByteArray("0200|IT1|ITEM 1||||||||||\r"));
    EXPECT_EQ(lines[kRows - 1], QByteArray("0200|IT40000|ITEM 40000||||||||||\r"));
    EXPECT_TRUE(lines.last().isEmpty());
}

}  // namespace
