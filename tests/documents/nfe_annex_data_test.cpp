// The queries of the NF-e item and transport windows against the test server, without a screen:
// each column in the kind its type gives, the first companion row, live rows only.
#include "documents/nfe_annex_data.h"

#include <gtest/gtest.h>

#include "documents/nfe_annex_fixture.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::documents;

namespace {

db::Connection& c() {
    return test::programConnection(QStringLiteral("VELDRANO"));
}

TEST(NfeAnnexDataTest, AnItemReadsItsColumnsByKindWithItsFirstImportRow) {
    test::seedAnnexItems();
    const std::optional<NfeItemRecord> item = readNfeItem(c(), 801);
    ASSERT_TRUE(item);
    // Numbers come exact, texts as stored, even where a text looks like a number.
    EXPECT_EQ(std::get<Decimal>(*item->value(QStringLiteral("vUnCom"))), Decimal::fromMantissa(25, 1));
    EXPECT_EQ(std::get<QString>(*item->value(QStringLiteral("NCM"))), QStringLiteral("73181500"));
    EXPECT_EQ(std::get<QString>(*item->value(QStringLiteral("CST_ICMS"))), QStringLiteral("00"));
    EXPECT_EQ(std::get<QString>(*item->value(QStringLiteral("UF_ST"))), QStringLiteral("SP"));
    EXPECT_EQ(item->text(QStringLiteral("vProd")), QStringLiteral("1234,5"));
    EXPECT_EQ(item->text(QStringLiteral("vBC_IImport")), QStringLiteral("900"));  // import row 2, not 5
    EXPECT_EQ(item->value(QStringLiteral("vDespAdu")), std::nullopt);
    EXPECT_EQ(item->text(QStringLiteral("NOME_PRODUTO")), QStringLiteral("PARAFUSO SEXTAVADO"));
    EXPECT_EQ(item->text(QStringLiteral("CALC_COFINS")), QStringLiteral("EM VALOR"));
    // The cancelled item and a key without item read nothing.
    EXPECT_FALSE(readNfeItem(c(), 802));
    EXPECT_FALSE(readNfeItem(c(), 999));
}

TEST(NfeAnnexDataTest, TransportReadsItsFirstVolumeAndCarrierOfTheLiveRecord) {
    test::seedAnnexTransport();
    const std::optional<NfeTransportRecord> t = readNfeTransport(c(), 7001);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->IDtransp, 77);
    EXPECT_EQ(t->modFrete, (CodedText{0, QStringLiteral("0-POR CONTA DO EMITENTE")}));
    EXPECT_EQ(t->ESPECIE_VOL, QStringLiteral("CAIXA"));  // volume 1 before volume 2
    EXPECT_EQ(t->PESO_LIQUIDO, Decimal::fromMantissa(12505, 1));
    EXPECT_EQ(t->CPF, QStringLiteral("123.456.789-09"));
    const std::optional<NfeTransportRecord> bare = readNfeTransport(c(), 7002);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->frete, (CodedText{8, std::nullopt}));
    EXPECT_EQ(bare->Transportador, std::nullopt);
    EXPECT_EQ(bare->QTD_VOL, std::nullopt);
    EXPECT_EQ(readNfeTransport(c(), 7003)->modal, CodedText{});
    EXPECT_FALSE(readNfeTransport(c(), 7004));
}

}  // namespace
