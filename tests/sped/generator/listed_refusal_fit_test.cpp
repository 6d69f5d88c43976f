// A refusal that names many identities, on the display users have (an X display of 800 x 600 with
// the desktop's fonts): the head, the list that scrolls to its last line, and the buttons to close,
// copy, save and print all lie on the screen, for 92 wrong values and for 50,000. The copy, the file
// and the printout hold every line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "common/ui/listed_message.h"
#include "identity_input.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/identity_check.h"
#include "support/pdf_text.h"
#include "support/screen_fit.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using vel::test::interaction;
using vel::test::testDb;

namespace {

const QString kSped = QStringLiteral("VELDRANO_SPED");
const QSize kScreen(800, 600);

sped::GenerationInput input() {
    return vel::test::identityInput();
}

// `n` documents, each an NF-e whose key's check digit was damaged (0 where the digit is 4); with
// `suppliers`, the first of them are received from as many suppliers, each of a CNPJ off its digits.
void stage(int n, int suppliers) {
    testDb().truncate(kSped,
                      {"sped_fiscal_bloco0_0150", "sped_fiscal_bloco0_0015", "sped_fiscal_blococ_c100",
                       "sped_fiscal_blococ_c113", "sped_fiscal_blococ_c116", "sped_fiscal_blococ_c170",
                       "sped_fiscal_blococ_c197", "sped_fiscal_blocod_d100", "sped_fiscal_blocok_k235"});
    if (suppliers > 0)
        testDb().exec(kSped,
                      QStringLiteral("INSERT INTO sped_fiscal_bloco0_0150 (REG, COD_PART, NOME, COD_PAIS, "
                                     "CNPJ, COD_MUN) SELECT '0150', CONCAT('F', seq), CONCAT('FORNECEDOR ', "
                                     "seq), '1058', '33444555000182', '3550308' FROM seq_1_to_%1")
                          .arg(suppliers));
    testDb().exec(
        kSped,
        QStringLiteral(
            "INSERT INTO sped_fiscal_blococ_c100 (REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, "
            "NUM_DOC, CHV_NFE, NR_0SPF, NR_FISCAL) SELECT 'C100', '1', IF(seq <= %2, '1', '0'), IF(seq <= "
            "%2, "
            "CONCAT('F', seq), NULL), '55', '00', '1', seq, '35261111222333000181550010000001231000001230', "
            "seq, seq + 1000 FROM seq_1_to_%1")
            .arg(n)
            .arg(suppliers));
}

class ListedRefusalFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "measured on a real display";
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(QPoint(0, 0), kScreen));
        interaction().reset();
    }
    void TearDown() override { stage(0, 0); }

    static Refusal refusal() {
        vel::Run run = vel::sped::procedureRun(vel::test::programConnection(kSped));
        const Check refused = sped::checkIdentities(run, vel::test::programConnection(kSped), input());
        return refused ? *refused : Refusal{};
    }

    // The window of the refusal as the screens show it, each part measured on the screen.
    static void expectShownWhole(ListedMessage& w, const Refusal& r, const QString& state) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QApplication::processEvents();
        SCOPED_TRACE(state.toStdString());
        vel::test::expectFitsScreen(&w, state, kScreen);
        vel::test::expectPlacedOnScreen(&w, state);
        const QRect screen = w.screen()->geometry();
        const std::pair<QWidget*, const char*> parts[] = {
            {w.head(), "head"},       {w.list(), "list"},       {w.closeButton(), "close"},
            {w.copyButton(), "copy"}, {w.saveButton(), "save"}, {w.printButton(), "print"}};
        for (const auto& [part, name] : parts) {
            EXPECT_TRUE(part->isVisible()) << name;
            const QWidget* shown = part == w.head() ? part->parentWidget() : part;  // the head's area
            const QRect global(shown->mapToGlobal(QPoint(0, 0)), shown->size());
            EXPECT_TRUE(screen.contains(global)) << name << " at " << global.x() << ", " << global.y() << " "
                                                 << global.width() << " x " << global.height();
            EXPECT_GE(global.height(), shown->fontMetrics().height()) << name;
        }
        // The head: the message, how many of which kinds, the first lines.
        EXPECT_TRUE(w.head()->text().startsWith(r.message));
        EXPECT_TRUE(w.head()->text().contains(r.items.items.front().text));
        // Every line is in the list, which scrolls to its last one.
        QListView* list = w.list();
        ASSERT_EQ(list->model()->rowCount(), r.items.count());
        EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
        const QModelIndex last = list->model()->index(int(r.items.count() - 1), 0);
        EXPECT_EQ(last.data().toString(), r.items.items.back().text);
        list->scrollTo(last);
        QApplication::processEvents();
        const QRect row = list->visualRect(last);
        EXPECT_TRUE(row.top() >= 0 && row.bottom() < list->viewport()->height())
            << "the last line is out of view at " << row.top() << " of " << list->viewport()->height();
        // A line is read to its end without scrolling sideways.
        expectLineWhole(list, last);
    }

    // The row of `index` holds its whole text, wrapped at the row's width, and the list does not
    // scroll sideways.
    static void expectLineWhole(QListView* list, const QModelIndex& index) {
        const QString text = index.data().toString();
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
        const QRect row = list->visualRect(index);
        EXPECT_GE(row.left(), 0);
        EXPECT_LE(row.right(), list->viewport()->width());
        // The text's room in the row: the style leaves a margin each side.
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const QRect room = row.adjusted(margin, 0, -margin, 0);
        const QRect needed =
            list->fontMetrics().boundingRect(QRect(room.topLeft(), QSize(room.width(), 100000)),
                                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        EXPECT_LE(needed.width(), room.width());
        EXPECT_LE(needed.height(), row.height())
            << "the row of " << row.height() << " px holds " << needed.height() << " px of text";
    }
};

// Each refusal: its head names how many of which kinds and its first lines, each document by its
// model, series, number and supplier; the window shows it all on the screen.
TEST_F(ListedRefusalFitTest, ARefusalOfManyIdentitiesShowsItsHeadListAndButtonsOnTheScreen) {
    struct Case {
        int documents;
        int suppliers;
        const char* head;
        const char* last;
    } cases[] = {
        {46, 46,
         "NA LISTA ABAIXO: 92 (46 0150 CNPJ, 46 C100 CHV_NFE). OS 3 PRIMEIROS:\nREGISTRO 0150, CÓDIGO F1, "
         "CAMPO "
         "CNPJ, VALOR 33444555000182",
         "REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 46, EMITENTE F46 FORNECEDOR 46, CAMPO CHV_NFE, VALOR "
         "35261111222333000181550010000001231000001230: O DÍGITO VERIFICADOR DA CHAVE DE ACESSO NÃO CONFERE"},
        {50000, 0,
         "NA LISTA ABAIXO: 50000 (50000 C100 CHV_NFE). OS 3 PRIMEIROS:\nREGISTRO C100, MODELO 55, SÉRIE 1, "
         "NÚMERO 1, CAMPO CHV_NFE",
         "REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 50000, CAMPO CHV_NFE, VALOR "
         "35261111222333000181550010000001231000001230: O DÍGITO VERIFICADOR DA CHAVE DE ACESSO NÃO CONFERE"},
    };
    for (const Case& c : cases) {
        stage(c.documents, c.suppliers);
        const Refusal r = refusal();
        const QString state = QStringLiteral("a refusal of %1 identities").arg(c.documents + c.suppliers);
        ASSERT_EQ(r.items.count(), c.documents + c.suppliers) << qPrintable(state);
        ListedMessage w(r.message, r.items, r.title, r.icon);
        expectShownWhole(w, r, state);
        EXPECT_TRUE(w.head()->text().contains(QString::fromUtf8(c.head))) << w.head()->text().toStdString();
        EXPECT_EQ(r.items.items.back().text, QString::fromUtf8(c.last));
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << qPrintable(state);
    }
}

// A line of 200 characters (a participant of a long name, its field and the cause) is read whole in
// the window at 800 x 600, wrapped, among lines of one line each.
TEST_F(ListedRefusalFitTest, ALineOfTwoHundredCharactersIsShownWhole) {
    QString line = QStringLiteral(
        "REGISTRO 0150, CÓDIGO F12345, CAMPO IE, VALOR 0623456780028: NÃO CONFERE COM A ROTINA DA "
        "INSCRIÇÃO ESTADUAL DE MG; FORNECEDOR DISTRIBUIDORA DE PRODUTOS ALIMENTÍCIOS DO VALE DO RIO ");
    while (line.size() < 200) line += QStringLiteral("DOCE ");
    line.truncate(200);
    ASSERT_EQ(line.size(), 200);
    ItemList items;
    items.caption = QStringLiteral("REGISTRO, CÓDIGO, CAMPO E VALOR GRAVADO");
    for (int i = 1; i <= 2000; ++i)
        items.add(QStringLiteral("0150 IE"),
                  i == 1000 || i == 2000 ? line : QStringLiteral("LINHA %1").arg(i));
    ListedMessage w(QStringLiteral("HÁ 2000 IDENTIFICAÇÕES QUE O VALIDADOR RECUSA"), items,
                    QStringLiteral("ATENÇÃO"), Icon::Exclamation);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    vel::test::expectFitsScreen(&w, QStringLiteral("a list with a line of 200 characters"), kScreen);
    QListView* list = w.list();
    // Wider than the list: it could not be read on one line.
    ASSERT_GT(list->fontMetrics().horizontalAdvance(line), list->viewport()->width());
    for (const int row : {999, 1999}) {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QApplication::processEvents();
        expectLineWhole(list, index);
    }
}

// The pixels of `band` in the image of `view` that are not its background (the colour at the band's
// right edge, in the row's margin): the ink of the text drawn there.
int inkIn(QWidget* view, const QRect& band) {
    const QImage image = view->grab().toImage();
    const QRect r = band.intersected(image.rect());
    if (r.isEmpty()) return 0;
    const QRgb background = image.pixel(r.right(), r.center().y());
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x < r.right(); ++x) ink += image.pixel(x, y) != background;
    return ink;
}

// A note of 10,000 characters among short ones (the closing message of a period with 200 CT-e
// missing from block D is one such): each row is as tall as its own text, PageDown reads the long one
// to its last line and on to the next row's text, and Ctrl+End reaches the end of the list; a word
// wider than the window is broken, not cut at its edge.
TEST_F(ListedRefusalFitTest, ANoteOfTenThousandCharactersIsReadToItsLastLine) {
    QString note = QStringLiteral("OS CT-E ABAIXO NÃO FORAM ESCRITURADOS NO BLOCO D:");
    for (int i = 1; note.size() < 10000 - 40; ++i)
        note += QStringLiteral(" MODELO 57, SÉRIE 1, NÚMERO %1, EMITENTE 12345678000195;").arg(i);
    note += QStringLiteral(" FIM DA NOTA");
    while (note.size() < 10000) note += QLatin1Char('.');
    ASSERT_EQ(note.size(), 10000);
    QString word;
    while (word.size() < 150) word += QStringLiteral("3526113344455500018155001");
    word.truncate(150);
    ItemList items;
    items.caption = QStringLiteral("AVISOS");
    for (int i = 1; i <= 5; ++i) items.add(QStringLiteral("AVISO"), QStringLiteral("AVISO %1").arg(i));
    items.add(QStringLiteral("AVISO"), note);
    items.add(QStringLiteral("AVISO"), QStringLiteral("AVISO SEGUINTE À NOTA LONGA"));
    items.add(QStringLiteral("AVISO"), word);
    for (int i = 9; i <= 13; ++i) items.add(QStringLiteral("AVISO"), QStringLiteral("AVISO %1").arg(i));
    ListedMessage w(QStringLiteral("ARQUIVO TXT GERADO COM AVISOS"), items, QStringLiteral("ATENÇÃO"),
                    Icon::Information);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    vel::test::expectFitsScreen(&w, QStringLiteral("a list with a note of 10,000 characters"), kScreen);
    QListView* list = w.list();
    const int lineHeight = list->fontMetrics().lineSpacing();
    const QModelIndex first = list->model()->index(0, 0);
    const QModelIndex longNote = list->model()->index(5, 0);
    const QModelIndex next = list->model()->index(6, 0);
    const QModelIndex longWord = list->model()->index(7, 0);
    // Each row as tall as its own text: a short one a line, the long note taller than the view.
    EXPECT_LT(list->visualRect(first).height(), 2 * lineHeight);
    ASSERT_GT(list->visualRect(longNote).height(), list->viewport()->height());
    expectLineWhole(list, longNote);

    // Down to the note, then PageDown until its last line is in view.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < 5; ++i) QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex(), longNote);
    for (int i = 0; i < 100 && list->visualRect(longNote).bottom() >= list->viewport()->height(); ++i)
        QTest::keyClick(list, Qt::Key_PageDown);
    QApplication::processEvents();
    const QRect noteRow = list->visualRect(longNote);
    const QRect nextRow = list->visualRect(next);
    ASSERT_LT(noteRow.bottom(), list->viewport()->height()) << "the note's end is never in view";
    EXPECT_GE(noteRow.bottom(), 0);
    ASSERT_LT(nextRow.top() + lineHeight, list->viewport()->height()) << "the next row is never in view";
    const int textRight = list->viewport()->width() - 4;
    EXPECT_GT(inkIn(list->viewport(), QRect(0, noteRow.bottom() - lineHeight, textRight, lineHeight)), 0)
        << "the note's last line is blank";
    EXPECT_GT(inkIn(list->viewport(), QRect(0, nextRow.top(), textRight, lineHeight)), 0)
        << "the next row shows blank";

    // The word wider than the window takes as many lines as its width needs.
    ASSERT_GT(list->fontMetrics().horizontalAdvance(word), list->viewport()->width());
    list->scrollTo(longWord);
    QApplication::processEvents();
    const int lines = list->fontMetrics().horizontalAdvance(word) / (list->viewport()->width() - 8) + 1;
    EXPECT_GE(list->visualRect(longWord).height(), lines * lineHeight);

    // Ctrl+End: the end of the last row.
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    const QRect lastRow = list->visualRect(list->model()->index(int(items.count() - 1), 0));
    EXPECT_TRUE(lastRow.top() >= 0 && lastRow.bottom() < list->viewport()->height());
}

// "Imprimir..." of 50,000 lines shows how far it has come in the window, and the cancel (its button
// or Esc) stops it, leaving no file and the window open as it was.
TEST_F(ListedRefusalFitTest, APrintoutOfFiftyThousandLinesShowsItsProgressAndIsCancelled) {
    ItemList items;
    for (int i = 1; i <= 50000; ++i)
        items.add(QStringLiteral("C100 CHV_NFE"),
                  QStringLiteral("REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO %1, CAMPO CHV_NFE: O DÍGITO "
                                 "VERIFICADOR DA CHAVE DE ACESSO NÃO CONFERE")
                      .arg(i));
    ListedMessage w(QStringLiteral("HÁ 50000 IDENTIFICAÇÕES QUE O VALIDADOR RECUSA"), items,
                    QStringLiteral("ATENÇÃO"), Icon::Exclamation);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTemporaryDir folder;
    const std::pair<const char*, bool> ways[] = {{"the cancel button", true}, {"Esc", false}};
    for (const auto& [way, byButton] : ways) {
        SCOPED_TRACE(way);
        interaction().printToPdf = folder.filePath(QStringLiteral("LISTA.PDF"));
        std::vector<int> shown;
        bool asked = false;
        const QMetaObject::Connection c = QObject::connect(
            w.printProgress(), &QProgressBar::valueChanged, &w, [&, byButton = byButton](int v) {
                shown.push_back(v);
                EXPECT_TRUE(w.printProgress()->isVisible());
                EXPECT_TRUE(w.cancelPrintButton()->isVisible());
                EXPECT_FALSE(w.closeButton()->isEnabled());
                // Once it has moved, the user cancels, as the window's events are heard.
                if (v > 0 && !asked) {
                    asked = true;
                    QTimer::singleShot(0, &w, [&w, byButton] {
                        if (byButton)
                            QTest::mouseClick(w.cancelPrintButton(), Qt::LeftButton);
                        else
                            QTest::keyClick(&w, Qt::Key_Escape);
                    });
                }
            });
        QTest::mouseClick(w.printButton(), Qt::LeftButton);
        QObject::disconnect(c);
        ASSERT_GE(shown.size(), 2u);
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        // The title, the message, a blank line, the lines and the end of the last.
        EXPECT_EQ(w.printProgress()->maximum(), 50000 + 4);
        EXPECT_LT(shown.back(), 50000) << "the printout ran to its end";
        EXPECT_FALSE(QFile::exists(interaction().printToPdf));
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.printProgress()->isVisible());
        EXPECT_FALSE(w.cancelPrintButton()->isVisible());
        EXPECT_TRUE(w.closeButton()->isEnabled());
        EXPECT_TRUE(w.printButton()->isEnabled());
    }
    EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
}

// The copy, the file and the printout hold the message, then every line; "Fechar" closes.
TEST_F(ListedRefusalFitTest, TheListIsCopiedSavedAndPrintedWhole) {
    stage(46, 46);
    const Refusal r = refusal();
    ASSERT_EQ(r.items.count(), 92);
    ListedMessage w(r.message, r.items, r.title, r.icon);
    w.show();
    QApplication::clipboard()->clear();
    QTest::mouseClick(w.copyButton(), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(
        copied.startsWith(r.message + QStringLiteral("\n\nREGISTRO, CÓDIGO, CAMPO E VALOR GRAVADO:\n")));
    for (const ListedItem& i : r.items.items) EXPECT_TRUE(copied.contains(i.text + QLatin1Char('\n')));
    QTemporaryDir folder;
    interaction().saveFile = folder.filePath(QStringLiteral("LISTA.TXT"));
    QTest::mouseClick(w.saveButton(), Qt::LeftButton);
    QFile saved(interaction().saveFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()),
              QString(copied).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    interaction().printToPdf = folder.filePath(QStringLiteral("LISTA.PDF"));
    QTest::mouseClick(w.printButton(), Qt::LeftButton);
    const QString printed = vel::test::pdfText(interaction().printToPdf, {}).simplified();
    for (const ListedItem& i : {r.items.items.front(), r.items.items.back()})
        EXPECT_TRUE(printed.contains(i.text.simplified())) << i.text.toStdString() << "\n"
                                                           << printed.left(2000).toStdString();
    EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
