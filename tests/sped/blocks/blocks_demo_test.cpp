// The block screens on the demo company, walked as the README walks them: the stock movements of
// period 2611 name the documents they come from and carry those documents' items, each grid its
// own kind; the bookkept stock rebuilt from the period's table keeps the items K200 takes; block 0
// lists each item of the period with the genre of its own NCM.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <map>
#include <memory>

#include "common/db/database.h"
#include "common/decimal.h"
#include "common/ui/flex_grid.h"
#include "sped/blocks/block_profile.h"
#include "sped/blocks/block_screen.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::sped::blocks;
using vel::test::interaction;
using vel::test::testDb;

namespace {

class BlocksDemo : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testDb().loadDemo(); }
    void SetUp() override { interaction().reset(); }

    BlockScreen& open(const BlockProfile& p) {
        open_.push_back(std::make_unique<BlockScreen>(p));
        open_.back()->show();
        return *open_.back();
    }
    static void choose(QWidget& s, const char* box, const QString& text) {
        auto* c = s.findChild<QComboBox*>(QString::fromLatin1(box));
        ASSERT_NE(c, nullptr) << box;
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString() << " in " << box;
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static void click(QWidget& s, const char* name) {
        auto* b = s.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(b && b->isVisible()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The grid's rows as the cells of the given columns, joined by "|".
    static QStringList rows(const QWidget& s, const char* grid, std::initializer_list<int> columns) {
        const auto* g = s.findChild<FlexGrid*>(QString::fromLatin1(grid));
        QStringList out;
        if (!g) return out;
        for (int r = 1; r < g->rows(); ++r) {
            QStringList cells;
            for (int c : columns) cells << g->textMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    std::vector<std::unique_ptr<BlockScreen>> open_;
};

TEST_F(BlocksDemo, TheMovementsOfNovemberCarryTheirDocumentsItems) {
    BlockScreen& s = open(blockKProfile());
    choose(s, "CMBSEL", QStringLiteral("PESQUISAR MOVIMENTAÇÃO DE ESTOQUE"));
    choose(s, "CMBAAMM", QStringLiteral("2611"));
    click(s, "BTPESQUISAR");
    EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('\n').toStdString();
    // The transfer between branches has no document; the sale 1234 of 10/11/2026 to MERCADO BOA
    // ESPERANCA and the purchase 1235 of 12/11/2026 from INDUSTRIA SERRA AZUL, under their numbers.
    EXPECT_EQ(rows(s, "GRIDDADOS", {7, 3, 4, 2}),
              (QStringList{"|000000015|20/11/2026|NÃO LOCALIZADO NO CADASTRO DE RAZAO",
                           "5001|000001234|10/11/2026|MERCADO BOA ESPERANCA LTDA",
                           "5002|000001235|12/11/2026|INDUSTRIA SERRA AZUL SA"}));
    // Each grid its own kind, with the items and the taxable quantities of the documents.
    EXPECT_EQ(rows(s, "GRIDSAIDA", {7, 8, 10}), (QStringList{"5001|CAF-500|100", "5001|ACU-1K|150,5"}));
    EXPECT_EQ(rows(s, "GRIDENTRADA", {7, 8, 10}), QStringList{"5002|EMB-CX|400"});
    EXPECT_EQ(rows(s, "GRIDTRANSFERENCIA", {7, 8, 10}), QStringList{"|EMB-CX|50"});
    // The purchase 1235 is not booked yet: it counts at what its C100 carries, its item's 960,00.
    EXPECT_EQ(s.findChild<QLabel*>(QStringLiteral("LBLvCONTABIL_ENTROU"))->text(), QStringLiteral("960,00"));
    // The documents' own item lines say the same.
    const db::RecordSet lines = testDb().query(
        QStringLiteral("VELDRANO"),
        QStringLiteral(
            "SELECT R.NR_FISCAL, P.CODIGO, R.qTrib FROM fiscal_arqlf_relnota R JOIN SIS_PRODUTO P ON "
            "P.CODPROD = R.CODPROD WHERE R.NR_FISCAL IN (5001, 5002) ORDER BY R.NR_FISCAL, R.ITEM"));
    QStringList documents;
    for (int r = 0; r < lines.size(); ++r)
        documents << lines.text(r, "NR_FISCAL") + QLatin1Char('|') + lines.text(r, "CODIGO") +
                         QLatin1Char('|') + Decimal::parse(lines.text(r, "qTrib"))->toBrazilianPlain();
    EXPECT_EQ(documents, (QStringList{"5001|CAF-500|100", "5001|ACU-1K|150,5", "5002|EMB-CX|400"}));
}

TEST_F(BlocksDemo, TheRebuiltStockOfNovemberHoldsEveryRowOfItsTable) {
    BlockScreen& s = open(blockKProfile());
    choose(s, "CMBSEL", QStringLiteral("OBTER ESTOQUE ESCRITURADO"));
    EXPECT_EQ(s.findChild<QLabel*>(QStringLiteral("LBLK200_ARQUIVO")), nullptr);
    choose(s, "CMBAAMMEstq", QStringLiteral("2611"));
    choose(s, "CMBARQUIVO", QStringLiteral("estq_escriturado_2611"));
    click(s, "BTOBTERESTOQUE");
    // The coffee, the sugar and the boxes of use and consumption (type 07).
    EXPECT_EQ(rows(s, "GRIDDADOS", {2, 3}),
              (QStringList{"CAF-500|110,0000", "ACU-1K|76,0000", "EMB-CX|450,5000"}));
}

TEST_F(BlocksDemo, Block0GivesEachItemOfNovemberTheGenreOfItsNcm) {
    BlockScreen& s = open(block0Profile());
    choose(s, "CMBSEL", QStringLiteral("OBTER REGISTRO 0200"));
    choose(s, "CMBAAMMEstq", QStringLiteral("2611"));
    click(s, "BTPESQUISAR");
    std::map<QString, QString> genre;
    for (const QString& row : rows(s, "GRIDDADOS", {1, 7, 9})) {
        const QStringList cells = row.split(QLatin1Char('|'));
        if (cells[0].isEmpty()) continue;
        // The genre of an item is the chapter of its NCM.
        EXPECT_EQ(cells[2], cells[1].left(2)) << row.toStdString();
        genre[cells[0]] = cells[2];
    }
    EXPECT_EQ(genre, (std::map<QString, QString>{{"ACU-1K", "17"}, {"CAF-500", "09"}, {"EMB-CX", "48"}}));
}

}  // namespace
