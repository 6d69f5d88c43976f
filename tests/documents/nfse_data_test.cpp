// The data code of the NFS-e detail screens against the test server: the header reads of both
// members (live documents only, one row in a stable order) and the row numbers of the two numbered
// grids past what a 16-bit counter holds.
#include <gtest/gtest.h>

#include "documents/grids/nfse_grids.h"
#include "documents/nfse_fixture_data.h"
#include "documents/nfse_header_data.h"
#include "support/sql.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::documents;

namespace {

class NfseDataTest : public ::testing::Test {
  protected:
    void SetUp() override { test::seedNfse(); }
    static db::Connection& c() { return test::programConnection(QStringLiteral("VELDRANO")); }
};

TEST_F(NfseDataTest, HeaderReadsGiveTheLiveDocumentAndItsFirstCompanionOnly) {
    const std::optional<NfeHeader> own = readOwnNfseHeader(c(), 801);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->value(QStringLiteral("NR_FAT")), QStringLiteral("11"));         // of two fiscal billings
    EXPECT_EQ(own->value(QStringLiteral("DT_EM")), QStringLiteral("2026-11-23"));  // the pre-note's own
    EXPECT_EQ(own->value(QStringLiteral("SIGLA")), std::nullopt);
    test::sql("INSERT INTO fin_despesa_ocf (NR_DESPESA, NR_OCF) VALUES (701, 82)");
    test::sql("INSERT INTO fin_ocf (NR_OCF, OCF) VALUES (82, 'OCF-82')");
    const std::optional<NfeHeader> received = readReceivedNfseHeader(c(), 501);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->value(QStringLiteral("OCF")), QStringLiteral("OCF-81"));  // the first link
    EXPECT_EQ(received->value(QStringLiteral("NR_DESPESA")), QStringLiteral("701"));

    EXPECT_FALSE(readOwnNfseHeader(c(), 9999));
    EXPECT_FALSE(readReceivedNfseHeader(c(), 9999));
    test::sql("UPDATE fiscal_arqlf_nfse SET SIT_REG = 'C' WHERE PR_NFSe = 801");
    test::sql("UPDATE fiscal_arqlf_nfseter_terceiro SET SIT_REG = 'C' WHERE NR_LCDF = 501");
    EXPECT_FALSE(readOwnNfseHeader(c(), 801));
    EXPECT_FALSE(readReceivedNfseHeader(c(), 501));
}

TEST_F(NfseDataTest, NumberedGridsCountPastAShortCounter) {
    constexpr int n = 33000;
    db::Params billings;
    db::Params instalments;
    for (int i = 0; i < n; ++i) {
        billings.insert(billings.end(), {77, 100000 + i});
        instalments.insert(instalments.end(), {100000 + i, 77, i + 1});
    }
    {
        db::Transaction t(c());
        c().insertRows(QStringLiteral("INSERT INTO fatlog_faturamento_relfat (nFat, NR_FAT) VALUES"), 2,
                       billings);
        c().insertRows(
            QStringLiteral("INSERT INTO fin_receita_fatura (NR_FATURA, NR_RECEITA, NR_PAR) VALUES"), 3,
            instalments);
        t.commit();
    }
    const grids::GridRows fat = grids::loadBillingGrid(c(), 77);
    ASSERT_EQ(fat.cells.size(), std::size_t(n));
    EXPECT_EQ(fat.cells.back().front(), QStringLiteral("33000"));
    const grids::GridRows par = grids::loadReceivableInstalmentGrid(c(), 77);
    ASSERT_EQ(par.cells.size(), std::size_t(n));
    EXPECT_EQ(par.cells.front().front(), QStringLiteral("001"));
    EXPECT_EQ(par.cells.back().front(), QStringLiteral("33000"));
    EXPECT_EQ(par.cells.back().at(4), QStringLiteral("0,00"));  // no amount
}

}  // namespace
