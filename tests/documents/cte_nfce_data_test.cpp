// The CT-e and NFC-e screens' data code against the test server: the document number rule, the
// header read from the file of the issuer asked for, and the company row.
#include "documents/cte_nfce_data.h"

#include <gtest/gtest.h>

#include "common/db/database.h"
#include "documents/cte_nfce_fixture_data.h"

using namespace vel;
using namespace vel::documents;

namespace {

TEST(CteNfceData, ADocumentNumberIsAWholeNumberOfOneToEighteenDigits) {
    const struct {
        const char* text;
        std::optional<qint64> number;
    } cases[] = {{"42", 42}, {"000042", 42}, {" 42 ", 42}, {"123456789012345678", 123456789012345678LL},
                 {"", {}},   {"P", {}},      {"42P", {}},  {"1234567890123456789", {}},
                 {"-5", {}}, {"4,2", {}},    {"٤٢", {}}};
    for (const auto& c : cases) EXPECT_EQ(documentNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

TEST(CteNfceData, TheHeaderComesFromTheFileOfTheIssuerAsked) {
    test::seedCteNfceDocuments();
    const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    db::Connection& c = veldrano.connection();
    const struct {
        NumberFile file;
        qint64 number;
        const char* fiscal;  // nullptr: not found
        const char* key;
    } cases[] = {
        {NumberFile::Own, 42, "9001", "35240311222333000181570010000000421000000420"},
        {NumberFile::Received, 42, "9101", "35240499888777000166570010000000421000000999"},
        {NumberFile::Own, 4301, nullptr, nullptr},  // a received number only
        {NumberFile::Own, 47, nullptr, nullptr},    // a cancelled document
    };
    for (const auto& k : cases) {
        const std::optional<NfeHeader> h = readCteNfceHeader(c, k.file, false, k.number, std::nullopt);
        ASSERT_EQ(h.has_value(), k.fiscal != nullptr) << k.number;
        if (!h) continue;
        EXPECT_EQ(h->value(QStringLiteral("NR_FISCAL")), QString::fromLatin1(k.fiscal));
        EXPECT_EQ(h->value(QStringLiteral("CHAVE")), QString::fromLatin1(k.key));
        EXPECT_FALSE(h->has(QStringLiteral("TIPODE_EMISSAONFe")));
    }
    const std::optional<NfeHeader> named = readCteNfceHeader(c, NumberFile::Own, true, 4201, std::nullopt);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->value(QStringLiteral("TIPODE_EMISSAONFe")), QStringLiteral("1-Emissão normal"));
    EXPECT_EQ(named->value(QStringLiteral("DT_DF")), named->value(QStringLiteral("DT_NFe")));

    const std::optional<CompanyRow> own = readCompanyIds(c, 1);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->RAZAO_SOCIAL, QStringLiteral("EMPRESA DEMO LTDA"));
    EXPECT_EQ(own->CCM, QStringLiteral("998877"));
    EXPECT_FALSE(readCompanyIds(c, 2));
}

}  // namespace
