// The SPED consultation on the demo company, walked as the README walks it: the detailed inventory
// "185" of the coffee CAF-500 against its inventory row of 2025, every item line of the product with
// its book entry, on the screen and on paper.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <utility>

#include "common/ui/flex_grid.h"
#include "consult_screen_fixture.h"
#include "sped/consult/consultation_profile.h"
#include "sped/consult/consultation_screen.h"
#include "support/pdf_text.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::sped::consult;
using namespace vel::test::consult;
using vel::test::interaction;
using vel::test::pdfText;

namespace {

class ConsultDemo : public ConsultScreenTest {
  protected:
    static void SetUpTestSuite() { vel::test::testDb().loadDemo(); }
};

// One item line of the coffee as the detailed grid shows it and the report prints it.
struct Line {
    const char* nrFiscal;
    const char* quantity;
    const char* nAEF;
    const char* aamm;
    const char* unit;
    const char* value;
    const char* entry;  // launch subtype of the book entry
    const char* date;   // number and date of the booked document
};

TEST_F(ConsultDemo, TheCoffeesDetailedInventoryListsEachLineWithItsBookedDate) {
    auto s = open(efdIcmsIpiProfile(), "CSTA");
    choose(*s, "CMBSEL", QStringLiteral("INVENTARIO BLOCO H"));
    choose(*s, "CMBOPCAO", QStringLiteral("INVENTARIO DETALHADO POR PRODUTO"));
    choose(*s, "CMBMODREL_IVTARIO", QStringLiteral("MODELO INVENTARIO-CONTMACTIC"));
    choose(*s, "CMBANOIVTARIO", QStringLiteral("2025"));
    choose(*s, "CMBTABELAIVTARIO", QStringLiteral("inventario_2025"));
    QTest::keyClicks(s->TXTCODPECA, QStringLiteral("CAF-500"));
    QTest::keyClick(s->TXTCODPECA, Qt::Key_Return);
    EXPECT_EQ(s->LBLCODIGO, QStringLiteral("CAF-500"));
    click(*s, "BTPESQUISAR");
    EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();

    // The inventory row: 100 units at 12,345678, 1.234,57 in all. Its four item lines: 225 units
    // worth 2.812,50, a weighted average of 12,50; against the inventory's 12,345678 a unit, -0,15 a
    // unit and -15,43 over its 100 units: its total less the weighted 1.250,00.
    const std::pair<QLabel*, const char*> figures[] = {
        {s->LBLITENSELECIONADOS, "Foram Selecionados 1 Items"},
        {s->LBLTOTAL, "1.234,57"},
        {find<QLabel>(*s, "LBLQTDE_IVTARIO"), "100"},
        {find<QLabel>(*s, "LBLvIVTARIO"), "12,345678"},
        {find<QLabel>(*s, "LBLvTotalIVTARIADO"), "1.234,57"},
        {find<QLabel>(*s, "LBLITENSELECIONADOS_RELNOTA"), "Foram Selecionados 4 Items"},
        {find<QLabel>(*s, "LBLTOTAL_RELNOTA"), "2.812,50"},
        {find<QLabel>(*s, "LBLvPONDERADO"), "12,50"},
        {find<QLabel>(*s, "LBLvDIFERENCA"), "-0,15"},
        {find<QLabel>(*s, "LBLvTotalPONDERADO"), "1.250,00"},
        {find<QLabel>(*s, "LBLvTotalDIFRENCA"), "-15,43"},
    };
    for (const auto& [l, shown] : figures)
        EXPECT_EQ(l->text(), QString::fromUtf8(shown)) << l->objectName().toStdString();
    // The lines' total is the label's content alone, with no caption of its own.
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("LBLMTOTAL_RELNOTA")), nullptr);

    // The sales 1234 and 1236 and the received NF-e 877 of period 2611, and the counter NFC-e 7201
    // of December, which no assessment period holds yet.
    const std::map<QString, Line> expected{
        {"5001",
         {"5001", "100", "2", "2611", "12,50", "1.250,00", "3-3-VENDA DE MERCADORIA",
          "000001234-10/11/2026"}},
        {"5005",
         {"5005", "80", "2", "2611", "12,50", "1.000,00", "3-3-VENDA DE MERCADORIA", "000001236-18/11/2026"}},
        {"5303", {"5303", "5", "", "", "12,50", "62,50", "3-3-VENDA DE MERCADORIA", "000007201-04/12/2026"}},
        {"5003",
         {"5003", "40", "2", "2611", "12,50", "500,00", "1-1-COMPRA PARA REVENDA", "000000877-14/11/2026"}},
    };
    const FlexGrid* g = find<FlexGrid>(*s, "GRIDRELNOTA");
    ASSERT_EQ(g->rows(), 5);
    std::map<QString, int> rowOf;
    for (int r = 1; r < g->rows(); ++r) rowOf[g->textMatrix(r, 6)] = r;
    ASSERT_EQ(rowOf.size(), expected.size());
    for (const auto& [nr, l] : expected) {
        SCOPED_TRACE(nr.toStdString());
        ASSERT_TRUE(rowOf.count(nr));
        const int r = rowOf[nr];
        EXPECT_EQ(g->textMatrix(r, 2), QStringLiteral("CAF-500"));
        EXPECT_EQ(g->textMatrix(r, 5), QString::fromLatin1(l.quantity));
        EXPECT_EQ(g->textMatrix(r, 7), QString::fromLatin1(l.nAEF));
        EXPECT_EQ(g->textMatrix(r, 8), QString::fromLatin1(l.unit));
        EXPECT_EQ(g->textMatrix(r, 9), QString::fromLatin1(l.value));
        EXPECT_EQ(g->textMatrix(r, 11), QString::fromLatin1(l.entry));
        EXPECT_EQ(g->textMatrix(r, 12), QString::fromLatin1(l.date));
        EXPECT_EQ(g->textMatrix(r, 14), QString::fromLatin1(l.aamm));
    }

    // On paper: the figures of the calculation and each line with its date, at its columns.
    QTemporaryDir dir;
    interaction().printToPdf = dir.filePath(QStringLiteral("185.pdf"));
    click(*s, "BtImp");
    const QString text = pdfText(interaction().printToPdf);
    for (const char* figure :
         {"CODIGO.:CAF-500   NOME DO PRODUTO.:CAFE TORRADO 500 G", "TOTAL DO IVTARIO R$.:1.234,57",
          "VALOR PONDERADO R$.:12,50  VALOR IVTARIO R$.:12,345678   VALOR DIFERENÇA R$.:-0,15",
          "QTDE DE ITENS.:100",
          "TOTAL PONDERADO R$.:1.250,00  TOTAL IVTARIO R$.:1.234,57   TOTAL DIFERENÇA R$.:-15,43"})
        EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(figure).simplified())) << figure << "\n"
                                                                                        << text.toStdString();
    for (const auto& [nr, l] : expected) {
        // IDpRNF, COD ITEM, QTDE, NR_FISCAL, nAEF, AAMM, vUnCom, vProd, DF-DATA, ESCRITURAÇÃO.
        const QString row =
            QStringLiteral("^\\s*\\d+\\s+CAF-500\\s+") + QString::fromLatin1(l.quantity) +
            QStringLiteral("\\s+") + nr + QStringLiteral("\\s+") +
            (*l.nAEF ? QString::fromLatin1(l.nAEF) + QStringLiteral("\\s+") + QString::fromLatin1(l.aamm) +
                           QStringLiteral("\\s+")
                     : QString()) +
            QRegularExpression::escape(QString::fromLatin1(l.unit)) + QStringLiteral("\\s+") +
            QRegularExpression::escape(QString::fromLatin1(l.value)) + QStringLiteral("\\s+") +
            QRegularExpression::escape(QString::fromLatin1(l.date)) + QStringLiteral("\\s+") +
            QRegularExpression::escape(QString::fromLatin1(l.entry)) + QStringLiteral("\\s*$");
        EXPECT_TRUE(text.contains(QRegularExpression(row, QRegularExpression::MultilineOption)))
            << nr.toStdString() << "\n"
            << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral(".0000")));
}

// The K200 of estq_escriturado_2611 lists every row of the table, the boxes of use and consumption
// (type 07) too.
TEST_F(ConsultDemo, TheBookkeptStockListsEveryRowOfItsTable) {
    auto s = open(efdIcmsIpiProfile(), "CSTA");
    choose(*s, "CMBSEL", QStringLiteral("REGISTRO 0200 ITENS"));
    choose(*s, "CMBOPCAO", QStringLiteral("ESTOQUE ESCRITURADO K200"));
    choose(*s, "CMBAAMMEstq", QStringLiteral("2611"));
    choose(*s, "CMBARQUIVO", QStringLiteral("estq_escriturado_2611"));
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("LBLK200_ARQUIVO")), nullptr);
    click(*s, "BTPESQUISAR");
    EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
    QStringList boxes;
    for (int r = 1; r < s->GRIDDADOS->rows(); ++r)
        if (s->GRIDDADOS->textMatrix(r, 0) == QLatin1String("EMB-CX"))
            boxes << s->GRIDDADOS->textMatrix(r, 5).left(2);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("07")});
}

// Every step the demo offers in each mode leads to its reports and is one the form searches under
// (register 0200 or the block H inventory): no step of the demo leaves "&Pesquisar" doing nothing.
TEST_F(ConsultDemo, EveryModesStepsOfferReportsThatSearch) {
    for (const char* mode : {"CSTA", "REL", "EST"}) {
        SCOPED_TRACE(mode);
        interaction().reset();
        auto s = open(efdIcmsIpiProfile(), mode);
        ASSERT_GT(s->CMBSEL->count(), 0);
        for (int i = 0; i < s->CMBSEL->count(); ++i) {
            const QString step = s->CMBSEL->itemText(i);
            SCOPED_TRACE(step.toStdString());
            choose(*s, "CMBSEL", step);
            EXPECT_GT(s->CMBOPCAO->count(), 0);
            EXPECT_TRUE(interaction().messages.empty())
                << interaction().messageTexts().join('\n').toStdString();
            EXPECT_TRUE(s->LBLPSE == QLatin1String("7300") || s->LBLPSE == QLatin1String("7306"))
                << s->LBLPSE.toStdString();
        }
    }
}

}  // namespace
