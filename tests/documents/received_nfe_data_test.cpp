// The data code of the received and own-incoming NF-e screens against the test server: the two
// header statements and their keys, the payable duplicates with their party names and limit, the
// receipt-protocol items by protocol type and the incoming volumes.
#include "documents/received_nfe_data.h"

#include <gtest/gtest.h>

#include "documents/grids/received_grids.h"
#include "documents/received_nfe_fixture_data.h"
#include "support/sql.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::documents;

namespace {

class ReceivedNfeDataTest : public ::testing::Test {
  protected:
    void SetUp() override { test::seedIncomingNfe(); }
    static db::Connection& c() { return test::programConnection(QStringLiteral("VELDRANO")); }
};

TEST_F(ReceivedNfeDataTest, HeadersAreReadByTheirKeysOnly) {
    const std::optional<NfeHeader> received = readReceivedNfeHeader(c(), 55, 8101);
    ASSERT_TRUE(received);
    const struct {
        const char* column;
        const char* value;
    } cases[] = {{"NR_DF", "4711"},
                 {"RMR", "301"},
                 {"NOME_RMR", "OPERADOR"},
                 {"NOME_XML", "ANA"},
                 {"NR_DESPESA", "501"},
                 {"nLDesp", "601"},
                 {"TIPO_OPFI", "PARCELADO"},
                 {"IDbxOCF", "1"},
                 {"OCF", "OC-77"},
                 {"cDV", "0"},
                 {"STATUS", "NF LIBERADA"},
                 {"INDICADOR_PRESENCA", "1-OPERACAO PRESENCIAL"},
                 {"TIPO_IMPRESSAO", "1-RETRATO"},
                 {"TIPO_PRENOTA", "PRENOTA COMPRA"},
                 {"TIPO_PROTOCOLO", "PROTOCOLO ENTRADA"},
                 {"PRAZO_OPFI", "30 DIAS"},
                 {"MODALIDADE_FRETE", "1-DESTINATARIO"},
                 {"NOME_FRETE", "FRETE PAGO"}};
    for (const auto& k : cases)
        EXPECT_EQ(received->value(QString::fromLatin1(k.column)), QString::fromLatin1(k.value)) << k.column;
    EXPECT_FALSE(readReceivedNfeHeader(c(), 65, 8101));  // another model: no document
    test::sql("UPDATE FISCAL_ARQLF SET SIT_REG = 'C' WHERE NR_FISCAL = 8101");
    EXPECT_FALSE(readReceivedNfeHeader(c(), 55, 8101));

    // Two live own incoming NF-e share the number 4711: the fiscal number picks the one asked for.
    for (const auto& [fiscal, serie] : {std::pair{8103, "1"}, std::pair{8104, "2"}}) {
        const std::optional<NfeHeader> own = readOwnIncomingNfeHeader(c(), fiscal);
        ASSERT_TRUE(own) << fiscal;
        EXPECT_EQ(own->value(QStringLiteral("serie")), QString::fromLatin1(serie));
        EXPECT_EQ(own->value(QStringLiteral("NR_DF")), QStringLiteral("4711"));
    }
    const std::optional<NfeHeader> own = readOwnIncomingNfeHeader(c(), 8103);
    EXPECT_EQ(own->value(QStringLiteral("ORDEM_COMPRA")), QStringLiteral("OC123"));
    EXPECT_EQ(own->value(QStringLiteral("IDtCTRLR")), QStringLiteral("5"));
    EXPECT_EQ(own->value(QStringLiteral("NOME_NFe")), QStringLiteral("ANA"));
    // The transport's texts: freight mode, collection type of its control, packing of its volume.
    EXPECT_EQ(own->value(QStringLiteral("MODALIDADE_FRETE")), QStringLiteral("0-EMITENTE"));
    EXPECT_EQ(own->value(QStringLiteral("TIPO_COLETA")), QStringLiteral("COLETA PROPRIA"));
    EXPECT_EQ(own->value(QStringLiteral("TIPO_EMB")), QStringLiteral("CAIXA"));
    EXPECT_EQ(own->value(QStringLiteral("vTotIIMPORT")), std::nullopt);  // no import declaration

    EXPECT_EQ(readCompany(c(), 1)->RAZAO_SOCIAL, QStringLiteral("EMPRESA DEMO LTDA"));
    EXPECT_FALSE(readCompany(c(), 2));
}

TEST_F(ReceivedNfeDataTest, PayableDuplicatesInDuplicateOrderWithTheirCells) {
    const grids::GridTable& g = grids::payableGrid();
    ASSERT_EQ(g.columns.size(), 16u);
    EXPECT_STREQ(g.columns[4].heading, "VL.DUPLICATAMO");
    EXPECT_STREQ(g.columns[8].heading, "NOTA FISCAL / DATA");

    const grids::PayableRows got = grids::loadPayableGrid(c(), 501);
    EXPECT_FALSE(got.more);
    ASSERT_EQ(got.rows.cells.size(), 3u);  // the cancelled duplicate is listed too
    const struct {
        int row;
        int col;
        const char* cell;
    } cells[] = {
        {0, 0, "000000011"},  {0, 1, "1"},         {0, 2, "FORNECEDOR ALFA LTDA"},
        {0, 3, "04/04/2021"}, {0, 4, "1.000,00"},  {0, 7, "1.000,00"},
        {0, 5, "REAL"},       {0, 6, "1,000"},     {0, 8, "000004711 - 04/03/2021"},
        {0, 9, "PARCELADO"},  {0, 10, "BOLETO"},   {0, 11, "COBRANCA BANCARIA"},
        {0, 12, "NF 4711"},   {0, 13, ""},         {0, 14, ""},
        {0, 15, "ABERTA"},    {1, 0, "000000012"}, {2, 3, ""},
        {2, 4, ""},           {2, 6, ""},          {2, 9, ""},
    };
    for (const auto& k : cells)
        EXPECT_EQ(got.rows.cells[static_cast<std::size_t>(k.row)][static_cast<std::size_t>(k.col)],
                  QString::fromUtf8(k.cell))
            << k.row << "," << k.col;

    // The party table by the expense's type; a type outside the list, or one without its kind row,
    // leaves the name empty.
    const struct {
        int type;
        const char* name;
    } parties[] = {{3, "JOSE FUNCIONARIO"}, {17, "PREFEITURA"}, {18, "PREFEITURA"}, {12, ""}, {10, ""}};
    for (const auto& k : parties) {
        test::sql(QStringLiteral("UPDATE fin_despesa SET IDtRS = %1").arg(k.type));
        EXPECT_EQ(grids::loadPayableGrid(c(), 501).rows.cells[0][2], QString::fromUtf8(k.name)) << k.type;
    }
    test::sql("UPDATE fin_despesa SET DOCUMENTO = NULL, SIT_REG = 'C'");
    EXPECT_TRUE(grids::loadPayableGrid(c(), 501).rows.cells.empty());
}

TEST_F(ReceivedNfeDataTest, PayableDuplicatesStopAtTheLimit) {
    for (int total : {2000, 2001}) {
        test::sql("DELETE FROM FIN_DESPESA_DUPLICATA");
        QString values;
        for (int i = 1; i <= total; ++i)
            values +=
                QStringLiteral("%1(%2, 501, %2, 10)").arg(i > 1 ? QStringLiteral(",") : QString()).arg(i);
        test::sql(
            QStringLiteral("INSERT INTO FIN_DESPESA_DUPLICATA (NR_DUPLICATA, NR_DESPESA, NR_PAR, vDUPLICATA) "
                           "VALUES ") +
            values);
        const grids::PayableRows got = grids::loadPayableGrid(c(), 501);
        EXPECT_EQ(got.rows.cells.size(), 2000u) << total;
        EXPECT_EQ(got.more, total > 2000);
        EXPECT_EQ(got.rows.cells.back()[0], QStringLiteral("000002000"));
    }
}

TEST_F(ReceivedNfeDataTest, ReceiptItemsByProtocolType) {
    const struct {
        qint64 type;
        const char* third;
    } headings[] = {{12, "IDPROD"}, {8, "OS"}, {5, "OS"}, {0, "OS"}};
    for (const auto& k : headings) {
        const grids::GridTable& g = grids::receiptItemGrid(k.type);
        ASSERT_EQ(g.columns.size(), 14u);
        EXPECT_STREQ(g.columns[3].heading, k.third) << k.type;
        EXPECT_STREQ(g.columns[0].heading, "Envio");
        EXPECT_STREQ(g.columns[13].heading, "STATUS VELDRANO");
    }

    // Type 1 lists every column; the item whose product has three part numbers is one row with the
    // first, and the service-order position repeats none.
    grids::GridRows any = grids::loadReceiptItemGrid(c(), 1, 301);
    ASSERT_EQ(any.cells.size(), 2u);
    EXPECT_EQ(any.cells[0][1], QStringLiteral("007"));
    EXPECT_EQ(any.cells[0][3], QStringLiteral("4001"));
    EXPECT_EQ(any.cells[0][6], QStringLiteral("SC-1"));
    EXPECT_EQ(any.cells[0][8], QStringLiteral("PN-1"));
    EXPECT_EQ(any.cells[0][12], QStringLiteral("ALMOXARIFADO"));
    EXPECT_EQ(any.cells[0][13], QStringLiteral("ABERTA"));
    EXPECT_EQ(any.cells[1][1], QStringLiteral("1000"));
    EXPECT_EQ(any.cells[1][8], QString());
    EXPECT_EQ(any.cells[1][9], QStringLiteral("OC124"));
    // Type 5 leaves serial, situation and cost centre empty.
    const grids::GridRows five = grids::loadReceiptItemGrid(c(), 5, 301);
    for (int col : {6, 7, 11}) EXPECT_EQ(five.cells[0][static_cast<std::size_t>(col)], QString()) << col;
    EXPECT_EQ(five.cells[0][4], QStringLiteral("CI-1"));
    // Type 12 reads the stock-sale line by product id.
    const grids::GridRows twelve = grids::loadReceiptItemGrid(c(), 12, 302);
    ASSERT_EQ(twelve.cells.size(), 1u);
    EXPECT_EQ(twelve.cells[0][3], QStringLiteral("7001"));
    EXPECT_EQ(twelve.cells[0][4], QStringLiteral("CV-1"));
    EXPECT_EQ(twelve.cells[0][9], QStringLiteral("OC124"));
    EXPECT_EQ(twelve.cells[0][2], QStringLiteral("000"));
    EXPECT_TRUE(grids::loadReceiptItemGrid(c(), 5, 303).cells.empty());
}

TEST_F(ReceivedNfeDataTest, IncomingVolumesFromTheReceiptProtocol) {
    EXPECT_TRUE(grids::loadIncomingVolumeGrid(c(), 0, 0, std::nullopt).cells.empty());
    const grids::GridRows rows = grids::loadIncomingVolumeGrid(c(), 0, 0, 301);
    ASSERT_EQ(rows.cells.size(), 2u);  // the live items only
    EXPECT_EQ(rows.cells[0][0], QString());
    EXPECT_EQ(rows.cells[0][1], QStringLiteral("2"));
    EXPECT_EQ(rows.cells[0][6], QStringLiteral("005"));
    EXPECT_EQ(rows.cells[1][6], QStringLiteral("1234"));
    EXPECT_EQ(grids::receiptVolumeGrid().columns[0].heading, std::string("OS UTIL"));
}

TEST_F(ReceivedNfeDataTest, PurchaseOrderGridsOfTheGoodsReceipt) {
    struct CellCase {
        int row;
        int col;
        const char* cell;
    };
    auto check = [](const grids::GridRows& rows, std::size_t count, std::initializer_list<CellCase> cells,
                    const char* what) {
        ASSERT_EQ(rows.cells.size(), count) << what;
        for (const CellCase& k : cells)
            EXPECT_EQ(rows.cells[static_cast<std::size_t>(k.row)][static_cast<std::size_t>(k.col)],
                      QString::fromUtf8(k.cell))
                << what << " " << k.row << "," << k.col;
    };
    // One row per ordered item and supplier-order link, whatever the item's state; items without an
    // order row first.
    check(grids::loadOrderFinanceGrid(c(), 301), 6,
          {{0, 0, ""},
           {0, 5, "REAL"},
           {1, 5, ""},
           {2, 0, "77"},
           {2, 1, "OC-77"},
           {2, 2, "FORNECEDOR ALFA LTDA"},
           {2, 3, "30/06/2021"},
           {2, 4, "1.500,00"},
           {2, 6, "1,000"},
           {2, 7, "PARCELADO"},
           {2, 8, "BOLETO"},
           {2, 9, "COBRANCA BANCARIA"},
           {2, 10, "01/02/2021"},
           {2, 11, "01/04/2021"},
           {2, 12, "5001"},
           {2, 13, "ABERTA"},
           {3, 12, "5002"},
           {3, 11, ""}},
          "GRIDOCF");
    check(grids::loadSupplierOrderGrid(c(), 301), 3,
          {{0, 0, ""},
           {0, 1, "78"},
           {0, 2, ""},
           {1, 0, "5001"},
           {1, 2, "OC-77"},
           {1, 3, "ESTOQUE PRINCIPAL"},
           {2, 0, "5002"},
           {2, 3, ""}},
          "GRIDRELPCFOR");
    check(grids::loadReceiptOrderGrid(c(), 301), 4,
          {{0, 0, "1"},
           {0, 1, "OC123"},
           {0, 2, "ROLAMENTO"},
           {0, 3, "2"},
           {0, 4, "1.234,50"},
           {0, 5, "2.469,00"},
           {0, 6, "77"},
           {0, 7, "5001"},
           {0, 8, "99999999"},
           {0, 9, "0100100"},
           {1, 7, "5002"},
           {2, 3, ""},
           {2, 4, "0,00"},
           {2, 7, ""},
           {3, 1, ""},
           {3, 8, ""}},
          "GRIDRMERC");
    EXPECT_TRUE(grids::loadReceiptOrderGrid(c(), 302).cells.empty());
    EXPECT_EQ(grids::acquisitionGrid().columns.size(), 8u);
    EXPECT_STREQ(grids::acquisitionGrid().columns[1].heading, "idRELRMR");
}

}  // namespace
