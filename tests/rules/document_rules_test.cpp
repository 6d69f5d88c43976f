/*
 * Plants rows in the test database and compares what the fiscal lookups, the period rules, the
 * totals check and the tax regime lookup answer from them. A test's answer is traced from the rows
 * of its SetUp and its own inserts, which go in through sql(), to the rule called with veldrano().
 * The status in SIT_REG decides many cases: rows marked 'X' are cancelled and often sit beside a
 * live row with the same values, so a rule that forgot the status would answer differently. Rules
 * answer with a plain value, where 0 or an empty text can mean nothing was found, with a Check
 * that equals kPasses or carries a refusal, or with an Outcome holding a value or a refusal.
 */
#include <QLocale>
#include <stdexcept>

#include "rules/fiscal_lookups.h"
#include "rules/period_rules.h"
#include "rules/tax_rules.h"
#include "rules/totals_check.h"
#include "rules_fixture.h"

using namespace vel;
using namespace vel::rules_test;

namespace {

// Rows shared by the three lookup tests. NR_FISCAL ties a header in FISCAL_ARQLF to its number
// row, and some numbers occur twice under different statuses, so changing one status here can
// shift the keys and counts expected further down.
class FiscalLookupsTest : public RulesDbTest {
  protected:
    void SetUp() override {
        RulesDbTest::SetUp();
        // 1: own exit, cancelled; 2: third-party entry; 3: third-party exit whose number row is cancelled.
        sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, SIT_REG) VALUES "
            "(1, 0, 1, 55, 'X'), (2, 1, 0, 55, 'E'), (3, 1, 1, 55, 'E'), (4, 1, 0, 55, 'E'), (5, 1, 0, 55, "
            "'E')");
        // Document 1 has a cancelled header but a live number row. Number 1001 is still found by
        // the tests below, so it is the number row's status that counts there, not the header's.
        sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, SIT_REG) VALUES (1, 1001, 'E')");
        // Number 2002 has a live and a cancelled row, 3003 a live one and one marked 'Z'. Leaving
        // out just 'X' gives one row for 2002 and two for 3003, which the counting test expects as
        // U and V.
        sql("INSERT INTO fiscal_arqlf_nfe_terceiro (NR_FISCAL, NR_DF, SIT_REG) VALUES "
            "(2, 2002, 'E'), (3, 2002, 'X'), (4, 3003, 'E'), (5, 3003, 'Z')");
        // The shared nFAT 77 is the one link between receita 900 and PR_NFSe 10; without it the
        // RECEITA lookup would have no way from 900 to 10.
        sql("INSERT INTO fiscal_arqlf_nfse (PR_NFSe, nFAT) VALUES (10, 77)");
        sql("INSERT INTO fin_receita (NR_RECEITA, nFAT) VALUES (900, 77)");
        sql("INSERT INTO fiscal_arqlf_nfse_proprio (PR_NFSe, NR_NFSe, SIT_REG) VALUES (10, 501, 'E')");
        // Both rows carry NR_DF 601 but differ in NR_NFSe, and the second is cancelled. Hence 601
        // is found and counted once, while 602 is not found at all.
        sql("INSERT INTO fiscal_arqlf_nfse_terceiro (PR_NFSe, NR_NFSe, NR_DF, SIT_REG) VALUES "
            "(20, 601, 601, 'E'), (21, 602, 601, 'X')");
        sql("INSERT INTO fiscal_arqlf_nfseter_terceiro (NR_LCDF, NR_NFSe, NR_DESPESA, SIT_REG) VALUES (40, "
            "701, 801, 'E')");
        sql("INSERT INTO fiscal_arqlf_arqentrada (NR_FISCAL, RMR, SIT_REG) VALUES (2, 55, 'E')");
        sql("INSERT INTO fiscal_arqlf_arqsaida (NR_FISCAL, RMX, SIT_REG) VALUES (1, 66, 'E')");
    }
};

// For model 55 the direction is held against the header's tpNf: 1001 is an exit (tpNf 1), so SAIDA
// finds it and 0-Entrada does not. Model 99 is answered from the NFS-e rows, where issuer "0"
// finds 501 but the words EMISSÃO PROPRIA do not, although model 55 accepts them as an issuer
// text.
TEST_F(FiscalLookupsTest, VerifiesADocumentByIssuerModelDirectionAndNumber) {
    struct Case {
        const char* issuer;
        int model;
        const char* direction;
        qint64 number;
        bool found;
        bool read;  // false: answered at once, without a message
    } cases[] = {
        {"0-Emissão Propria", 55, "", 1001, false, false},
        {"0-Emissão Propria", 55, "SAIDA", 1001, true, true},  // a cancelled document still counts
        {"EMISSÃO PROPRIA", 55, "0-Entrada", 1001, false, true},
        {"1", 55, "2", 2002, true, true},  // an unknown direction adds no condition
        {"DOCUMENTO FISCAL - TERCEIROS", 55, "1-Saida", 2002, true, true},
        {"1-Emissão de Terceiros", 57, "0", 2002, false, true},
        {"1", 99, "ENTRADA", 601, true, true},
        {"1", 99, "x", 602, false, true},  // only live NFS-e of others
        {"0", 99, "1", 501, true, true},
        {"0", 99, "1", 601, false, true},
        {"EMISSÃO PROPRIA", 99, "1", 501, false, true},
        {"2", 55, "1", 1001, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.issuer << " " << c.model << " " << c.direction << " " << c.number);
        const Outcome<bool> r = VERIFICAR_DOCUMENTO_FISCAL(veldrano(), QString::fromUtf8(c.issuer), c.model,
                                                           QString::fromUtf8(c.direction), c.number);
        // Two negative answers are kept apart. An empty direction gives an Outcome that is ok and
        // holds false, while a search that finds nothing gives a refusal with a message. Reading
        // the value is therefore valid just in the first branch, and ASSERT ends the test before a
        // refusal could be dereferenced.
        if (c.found || !c.read) {
            ASSERT_TRUE(r.ok()) << r.refusal().message.toStdString();
            EXPECT_EQ(*r, c.found);
        } else {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.refusal(),
                      *refused(QStringLiteral("Documento Fiscal Não Localizado nos Arquivos Fiscais ")));
        }
    }
}

TEST_F(FiscalLookupsTest, TurnsNumbersIntoKeys) {
    EXPECT_EQ(OBTER_NR_FISCAL_NFE(veldrano(), 0, 1001), 1);
    EXPECT_EQ(OBTER_NR_FISCAL_NFE(veldrano(), 5, 2002), 2);  // any flag but 0 reads the documents of others
    EXPECT_EQ(OBTER_NR_FISCAL_NFE(veldrano(), 0, 2002), 0);
    // An own NF-e (55) and NFC-e (65) of one number: each is found by its model.
    sql("INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, SIT_REG) VALUES (6, 0, 1, 55, 'E'), "
        "(7, 0, 1, 65, 'E')");
    sql("INSERT INTO fiscal_arqlf_nfe_proprio (NR_FISCAL, NR_DF, SIT_REG) VALUES (6, 1250, 'E'), (7, 1250, "
        "'E')");
    EXPECT_EQ(OBTER_NR_FISCAL_NFE(veldrano(), 0, 1250, 65), 7);
    EXPECT_EQ(OBTER_NR_FISCAL_NFE(veldrano(), 0, 1250, 55), 6);
    EXPECT_EQ(OBTER_NR_FISCAL_NFE(veldrano(), 0, 1250, 57), 0);
    EXPECT_EQ(OBTER_NR_FISCAL_NFE(veldrano(), 5, 2002, 55), 2);
    // The way back, from key to number. The flag picks own documents (0) or those of others (1),
    // as the number tables are separate.
    EXPECT_EQ(OBTER_NR_DF(veldrano(), 0, 1), 1001);
    EXPECT_EQ(OBTER_NR_DF(veldrano(), 1, 2), 2002);
    EXPECT_EQ(OBTER_NR_DF(veldrano(), 1, 3), 0);  // its number row is cancelled
    EXPECT_EQ(OBTER_NR_FISCAL_PROTOCOLO(veldrano(), QStringLiteral("RMR"), 55), 2);
    EXPECT_EQ(OBTER_NR_FISCAL_PROTOCOLO(veldrano(), QStringLiteral("RMX"), 66), 1);
    EXPECT_EQ(OBTER_NR_FISCAL_PROTOCOLO(veldrano(), QStringLiteral("rmr"), 55),
              0);  // any other kind is a shipment
    EXPECT_EQ(OBTER_NR_FISCAL_PROTOCOLO(veldrano(), QStringLiteral("rmr"), 66), 1);
    // The kind chooses the column compared: 701 is the row's NR_NFSe and 801 its NR_DESPESA.
    // Asking for 701 as a DESPESA finds nothing, and so does an unknown kind, which gives 0 and no
    // error.
    EXPECT_EQ(OBTER_LCDF_NFSE_TERCEIRO(veldrano(), QStringLiteral("NFSe"), 701), 40);
    EXPECT_EQ(OBTER_LCDF_NFSE_TERCEIRO(veldrano(), QStringLiteral("DESPESA"), 801), 40);
    EXPECT_EQ(OBTER_LCDF_NFSE_TERCEIRO(veldrano(), QStringLiteral("DESPESA"), 701), 0);
    EXPECT_EQ(OBTER_LCDF_NFSE_TERCEIRO(veldrano(), QStringLiteral("OUTRO"), 701), 0);
    EXPECT_EQ(OBTER_PRNFSE_RECEITA(veldrano(), QStringLiteral("NFSe"), 501), 10);
    EXPECT_EQ(OBTER_PRNFSE_RECEITA(veldrano(), QStringLiteral("RECEITA"), 900), 10);
    EXPECT_EQ(OBTER_PRNFSE_RECEITA(veldrano(), QStringLiteral("RECEITA"), 901), 0);
}

TEST_F(FiscalLookupsTest, CountsDocumentsOfOtherIssuers) {
    EXPECT_EQ(CONTAR_DOCUMENTO_TERCEIRO(veldrano(), 6270, QStringLiteral("NR NFE"), 2002),
              QStringLiteral("U"));  // one live, one cancelled
    EXPECT_EQ(CONTAR_DOCUMENTO_TERCEIRO(veldrano(), 6270, QStringLiteral("NR NFE"), 3003),
              QStringLiteral("V"));  // 'Z' counts too
    EXPECT_EQ(CONTAR_DOCUMENTO_TERCEIRO(veldrano(), 6270, QStringLiteral("NR NFE"), 4004),
              QStringLiteral("I"));
    EXPECT_EQ(CONTAR_DOCUMENTO_TERCEIRO(veldrano(), 6270, QStringLiteral("NR NFSE"), 601),
              QStringLiteral("U"));
    EXPECT_EQ(CONTAR_DOCUMENTO_TERCEIRO(veldrano(), 1, QStringLiteral("NR NFE"), 3003), QStringLiteral("I"));
}

// Of these periods just 12 is both live and at SPS 806. Period 10 is at 999, and 11 repeats the
// dates and status code of 12 but is cancelled, so a lookup that ignored SIT_REG could return 11.
class PeriodRulesTest : public RulesDbTest {
  protected:
    void SetUp() override {
        RulesDbTest::SetUp();
        sql("INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, DT_INI, DT_FIN, SPS, SIT_REG) VALUES "
            "(10, '2401', '2024-01-01', '2024-01-31', 999, 'E'), (11, '2402', '2024-02-01', '2024-02-29', "
            "806, 'X'), "
            "(12, '2402', '2024-02-01', '2024-02-29', 806, 'E')");
    }
};

// Under 260 the dates play no part: invalid ones are passed, and the result depends on whether an
// open period exists.
TEST_F(PeriodRulesTest, OpeningNeedsNoOpenPeriod) {
    EXPECT_EQ(
        VALIDAR_PERIODO_APURACAO(veldrano(), 260, QDate(), QDate()),
        refused(QStringLiteral(
            "JA EXISTE LANCAMENTO DE ARQUIVO FISCAL ABERTO COM O NUMERO -> 12  REFERENTE AO AAMM -> 2402 "
            "SOMENTE APOS O ENCERRAMENTO DESTA APURAÇÃO E PERMITIDA A ABERTURA DE UMA NOVA APURAÇÃO")));
    EXPECT_EQ(OBTER_NR_APURACAO(veldrano(), 806), 12);

    sql("UPDATE fiscal_arqsf_aef SET SPS = 999 WHERE nAEF = 12");
    EXPECT_EQ(VALIDAR_PERIODO_APURACAO(veldrano(), 260, QDate(), QDate()), kPasses);
    EXPECT_EQ(VALIDAR_PERIODO_APURACAO(veldrano(), 5000, QDate(2020, 1, 1), QDate(2030, 1, 1)),
              kPasses);  // no open period
    EXPECT_EQ(OBTER_NR_APURACAO(veldrano(), 806), 0);
}

// The checks read on the connection they are given: inside a transaction they see the period that
// transaction opened, while another workstation does not see it until it is committed.
TEST_F(PeriodRulesTest, ReadsOnTheCallersConnection) {
    // Period 12 is taken out first, so that the period inserted below is the only open one and
    // whatever is found must come from the transaction.
    sql("UPDATE fiscal_arqsf_aef SET SPS = 999 WHERE nAEF = 12");
    db::Connection other = otherWorkstation();
    {
        // Nothing commits this transaction, so leaving the block undoes the insert. The last
        // expectation outside relies on that: 13 is gone and 12 was already moved to 999, which
        // leaves 0.
        db::Transaction tx(veldrano());
        veldrano().execute(
            QStringLiteral("INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, DT_INI, DT_FIN, SPS, SIT_REG) VALUES "
                           "(13, '2403', '2024-03-01', '2024-03-31', 806, 'E')"));
        EXPECT_EQ(OBTER_NR_APURACAO(veldrano(), 806), 13);
        ASSERT_TRUE(VALIDAR_PERIODO_APURACAO(veldrano(), 260, QDate(), QDate()).has_value());
        EXPECT_EQ(OBTER_NR_APURACAO(other, 806), 0);
        EXPECT_EQ(VALIDAR_PERIODO_APURACAO(other, 260, QDate(), QDate()), kPasses);
    }  // rolled back
    EXPECT_EQ(OBTER_NR_APURACAO(veldrano(), 806), 0);
}

// Under 261 the final date stands for today and may equal the period's last day: 29/02/2024
// passes, 28/02/2024 is refused. The first date is not looked at, as it is invalid in the passing
// calls too.
TEST_F(PeriodRulesTest, ClosingOnOrAfterTheLastDay) {
    EXPECT_EQ(VALIDAR_PERIODO_APURACAO(veldrano(), 261, QDate(), QDate(2024, 2, 29)), kPasses);
    EXPECT_EQ(VALIDAR_PERIODO_APURACAO(veldrano(), 261, QDate(), QDate(2024, 3, 5)), kPasses);
    EXPECT_EQ(VALIDAR_PERIODO_APURACAO(veldrano(), 261, QDate(), QDate(2024, 2, 28)),
              refused(QStringLiteral(
                  "A DATA DE HOJE 28/02/2024 E MENOR QUE A DATA DO FIM DE PERIODO DE APURAÇÃO -> 29/02/2024  "
                  "REFERENTE AO AAMM -> 2402 SOMENTE APOS O DIA DE ENCERRAMENTO DO PERIODO DE APURAÇÃO E "
                  "PERMITIDA O FECHAMENTO DA APURAÇÃO")));
    // A date that is no date cannot be compared: the caller's trap takes it.
    EXPECT_THROW(VALIDAR_PERIODO_APURACAO(veldrano(), 261, QDate(), QDate()), std::invalid_argument);
}

// Both ends of the period are allowed. The last row breaks both limits, 31/01 before the start and
// 01/03 after the end, and expects the message on the initial date, which fixes the order of the
// two checks.
TEST_F(PeriodRulesTest, DateRangeInsideTheOpenPeriod) {
    struct Case {
        QDate initial;
        QDate final;
        const char* message;  // nullptr: passes
    } cases[] = {
        {QDate(2024, 2, 1), QDate(2024, 2, 29), nullptr},
        {QDate(2024, 2, 10), QDate(2024, 2, 20), nullptr},
        {QDate(2024, 2, 1), QDate(2024, 3, 1),
         "A DATA FINAL DO PERIODO INFORMADA 01/03/2024 E MAIOR QUE A DATA DO FIM DE PERIODO DE APURAÇÃO -> "
         "29/02/2024  "
         "REFERENTE AO AAMM -> 2402 SOMENTE ESCOLHA DATAS NO PERIODO DE APURAÇÃO"},
        {QDate(2024, 1, 31), QDate(2024, 3, 1),
         "A DATA INICIAL DO PERIODO INFORMADA 31/01/2024 E MENOR QUE A DATA DO INICIO DE PERIODO DE APURAÇÃO "
         "-> 01/02/2024  "
         "REFERENTE AO AAMM -> 2402 SOMENTE ESCOLHA DATAS NO PERIODO DE APURAÇÃO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VALIDAR_PERIODO_APURACAO(veldrano(), 1240, c.initial, c.final),
                  c.message ? refused(QString::fromUtf8(c.message)) : kPasses)
            << qPrintable(c.initial.toString());
    EXPECT_THROW(VALIDAR_PERIODO_APURACAO(veldrano(), 1240, QDate(), QDate(2024, 2, 20)),
                 std::invalid_argument);
}

// Builds document 100 from one header row and as many item rows as a test adds. A column that a
// test does not name keeps its default, so a case states just the totals it is about.
class TotalsCheckTest : public RulesDbTest {
  protected:
    void header(const QString& sets) {
        sql(QStringLiteral("INSERT INTO FISCAL_ARQLF (NR_FISCAL, SIT_REG) VALUES (100, 'E')"));
        // An empty list must skip the update, since SET with nothing after it is no valid SQL.
        if (!sets.isEmpty())
            sql(QStringLiteral("UPDATE FISCAL_ARQLF SET %1 WHERE NR_FISCAL = 100").arg(sets));
    }
    void item(const QString& sets, const char* sitReg = "E") {
        sql(QStringLiteral("INSERT INTO fiscal_arqlf_relnota (NR_FISCAL, SIT_REG) VALUES (100, ?)"),
            {sitReg});
        // LAST_INSERT_ID() belongs to the connection and names the row just inserted, so this must
        // follow the insert directly and on the same connection. Another insert between them would
        // send the values to the wrong row.
        sql(QStringLiteral("UPDATE fiscal_arqlf_relnota SET %1 WHERE IDpRnf = LAST_INSERT_ID()").arg(sets));
    }
    // The title of the refusal, "" when the totals agree.
    QString refusalTitle() {
        const Check r = VALIDAR_TOTAIS_NOTA(veldrano(), 1240, 100);
        return r ? r->title : QString();
    }
};

TEST_F(TotalsCheckTest, EmptyAndMissingSides) {
    header({});
    EXPECT_EQ(VALIDAR_TOTAIS_NOTA(veldrano(), 1240, 100), kPasses);  // all Null, no items
    sql("UPDATE FISCAL_ARQLF SET vTotNF = 10 WHERE NR_FISCAL = 100");
    EXPECT_EQ(
        VALIDAR_TOTAIS_NOTA(veldrano(), 1240, 100),
        numbered(QStringLiteral("147"),
                 QStringLiteral(
                     "O Valor Total da NF, Obtido nos Registro Relnota .: 0  E diferente do Valor Obtido do "
                     "Registro LF  .: 10   Portanto o Registro de LF Não esta de Acordo com os Detalhes da "
                     "Nota")));

    sql("UPDATE FISCAL_ARQLF SET SIT_REG = 'X' WHERE NR_FISCAL = 100");  // no live header: totals count as 0
    item(QStringLiteral("vProd = 0, vNF = 0"));
    EXPECT_EQ(refusalTitle(), QString());
    item(QStringLiteral("vFRETE = 5"));
    EXPECT_EQ(refusalTitle(), kTitle + QStringLiteral("131"));
}

TEST_F(TotalsCheckTest, FirstDifferenceInOrderIsShown) {
    // The live items add up to vProd 1000, vICMS 180, vIPI 50 and vNF 1050, so ICMS alone differs
    // from the header and 136 is expected.
    header(QStringLiteral("vTotProd = 1000, vTotICMS = 200, vTotIPI = 50, vTotNF = 1050"));
    item(QStringLiteral("vProd = 600, vICMS = 100, vIPI = 30, vNF = 630"));
    item(QStringLiteral("vProd = 400, vICMS = 80, vIPI = 20, vNF = 420"));
    item(QStringLiteral("vProd = 999, vICMS = 999"), "X");  // cancelled items take no part
    EXPECT_EQ(
        VALIDAR_TOTAIS_NOTA(veldrano(), 1240, 100),
        numbered(QStringLiteral("136"),
                 QStringLiteral(
                     "O Valor Total do ICMS, Obtido nos Registro Relnota .: 180  E diferente do Valor Obtido "
                     "do Registro LF  .: 200   Portanto o Registro de LF Não esta de Acordo com os Detalhes "
                     "da Nota")));

    // ICMS now agrees, while product (1001 against 1000) and IPI (51 against 50) both differ. Just
    // 130 is reported: the check stops at its first difference.
    sql("UPDATE FISCAL_ARQLF SET vTotICMS = 180, vTotProd = 1001, vTotIPI = 51 WHERE NR_FISCAL = 100");
    EXPECT_EQ(refusalTitle(), kTitle + QStringLiteral("130"));
}

// A Brazilian workstation once compared only the whole parts; every cent counts now, and the
// messages still write the numbers the Brazilian way.
TEST_F(TotalsCheckTest, OneCentDiffersWhateverTheLocale) {
    // The default locale holds for the whole process, so the end of the test sets it back to C for
    // the tests that follow.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    header(QStringLiteral("vTotProd = 100.41, vTotNF = 100.41"));
    // The products add up to 100.40 against 100.41 in the header, while vNF adds up to 100.41 and
    // agrees. The one missing cent is enough for 130.
    item(QStringLiteral("vProd = 60.2, vNF = 60.2"));
    item(QStringLiteral("vProd = 40.2, vNF = 40.21"));
    EXPECT_EQ(
        VALIDAR_TOTAIS_NOTA(veldrano(), 1240, 100),
        numbered(QStringLiteral("130"),
                 QStringLiteral(
                     "O Valor Total do Produto, Obtido nos Registro Relnota .: 100,4  E diferente do Valor "
                     "Obtido do Registro LF  .: 100,41   Portanto o Registro de LF Não esta de Acordo com os "
                     "Detalhes da Nota")));
    sql("UPDATE fiscal_arqlf_relnota SET vProd = 40.21 WHERE vProd = 40.2");
    EXPECT_EQ(VALIDAR_TOTAIS_NOTA(veldrano(), 1240, 100), kPasses);
    QLocale::setDefault(QLocale::c());
}

// Code 7 stands in four tables with different regimes, so the number returned shows which table
// was read: 1 for type 4, 3 for type 1 and 2 for type 10. Type 28 gives 0 although its row holds
// 3. A Null regime, a cancelled row and an unknown code give 0 as well, so 0 does not tell these
// cases apart.
TEST_F(RulesDbTest, RegimeOfTheIssuerByPartyType) {
    sql("INSERT INTO SIS_RS_FORNECEDOR_FISCAL (cRS, cRT, SIT_REG) VALUES (7, 1, 'E'), (8, NULL, 'E'), (9, 3, "
        "'X')");
    sql("INSERT INTO sis_rs_cliente_fiscal (cRS, cRT, SIT_REG) VALUES (7, 3, 'E')");
    sql("INSERT INTO sis_rs_empresa_fiscal (cRS, cRT, SIT_REG) VALUES (7, 2, 'E')");
    sql("INSERT INTO SIS_RS_FORESTRANGEIRO (CRS, IDtRS, cRT) VALUES (7, 28, 3)");
    struct Case {
        qint64 type;
        qint64 code;
        qint64 regime;
    } cases[] = {{4, 7, 1},
                 {4, 8, 0},
                 {4, 9, 0},
                 {4, 99, 0},
                 {1, 7, 3},
                 {10, 7, 2},
                 {28, 7, 0},
                 {5, 7, 0},
                 {(qint64{1} << 32) + 4, 7, 0}};  // a type beyond 32 bits is no supplier, never type 4 cut
    for (const auto& c : cases)
        EXPECT_EQ(OBTER_REGIME_TRIBUTARIO(veldrano(), c.type, c.code), c.regime) << c.type << " " << c.code;
}

}  // namespace
