// The document search's reads against the test server: the date rule's ranges at month and year
// ends, the issuer and model of the list, the access key of each issuer and the service keys of a
// fiscal row.
#include "documents/document_search_data.h"

#include <gtest/gtest.h>

#include "common/db/installation.h"
#include "documents/document_fixture_data.h"
#include "support/sql.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::documents;
using namespace vel::test;

namespace {

class DocumentSearchDataTest : public ::testing::Test {
  protected:
    void SetUp() override { seedDocumentFiles(); }
    static db::Connection& veldrano() { return test::programConnection(QStringLiteral("VELDRANO")); }
    static QStringList listed(const SearchFilters& f) {
        const db::RecordSet rs = searchDocuments(veldrano(), f);
        QStringList out;
        for (int r = 0; r < rs.size(); ++r) out << rs.text(r, QStringLiteral("NR_FISCAL"));
        return out;
    }
    static SearchFilters ownNfe() {
        SearchFilters f;
        f.issuer = 0;
        f.model = 55;
        f.tpNF = 1;
        f.order = Order::NrFiscal;
        return f;
    }
};

TEST_F(DocumentSearchDataTest, TheDateRuleWritesRangesThatEndWithTheirMonthOrYear) {
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, IDtRS, CRS, DT_EM) VALUES "
        "(9001, 0, 1, 55, 1, 201, '2025-12-31'), (9002, 0, 1, 55, 1, 201, '2026-01-01'), "
        "(9003, 0, 1, 55, 1, 201, '2026-02-28'), (9004, 0, 1, 55, 1, 201, '2026-03-01')");
    using F = DateRule::Format;
    struct Case {
        DateRule rule;
        QStringList expected;
    } cases[] = {
        {{F::MonthYear, 0, 12, 2025, {}, {}, {}}, {"9001"}},
        {{F::MonthYear, 0, 2, 2026, {}, {}, {}}, {"9003"}},
        {{F::Year, 0, 0, 2025, {}, {}, {}}, {"9001"}},
        {{F::DayYear, 1, 0, 2026, {}, {}, {}}, {"9002", "9004"}},
        {{F::DayMonth, 31, 12, 0, {}, {}, {}}, {"9001"}},
        {{F::DayMonthYear, 0, 0, 0, QDate(2026, 2, 28), {}, {}}, {"9003"}},
        {{F::Period, 0, 0, 0, {}, QDate(2025, 12, 31), QDate(2026, 1, 1)}, {"9001", "9002"}},
    };
    for (const Case& c : cases) {
        SearchFilters f;
        f.issuer = 0;
        f.model = 55;
        f.order = Order::NrFiscal;
        f.dateColumn = DateColumn::DT_EM;
        f.date = c.rule;
        QStringList got = listed(f);
        got.removeIf([](const QString& n) { return !n.startsWith(QLatin1String("90")); });
        EXPECT_EQ(got, c.expected) << static_cast<int>(c.rule.format);
    }
    SearchFilters nfeDate = ownNfe();
    nfeDate.dateColumn = DateColumn::DT_NFE;
    nfeDate.date = {F::MonthYear, 0, 5, 2026, {}, {}, {}};
    EXPECT_EQ(listed(nfeDate), (QStringList{"1004", "1005"}));
}

TEST_F(DocumentSearchDataTest, TheListKeepsToTheChosenIssuerAndModel) {
    EXPECT_EQ(listed(ownNfe()), (QStringList{"1001", "1003", "1004", "1005", "1006", "1007", "1008"}));
    SearchFilters received = ownNfe();
    received.issuer = 1;
    EXPECT_EQ(listed(received), (QStringList{"2001", "2002", "2003"}));
    SearchFilters services = ownNfe();
    services.model = 99;
    EXPECT_EQ(listed(services), (QStringList{"3001", "3003"}));
    SearchFilters group = ownNfe();
    group.IDtRS = 1;
    group.CMZ = 210;
    EXPECT_EQ(listed(group), (QStringList{"1003", "1004", "1005"}));
    SearchFilters key = ownNfe();
    key.accessKey = K1001;
    EXPECT_EQ(listed(key), QStringList{"1001"});
}

// Each document takes the names of its codes and of its party from the table of the party's type;
// a code without its look-up row, a look-up row without a name, and a party of another type or
// not on file give Null; a document is listed once for each of its NF-e rows and their key rows.
TEST_F(DocumentSearchDataTest, EachRowTakesItsNamesOrNullAndRepeatsWithItsNfeRows) {
    sql("INSERT INTO ztr_prenota (PRNF, NOME_PRENOTA) VALUES (3, NULL)");
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, IDtRS, CRS, DT_EM, OFE, IDsitdf, CNOP, "
        "FinNFe, tpEmis, idDest, PRNF, vTotProd, vTotNF) VALUES "
        "(9101, 0, 1, 55, 4, 302, '2026-08-01', 10, 7, 9999, 1, 1, 1, 3, 30, 31), "
        "(9102, 0, 1, 55, 1, 999, '2026-08-02', 90, 2, 5202, 4, 2, 2, 2, 10, 11), "
        "(9103, 0, 1, 55, 26, 301, '2026-08-03', NULL, 0, 5102, NULL, NULL, NULL, NULL, 20, 21)");
    sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, DT_DF, IDdDFe) VALUES "
        "(9101, 8101, '2026-08-01', 101), (9101, 8102, '2026-08-04', 102)");
    sql("INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES (101, 8101, 'A'), "
        "(101, 8101, 'B')");
    using Row = std::vector<std::optional<QString>>;
    const std::nullopt_t null = std::nullopt;
    const Row sale = {"9101",
                      "2026-08-01",
                      "FORNECEDOR",
                      "INDUSTRIA SERRA AZUL SA",
                      "8101",
                      "2026-08-01",
                      null,
                      "30.0000",
                      "31.0000",
                      null,
                      "VENDA DE MERCADORIA",
                      "1-Operação interna",
                      null,
                      "1-NF-e normal",
                      "1-Emissão normal"};
    Row second = sale;
    second[4] = "8102";
    second[5] = "2026-08-04";
    const std::vector<Row> expected = {
        {"9102", "2026-08-02", "CLIENTE", null, null, null, "DEVOLUCAO DE COMPRA", "10.0000", "11.0000",
         "PRENOTA DE COMPRA", "PRESTACAO DE SERVICO", "2-Operação interestadual", "02-DOCUMENTO CANCELADO",
         "4-Devolução", "2-Contingência FS"},
        {"9103", "2026-08-03", "PRESTADOR SERVICO", null, null, null, "VENDA DE MERCADORIA", "20.0000",
         "21.0000", null, null, null, "00-DOCUMENTO REGULAR", null, null},
        sale,
        sale,
        second,
    };
    SearchFilters f = ownNfe();
    f.order = Order::NfNumber;
    f.dateColumn = DateColumn::DT_EM;
    f.date = {DateRule::Format::MonthYear, 0, 8, 2026, {}, {}, {}};
    const db::RecordSet rs = searchDocuments(veldrano(), f);
    ASSERT_EQ(rs.columns(),
              (QStringList{"NR_FISCAL", "DT_EM", "TIPO_RS", "RAZAO_SOCIAL", "NR_DF", "DT_DF",
                           "NATUREZA_OPERACAO", "vTotProd", "vTotNF", "NOME_PRENOTA", "OPERACAO_ESPECIFICA",
                           "DESTINO_OPERACAO", "SITUACAO", "NOME_FINNFe", "TIPODE_EMISSAONFe"}));
    std::vector<Row> got;
    for (int r = 0; r < rs.size(); ++r) {
        Row row;
        for (int c = 0; c < rs.columns().size(); ++c) row.push_back(rs.field(r, c));
        got.push_back(row);
    }
    EXPECT_EQ(got, expected);
}

// An own NFC-e of sale 1001's number, with a key of its own: each key finds its own document, not
// the other document of its number.
TEST_F(DocumentSearchDataTest, AKeyFindsItsOwnDocumentNotAnotherOfItsNumber) {
    const QString nfce = QStringLiteral("35260711222333000181650010000050011000050016");
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, IDtRS, CRS, SIT_REG) VALUES "
        "(4005, 0, 1, 65, 1, 201, 'E')");
    sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, IDdDFe) VALUES (4005, 5001, 45)");
    sql("INSERT INTO fiscal_arqlf_nfe_proprio_chave (IDdDFe, NR_DF, CHAVE) VALUES (45, 5001, ?)", {nfce});
    EXPECT_EQ(documentOfAccessKey(veldrano(), 65, 0, nfce), 4005);
    EXPECT_EQ(documentOfAccessKey(veldrano(), 55, 0, nfce), std::nullopt);
    EXPECT_EQ(documentOfAccessKey(veldrano(), 65, 0, K1001), std::nullopt);
    EXPECT_EQ(documentOfAccessKey(veldrano(), 55, 0, K1001), 1001);
}

TEST_F(DocumentSearchDataTest, AccessKeysAndServiceKeysFindTheirDocuments) {
    EXPECT_EQ(documentOfAccessKey(veldrano(), 55, 0, K1001), 1001);
    EXPECT_EQ(documentOfAccessKey(veldrano(), 55, 1, K2001), 2001);
    EXPECT_EQ(documentOfAccessKey(veldrano(), 55, 1, K1001), std::nullopt);  // another issuer's key
    EXPECT_EQ(documentOfAccessKey(veldrano(), 3, 0, K1001), std::nullopt);   // another model
    EXPECT_EQ(preNoteOfDocument(veldrano(), 3001), 81);
    EXPECT_EQ(preNoteOfDocument(veldrano(), 3003), std::nullopt);
    EXPECT_EQ(launchOfDocument(veldrano(), 3002), 91);
    const std::vector<PartyEntry> clients = partiesOfType(veldrano(), 1);
    ASSERT_EQ(clients.size(), 4u);  // the branches are left out
    EXPECT_EQ(clients[0].CRS, 220);
    EXPECT_EQ(clients[1].CRS, 221);
    const std::optional<Party> branch = partyOfType(veldrano(), 1, 211);
    ASSERT_TRUE(branch);
    EXPECT_EQ(branch->CMZ, 210);
    EXPECT_EQ(partyOfType(veldrano(), 1, 999), std::nullopt);
}

// An installation whose documents table lacks the indexes the program adds: a search by a month
// or a day of either date (which names the date's index where the table has it) lists what it
// lists with them, only by another way; after the installation step it names them again.
TEST_F(DocumentSearchDataTest, ASearchByAShortRunOfDatesWorksWithoutTheProgramsIndexes) {
    using F = DateRule::Format;
    struct Case {
        DateColumn column;
        DateRule rule;
        QStringList expected;
    } cases[] = {
        {DateColumn::DT_NFE, {F::MonthYear, 0, 5, 2026, {}, {}, {}}, {"1004", "1005"}},
        {DateColumn::DT_NFE, {F::DayMonthYear, 0, 0, 0, QDate(2026, 5, 31), {}, {}}, {}},
    };
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, IDtRS, CRS, DT_EM) VALUES "
        "(9101, 0, 1, 55, 1, 201, '2026-11-03'), (9102, 0, 1, 55, 1, 201, '2026-11-30'), "
        "(9103, 0, 1, 55, 1, 201, '2026-12-01')");
    const auto run = [&](const char* when) {
        for (const Case& c : cases) {
            SearchFilters f = ownNfe();
            f.dateColumn = c.column;
            f.date = c.rule;
            EXPECT_EQ(listed(f), c.expected) << when;
        }
        SearchFilters month = ownNfe();
        month.dateColumn = DateColumn::DT_EM;
        month.date = {F::MonthYear, 0, 11, 2026, {}, {}, {}};
        EXPECT_EQ(listed(month), (QStringList{"9101", "9102"})) << when;
        month.CRS = 201;
        EXPECT_EQ(listed(month), (QStringList{"9101", "9102"})) << when;
    };
    run("with the indexes");
    sql("ALTER TABLE FISCAL_ARQLF DROP INDEX ix_arqlf_dtem, DROP INDEX ix_arqlf_dtnfe, DROP INDEX "
        "ix_arqlf_crs, "
        "DROP INDEX ix_arqlf_cmz");
    db::forgetIndexNames();
    run("without them");
    ASSERT_FALSE(db::installAdditions(veldrano(), QStringLiteral("VELDRANO")).isEmpty());
    run("after the installation step");
}

}  // namespace
