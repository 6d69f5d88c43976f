// The identities of a staged period against the real server, as the file's receiver computes them:
// each case stages a small period (the company's own sale, a supplier's NF-e, a freight CT-e),
// breaks one identity, and reads the line of the refusal that names it.
#include "sped/generator/data/identity_check.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <atomic>
#include <cstring>
#include <thread>

#include "identity_input.h"
#include "sped/generator/data/generation_run.h"
#include "sped/generator/data/generator_profile.h"
#include "sped/generator/data/named_codes.h"
#include "support/test_db.h"

using namespace vel;
using vel::test::testDb;

namespace {

const QString kSped = QStringLiteral("VELDRANO_SPED");

sped::GenerationInput input() {
    return vel::test::identityInput();
}

// The period: participants C1 (the sale's), F1 (the supplier's, MG), T1 (the carrier's) and X1, whom
// no record names; the own sale 1 (NF-e 123), the supplier's NF-e 877 and the carrier's CT-e 3301,
// each key by the published layout (its digit the modulo 11 of the 43 before it).
const char* const kPeriod[] = {
    "INSERT INTO sped_fiscal_bloco0_0150 (REG, COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE, COD_MUN) VALUES "
    "('0150', 'C1', 'CLIENTE', '1058', '22333444000181', NULL, '111222330446', '3550308'), "
    "('0150', 'F1', 'FORNECEDOR', '1058', '33444555000181', NULL, '0012345670053', '3106200'), "
    "('0150', 'T1', 'TRANSPORTADORA', '1058', '44555666000181', NULL, NULL, '3550308'), "
    "('0150', 'X1', 'SEM DOCUMENTO', '1058', '99999999999999', NULL, '1', '3550308')",
    "INSERT INTO sped_fiscal_bloco0_0015 (REG, UF_ST, IE_ST) VALUES ('0015', 'RJ', '12345674')",
    "INSERT INTO sped_fiscal_blococ_c100 (REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, "
    "CHV_NFE, NR_0SPF, NR_FISCAL) VALUES "
    "('C100', '1', '0', 'C1', '55', '00', '1', '123', '35261111222333000181550010000001231000001234', 1, "
    "101), "
    "('C100', '0', '1', 'F1', '55', '00', '1', '877', '31261133444555000181550010000008771000008778', 2, "
    "102)",
    "INSERT INTO sped_fiscal_blocod_d100 (REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, NUM_DOC, "
    "CHV_CTE, ID_REG) VALUES ('D100', '0', '1', 'T1', '57', '00', '1', '3301', "
    "'35261144555666000181570010000033011000033017', 1)",
};

class IdentityCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testDb().truncate(kSped,
                          {"sped_fiscal_bloco0_0150", "sped_fiscal_bloco0_0015", "sped_fiscal_blococ_c100",
                           "sped_fiscal_blococ_c113", "sped_fiscal_blococ_c116", "sped_fiscal_blococ_c170",
                           "sped_fiscal_blococ_c197", "sped_fiscal_blocod_d100", "sped_fiscal_blocok_k235"});
        for (const char* s : kPeriod) testDb().exec(kSped, QString::fromUtf8(s));
    }
    void TearDown() override { SetUp(); }
    static void exec(const char* statement) { testDb().exec(kSped, QString::fromUtf8(statement)); }
    // 25,000 more documents, of more than one read, and after them an NF-e whose key's check digit is
    // wrong.
    static void largePeriod() {
        exec(
            "INSERT INTO sped_fiscal_blococ_c100 (REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, "
            "NUM_DOC, NR_0SPF, NR_FISCAL) SELECT 'C100', '1', '0', 'C1', '01', '00', seq, seq + 10, seq + "
            "1000 "
            "FROM seq_1_to_25000");
        exec(
            "INSERT INTO sped_fiscal_blococ_c100 (REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, COD_SIT, SER, "
            "NUM_DOC, CHV_NFE, NR_0SPF, NR_FISCAL) VALUES ('C100', '1', '0', 'C1', '55', '00', '1', '123', "
            "'35261111222333000181550010000001231000001235', 30000, 99999)");
    }
    // The refusal's items naming wrong values; none when the period passes.
    static QStringList check(const sped::GenerationInput& in = input()) {
        vel::Run run = vel::sped::procedureRun(vel::test::programConnection(kSped));
        const Check refused = sped::checkIdentities(run, vel::test::programConnection(kSped), in);
        if (!refused) return {};
        return refused->items.texts();
    }
};

TEST_F(IdentityCheckTest, ASoundPeriodPassesAndAParticipantNoRecordNamesIsNotRead) {
    EXPECT_EQ(check(), QStringList());
}

TEST_F(IdentityCheckTest, EachWrongIdentityIsNamedWithItsRecordCodeFieldAndValue) {
    struct Case {
        const char* breaks;  // a statement on the staging tables, or none
        void (*input)(sped::GenerationInput&);
        QStringList lines;
    };
    const Case cases[] = {
        {nullptr,
         [](sped::GenerationInput& in) { in.entity.LBLCNPJ = QStringLiteral("11.222.333/0001-80"); },
         {"REGISTRO 0000, CAMPO CNPJ, VALOR 11222333000180: OS DÍGITOS VERIFICADORES DO CNPJ NÃO CONFEREM",
          // The own sale's key names the company's CNPJ.
          "REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 123, CAMPO CHV_NFE, VALOR "
          "35261111222333000181550010000001231000001234: A "
          "CHAVE "
          "DE ACESSO NÃO CONFERE COM O REGISTRO: EMITENTE"}},
        // A CNPJ typed with blanks is its digits; an alphanumeric one's letters are read in capitals, for
        // the company and its participants alike, and their documents' keys carry it so.
        {nullptr,
         [](sped::GenerationInput& in) { in.entity.LBLCNPJ = QStringLiteral("11 222 333 0001 81"); },
         {}},
        {"UPDATE sped_fiscal_blococ_c100 SET CHV_NFE = '35261112ABC34501DE35550010000001231000001235' WHERE "
         "NR_FISCAL = 101",
         [](sped::GenerationInput& in) { in.entity.LBLCNPJ = QStringLiteral("12.abc.345/01de-35"); },
         {}},
        {"UPDATE sped_fiscal_bloco0_0150 P JOIN sped_fiscal_blococ_c100 C ON C.NR_FISCAL = 102 SET P.CNPJ = "
         "'12abc34501de35', C.CHV_NFE = '31261112ABC34501DE35550010000008771000008779' WHERE P.COD_PART = "
         "'F1'",
         nullptr,
         {}},
        {"UPDATE sped_fiscal_bloco0_0150 P JOIN sped_fiscal_blococ_c100 C ON C.NR_FISCAL = 102 SET P.CNPJ = "
         "'12 ABC 345 01DE 35', C.CHV_NFE = '31261112ABC34501DE35550010000008771000008779' WHERE P.COD_PART "
         "= 'F1'",
         nullptr,
         {}},
        // A character that is neither digit nor letter is named, not the check digits.
        {nullptr,
         [](sped::GenerationInput& in) { in.entity.LBLCNPJ = QStringLiteral("11.222.333/0001-8*"); },
         {"REGISTRO 0000, CAMPO CNPJ, VALOR 1122233300018*: O CNPJ TEM O CARACTERE *, QUE NÃO É LETRA NEM "
          "DÍGITO",
          "REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 123, CAMPO CHV_NFE, VALOR "
          "35261111222333000181550010000001231000001234: A CHAVE DE ACESSO NÃO CONFERE COM O REGISTRO: "
          "EMITENTE"}},
        {"UPDATE sped_fiscal_bloco0_0150 SET CNPJ = '22.333.444/0001-8*' WHERE COD_PART = 'C1'",
         nullptr,
         {"REGISTRO 0150, CÓDIGO C1, CAMPO CNPJ, VALOR 2233344400018*: O CNPJ TEM O CARACTERE *, QUE NÃO É "
          "LETRA NEM DÍGITO"}},
        {nullptr,
         [](sped::GenerationInput& in) { in.accountant.LBLCPF_CONTADOR = QStringLiteral("529.982.247-2x"); },
         {"REGISTRO 0100, CAMPO CPF, VALOR 5299822472X: O CPF TEM O CARACTERE X, QUE NÃO É DÍGITO"}},
        {nullptr,
         [](sped::GenerationInput& in) { in.entity.LBLIE = QStringLiteral("ISENTO"); },
         {"REGISTRO 0000, CAMPO IE, VALOR ISENTO: O REGISTRO EXIGE A INSCRIÇÃO ESTADUAL, E ISENTO NÃO É "
          "INSCRIÇÃO"}},
        {nullptr,
         [](sped::GenerationInput& in) { in.entity.LBLIE = QStringLiteral("110.042.490.115"); },
         {"REGISTRO 0000, CAMPO IE, VALOR 110042490115: NÃO CONFERE COM A ROTINA DA INSCRIÇÃO ESTADUAL DE "
          "SP"}},
        {nullptr,
         [](sped::GenerationInput& in) { in.accountant.LBLCPF_CONTADOR = QStringLiteral("529.982.247-26"); },
         {"REGISTRO 0100, CAMPO CPF, VALOR 52998224726: OS DÍGITOS VERIFICADORES DO CPF NÃO CONFEREM"}},
        {"UPDATE sped_fiscal_bloco0_0015 SET IE_ST = 'ISENTO'",
         nullptr,
         {"REGISTRO 0015, CÓDIGO RJ, CAMPO IE_ST, VALOR ISENTO: O REGISTRO EXIGE A INSCRIÇÃO ESTADUAL, E "
          "ISENTO "
          "NÃO É INSCRIÇÃO"}},
        // A participant's registration by the state of its town: F1's is MG's, as is the state (31) of
        // its NF-e's key.
        {"UPDATE sped_fiscal_bloco0_0150 SET COD_MUN = '3550308' WHERE COD_PART = 'F1'",
         nullptr,
         {"REGISTRO 0150, CÓDIGO F1, CAMPO IE, VALOR 0012345670053: NÃO CONFERE COM A ROTINA DA INSCRIÇÃO "
          "ESTADUAL DE SP",
          "REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 877, EMITENTE F1 FORNECEDOR, CAMPO CHV_NFE, VALOR "
          "31261133444555000181550010000008771000008778: A "
          "CHAVE DE ACESSO NÃO CONFERE COM O REGISTRO: UF"}},
        // One digit repeated passes some sums, and is still no CPF or CNPJ: said as such.
        {"UPDATE sped_fiscal_bloco0_0150 SET CNPJ = NULL, CPF = '11111111111' WHERE COD_PART = 'C1'",
         nullptr,
         {"REGISTRO 0150, CÓDIGO C1, CAMPO CPF, VALOR 11111111111: TODOS OS DÍGITOS DO CPF SÃO IGUAIS"}},
        {nullptr,
         [](sped::GenerationInput& in) {
             in.accountant.LBLCNPJ_CONTABILIDADE = QStringLiteral("00.000.000/0000-00");
         },
         {"REGISTRO 0100, CAMPO CNPJ, VALOR 00000000000000: TODOS OS DÍGITOS DO CNPJ SÃO IGUAIS"}},
        {"UPDATE sped_fiscal_bloco0_0150 SET CNPJ = NULL, CPF = '52998224724' WHERE COD_PART = 'C1'",
         nullptr,
         {"REGISTRO 0150, CÓDIGO C1, CAMPO CPF, VALOR 52998224724: OS DÍGITOS VERIFICADORES DO CPF NÃO "
          "CONFEREM"}},
        // The supplier's key names its CNPJ: both are listed.
        {"UPDATE sped_fiscal_bloco0_0150 SET CNPJ = '33444555000182' WHERE COD_PART = 'F1'",
         nullptr,
         {"REGISTRO 0150, CÓDIGO F1, CAMPO CNPJ, VALOR 33444555000182: OS DÍGITOS VERIFICADORES DO CNPJ NÃO "
          "CONFEREM",
          "REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 877, EMITENTE F1 FORNECEDOR, CAMPO CHV_NFE, VALOR "
          "31261133444555000181550010000008771000008778: A "
          "CHAVE "
          "DE ACESSO NÃO CONFERE COM O REGISTRO: EMITENTE"}},
        {"UPDATE sped_fiscal_blococ_c100 SET CHV_NFE = '3526111122233300018155001000000123100000123' WHERE "
         "NR_FISCAL = 101",
         nullptr,
         {"REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 123, CAMPO CHV_NFE, VALOR "
          "3526111122233300018155001000000123100000123: A "
          "CHAVE "
          "DE ACESSO NÃO TEM 44 DÍGITOS"}},
        {"UPDATE sped_fiscal_blococ_c100 SET CHV_NFE = '35261111222333000181550010000001231000001235' WHERE "
         "NR_FISCAL = 101",
         nullptr,
         {"REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 123, CAMPO CHV_NFE, VALOR "
          "35261111222333000181550010000001231000001235: O "
          "DÍGITO VERIFICADOR DA CHAVE DE ACESSO NÃO CONFERE"}},
        {"UPDATE sped_fiscal_blococ_c100 SET COD_MOD = '65', SER = '2', NUM_DOC = '124' WHERE NR_FISCAL = "
         "101",
         nullptr,
         {"REGISTRO C100, MODELO 65, SÉRIE 2, NÚMERO 124, CAMPO CHV_NFE, VALOR "
          "35261111222333000181550010000001231000001234: A "
          "CHAVE "
          "DE ACESSO NÃO CONFERE COM O REGISTRO: MODELO, SÉRIE, NÚMERO"}},
        // The key's year and month are those of the document's date; its state, its issuer's (the
        // carrier's town in Rio de Janeiro, 33, against a key of São Paulo, 35).
        {"UPDATE sped_fiscal_blococ_c100 SET DT_DOC = '10/12/2026' WHERE NR_FISCAL = 101",
         nullptr,
         {"REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 123, CAMPO CHV_NFE, VALOR "
          "35261111222333000181550010000001231000001234: A "
          "CHAVE DE ACESSO NÃO CONFERE COM O REGISTRO: ANO E MÊS"}},
        {"UPDATE sped_fiscal_blococ_c100 SET DT_DOC = '10/11/2026'", nullptr, {}},
        {"UPDATE sped_fiscal_bloco0_0150 SET COD_MUN = '3304557' WHERE COD_PART = 'T1'",
         nullptr,
         {"REGISTRO D100, MODELO 57, SÉRIE 1, NÚMERO 3301, EMITENTE T1 TRANSPORTADORA, CAMPO CHV_CTE, VALOR "
          "35261144555666000181570010000033011000033017: A "
          "CHAVE DE ACESSO NÃO CONFERE COM O REGISTRO: UF"}},
        {"UPDATE sped_fiscal_bloco0_0150 SET COD_MUN = '9999999' WHERE COD_PART = 'T1'", nullptr, {}},
        // An NF-e or NFC-e carries its key, but for an unused number.
        {"UPDATE sped_fiscal_blococ_c100 SET CHV_NFE = NULL WHERE NR_FISCAL = 101",
         nullptr,
         {"REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 123, CAMPO CHV_NFE, VALOR VAZIO: O DOCUMENTO DO MODELO "
          "55 EXIGE A SUA CHAVE "
          "DE "
          "ACESSO"}},
        {"UPDATE sped_fiscal_blococ_c100 SET CHV_NFE = NULL, COD_SIT = '05' WHERE NR_FISCAL = 101",
         nullptr,
         {}},
        {"UPDATE sped_fiscal_blococ_c100 SET CHV_NFE = NULL, COD_MOD = '01' WHERE NR_FISCAL = 101",
         nullptr,
         {}},
        // The document a sale refers to, by its own record.
        {"INSERT INTO sped_fiscal_blococ_c113 (REG, IND_OPER, IND_EMIT, COD_PART, COD_MOD, SER, NUM_DOC, "
         "CHV_DOCe, "
         "NR_0SPF) VALUES ('C113', '0', '1', 'F1', '55', '1', '876', "
         "'31261133444555000181550010000008771000008778', 1)",
         nullptr,
         {"REGISTRO C113, MODELO 55, SÉRIE 1, NÚMERO 123, CAMPO CHV_DOCe, VALOR "
          "31261133444555000181550010000008771000008778: A "
          "CHAVE DE ACESSO NÃO CONFERE COM O REGISTRO: NÚMERO"}},
        // A CF-e SAT's key: its digit, model and issuer.
        {"INSERT INTO sped_fiscal_blococ_c116 (REG, COD_MOD, NR_SAT, CHV_CFE, NUM_CFE, NR_0SPF) VALUES "
         "('C116', "
         "'59', '900001234', '35261111222333000181590000123450001230001232', '123', 1)",
         nullptr,
         {"REGISTRO C116, MODELO 55, SÉRIE 1, NÚMERO 123, CAMPO CHV_CFE, VALOR "
          "35261111222333000181590000123450001230001232: O "
          "DÍGITO VERIFICADOR DA CHAVE DE ACESSO NÃO CONFERE"}},
        {"UPDATE sped_fiscal_blocod_d100 SET CHV_CTE = '35261144555666000181570010000033021000033017'",
         nullptr,
         {"REGISTRO D100, MODELO 57, SÉRIE 1, NÚMERO 3301, EMITENTE T1 TRANSPORTADORA, CAMPO CHV_CTE, VALOR "
          "35261144555666000181570010000033021000033017: O "
          "DÍGITO VERIFICADOR DA CHAVE DE ACESSO NÃO CONFERE"}},
        {"UPDATE sped_fiscal_blocod_d100 SET CHV_CTE = NULL",
         nullptr,
         {"REGISTRO D100, MODELO 57, SÉRIE 1, NÚMERO 3301, EMITENTE T1 TRANSPORTADORA, CAMPO CHV_CTE, VALOR "
          "VAZIO: O DOCUMENTO DO MODELO 57 EXIGE A SUA "
          "CHAVE DE "
          "ACESSO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breaks ? c.breaks : "the input");
        SetUp();
        if (c.breaks) exec(c.breaks);
        sped::GenerationInput in = input();
        if (c.input) c.input(in);
        EXPECT_EQ(check(in), c.lines);
    }
}

// "ISENTO" in a participant's registration is no registration: staged empty, as the receiver takes
// a participant without one.
TEST_F(IdentityCheckTest, AnExemptParticipantIsStagedWithoutRegistration) {
    exec("UPDATE sped_fiscal_bloco0_0150 SET IE = ' isento' WHERE COD_PART = 'C1'");
    EXPECT_EQ(check(), QStringList());
    const db::RecordSet rs =
        testDb().query(kSped, QStringLiteral("SELECT IE FROM sped_fiscal_bloco0_0150 WHERE COD_PART = 'C1'"));
    ASSERT_EQ(rs.size(), 1);
    EXPECT_TRUE(rs.isNull(0, QStringLiteral("IE")));
}

// A registration typed with its punctuation is its digits, the participant's as the company's: a
// valid one of Rio de Janeiro (77.665.54-4: 7, 7, 6, 6, 5, 5, 4 weighted 2, 7, 6, 5, 4, 3, 2 sum 172,
// remainder 7, digit 4) is accepted and staged as the file carries it, a wrong one named by its
// digits; "ISENTO" is still no registration. Mato Grosso's registrations are accepted in the nine
// digits it issues today and in the former eleven (13502454-4: 117 mod 11 is 7, digit 4).
TEST_F(IdentityCheckTest, RegistrationsAreTheirDigitsInEachFormTheStatesIssue) {
    struct Case {
        const char* participant;  // C1's registration, in Rio de Janeiro (town 3304557)
        const char* company;      // the company's, in Mato Grosso
        QStringList lines;
        const char* staged;     // C1's registration as staged after the check ("~": Null)
        const char* uf = "MT";  // the company's state
    };
    const Case cases[] = {
        {"77.665.54-4", "135024544", {}, "77665544"},
        {"77665544", "13.502.454-4", {}, "77665544"},
        {"77/665:54,4", "00135024544", {}, "77665544"},
        // Blanks go with the punctuation: 70 123 45 2 (sum 64, remainder 9, digit 2), and Minas
        // Gerais's 062 345 678 0027 (first digit 2 of the sum 38, second 7 of 268 mod 11, 4).
        {"70 123 45 2", "13 502 454 4", {}, "70123452"},
        {"70 123 45-2", "062 345 678 0027", {}, "70123452", "MG"},
        {"70 123 45 3",
         "062 345 678 0028",
         {"REGISTRO 0000, CAMPO IE, VALOR 0623456780028: NÃO CONFERE COM A ROTINA DA INSCRIÇÃO ESTADUAL DE "
          "MG",
          "REGISTRO 0150, CÓDIGO C1, CAMPO IE, VALOR 70123453: NÃO CONFERE COM A ROTINA DA INSCRIÇÃO "
          "ESTADUAL DE RJ"},
         "70123453",
         "MG"},
        {"77.665.54-5",
         "00.135.024.544",
         {"REGISTRO 0150, CÓDIGO C1, CAMPO IE, VALOR 77665545: NÃO CONFERE COM A ROTINA DA INSCRIÇÃO "
          "ESTADUAL DE RJ"},
         "77665545"},
        {"ISENTO",
         "13.502.454-5",
         {"REGISTRO 0000, CAMPO IE, VALOR 135024545: NÃO CONFERE COM A ROTINA DA INSCRIÇÃO ESTADUAL DE MT"},
         "~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.participant) + " / " + c.company);
        SetUp();
        testDb().exec(kSped,
                      QStringLiteral("UPDATE sped_fiscal_bloco0_0150 SET IE = '%1', COD_MUN = '3304557' "
                                     "WHERE COD_PART = 'C1'")
                          .arg(QString::fromLatin1(c.participant)));
        sped::GenerationInput in = input();
        in.entity.LBLUF = QString::fromLatin1(c.uf);
        in.entity.LBLIE = QString::fromLatin1(c.company);
        // The keys, of São Paulo, then disagree with the company's state: only the registrations'
        // lines are read.
        EXPECT_EQ(check(in).filter(QStringLiteral("CAMPO IE")), c.lines);
        const db::RecordSet rs = testDb().query(
            kSped,
            QStringLiteral("SELECT COALESCE(IE, '~') FROM sped_fiscal_bloco0_0150 WHERE COD_PART = 'C1'"));
        ASSERT_EQ(rs.size(), 1);
        EXPECT_EQ(rs.text(0, 0), QString::fromLatin1(c.staged));
    }
}

// Every wrong value at once, not only the first, in the order of the file.
TEST_F(IdentityCheckTest, EveryWrongValueIsListedInTheFilesOrder) {
    exec("UPDATE sped_fiscal_blocod_d100 SET CHV_CTE = '35261144555666000181570010000033011000033010'");
    exec("UPDATE sped_fiscal_bloco0_0150 SET IE = '111222330447' WHERE COD_PART = 'C1'");
    sped::GenerationInput in = input();
    in.accountant.LBLCNPJ_CONTABILIDADE = QStringLiteral("55.666.777/0001-82");
    EXPECT_EQ(
        check(in),
        (QStringList{"REGISTRO 0100, CAMPO CNPJ, VALOR 55666777000182: OS DÍGITOS VERIFICADORES DO CNPJ NÃO "
                     "CONFEREM",
                     "REGISTRO 0150, CÓDIGO C1, CAMPO IE, VALOR 111222330447: NÃO CONFERE COM A ROTINA DA "
                     "INSCRIÇÃO ESTADUAL DE SP",
                     "REGISTRO D100, MODELO 57, SÉRIE 1, NÚMERO 3301, EMITENTE T1 TRANSPORTADORA, CAMPO "
                     "CHV_CTE, VALOR "
                     "35261144555666000181570010000033011000033010: O DÍGITO VERIFICADOR DA CHAVE DE "
                     "ACESSO NÃO CONFERE"}));
    vel::Run run = vel::sped::procedureRun(vel::test::programConnection(kSped));
    const Check refused = sped::checkIdentities(run, vel::test::programConnection(kSped), in);
    ASSERT_TRUE(refused);
    // The message reads alone; the values are its items, each counted under its record and field.
    EXPECT_TRUE(refused->message.startsWith(QStringLiteral(
        "O SPED FISCAL NÃO FOI PREPARADO: HÁ 3 IDENTIFICAÇÕES QUE O VALIDADOR RECUSA (REGISTRO, "
        "CÓDIGO, CAMPO E VALOR GRAVADO). REGRA DE VALIDAÇÃO: ")));
    EXPECT_EQ(refused->items.caption, QStringLiteral("REGISTRO, CÓDIGO, CAMPO E VALOR GRAVADO"));
    EXPECT_EQ(refused->items.kinds(), (std::vector<std::pair<QString, qsizetype>>{
                                          {"0100 CNPJ", 1}, {"0150 IE", 1}, {"D100 CHV_CTE", 1}}));
}

}  // namespace

namespace {

// A period of more documents than one read takes: they are read a part at a time, side by side, and
// each wrong key is named in the file's order, the last part's too.
TEST_F(IdentityCheckTest, ALargePeriodIsReadInPartsAndNamesEveryWrongKey) {
    largePeriod();
    exec(
        "UPDATE sped_fiscal_blococ_c100 SET CHV_NFE = "
        "'35261111222333000181550010000001231000001230' WHERE NR_FISCAL = 101");
    EXPECT_EQ(check(), (QStringList{"REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 123, CAMPO CHV_NFE, VALOR "
                                    "35261111222333000181550010000001231000001230: O DÍGITO VERIFICADOR DA "
                                    "CHAVE DE ACESSO NÃO CONFERE",
                                    "REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 123, CAMPO CHV_NFE, VALOR "
                                    "35261111222333000181550010000001231000001235: O DÍGITO VERIFICADOR DA "
                                    "CHAVE DE ACESSO NÃO CONFERE"}));
}

// The codes the file's records name, the items of a large period read by their codes' groups: an
// item named only by the last item row, or only by an adjustment, is named; one of no row, or only of
// a document's row without items, is not.
TEST_F(IdentityCheckTest, TheCodesNamedByTheItemsOfALargePeriod) {
    exec(
        "INSERT INTO sped_fiscal_blococ_c170 (REG, NUM_ITEM, COD_ITEM, UNID, COD_NAT, NR_0SPF, IDpRnf) "
        "SELECT 'C170', 1, 'I1', 'UN', '5102', 1, seq FROM seq_1_to_60000");
    exec(
        "INSERT INTO sped_fiscal_blococ_c170 (REG, NUM_ITEM, COD_ITEM, UNID, COD_NAT, NR_0SPF, IDpRnf) "
        "VALUES ('C170', 2, 'I3', 'KG', '1102', 1, 60001), ('C170', 3, 'I4', 'CX', '5405', 1, NULL)");
    exec(
        "INSERT INTO sped_fiscal_blococ_c197 (REG, COD_AJ, COD_ITEM, ID_C195) VALUES "
        "('C197', 'SP40090001', 'I5', 1)");
    // A consumed input in place of another names the one it replaced (an item of 0200).
    exec(
        "INSERT INTO sped_fiscal_blocok_k235 (REG, COD_ITEM, QTD, COD_INS_SUBST, ID_PAI) VALUES "
        "('K235', 'I6', 1, 'I7', 1)");
    const sped::NamedCodes named(vel::test::programConnection(kSped), input(),
                                 {sped::CodeKind::Item, sped::CodeKind::Unit, sped::CodeKind::Nature});
    for (const char* item : {"I1", "I3", "I5", "i3 ", "I6", "I7"})
        EXPECT_TRUE(named.names(sped::CodeKind::Item, QString::fromLatin1(item))) << item;
    // A row of a document without items is not written.
    for (const char* item : {"I2", "I4"})
        EXPECT_FALSE(named.names(sped::CodeKind::Item, QString::fromLatin1(item))) << item;
    EXPECT_TRUE(named.names(sped::CodeKind::Unit, QStringLiteral("KG")));
    EXPECT_FALSE(named.names(sped::CodeKind::Unit, QStringLiteral("CX")));
    EXPECT_TRUE(named.names(sped::CodeKind::Nature, QStringLiteral("1102")));
    EXPECT_FALSE(named.names(sped::CodeKind::Nature, QStringLiteral("5405")));
    EXPECT_FALSE(named.names(sped::CodeKind::Participant, QStringLiteral("C1")));  // not asked for
}

// In "&Salvar" the check starts once the stock is conformed, beside the accounts' check, on a
// session of its own (on one server), and is taken up after it, as in line: when the accounts refuse
// the run, the refusal is theirs and the participants' registrations the check wrote as digits are
// undone with it; otherwise the check's refusal, read by parts beside its session, is the one it
// gives in line, and the registrations stay written.
TEST_F(IdentityCheckTest, InTheStagingRunTheCheckRunsBesideTheAccountsAndGoesWithTheRun) {
    exec("UPDATE sped_fiscal_bloco0_0150 SET IE = '111.222.330-446' WHERE COD_PART = 'C1'");
    largePeriod();
    // Block 9 of the staging run, its stock's and accounts' conformance in their place: the accounts
    // refuse or pass.
    sped::RunStep block9;
    for (const sped::RunStep& s : sped::gerenteSpedFiscalProfile().stagingRun)
        for (const sped::StepProcedure& p : s.procedures)
            if (std::strcmp(p.routine, "checkIdentities") == 0) block9 = s;
    ASSERT_EQ(block9.procedures.size(), 3u);
    block9.site.reset();
    const Refusal accounts(QStringLiteral("A CONTA 9 NÃO ESTÁ NO PLANO DE CONTAS"));
    const std::thread::id own = std::this_thread::get_id();
    const QStringList wrongKey{
        "REGISTRO C100, MODELO 55, SÉRIE 1, NÚMERO 123, CAMPO CHV_NFE, VALOR "
        "35261111222333000181550010000001231000001235: O DÍGITO VERIFICADOR DA CHAVE DE ACESSO NÃO CONFERE"};
    for (const bool refused : {true, false})
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(std::string(refused ? "accounts refuse, " : "accounts pass, ") +
                         (ahead ? "ahead" : "in line"));
            exec("UPDATE sped_fiscal_bloco0_0150 SET IE = '111.222.330-446' WHERE COD_PART = 'C1'");
            sped::RunStep step = block9;
            std::atomic<bool> ran{false}, aside{false};
            step.procedures[0].run = [](sped::RunContext&) {};
            step.procedures[1].run = [&](sped::RunContext& c) {
                if (refused) c.refusal = accounts;
            };
            step.procedures[2].runsAhead = ahead;
            step.procedures[2].run = [run = step.procedures[2].run, &ran, &aside, own](sped::RunContext& c) {
                ran = true;
                aside = std::this_thread::get_id() != own;
                run(c);
            };
            db::Connection& sped = vel::test::programConnection(kSped);
            vel::Run ownRun =
                sped::generationRun(sped::GenerationRunKind::Staging,
                                    vel::test::programConnection(QStringLiteral("VELDRANO")), sped);
            sped::RunContext c(ownRun, input(), vel::test::programConnection(QStringLiteral("VELDRANO")),
                               sped);
            sped::WaitWindowState wait;
            sped::runSteps({step}, c, wait, sped::RunHooks{});
            EXPECT_FALSE(sped.inTransaction());
            ASSERT_TRUE(c.refusal);
            EXPECT_EQ(aside.load(), ahead);
            const QString ie =
                vel::test::testDb()
                    .query(kSped, QStringLiteral("SELECT IE FROM sped_fiscal_bloco0_0150 WHERE "
                                                 "COD_PART = 'C1'"))
                    .text(0, QStringLiteral("IE"));
            if (refused) {
                EXPECT_EQ(*c.refusal, accounts);
                EXPECT_EQ(ran.load(), ahead) << "in line the check never runs";
                EXPECT_EQ(ie, QStringLiteral("111.222.330-446"));
            } else {
                EXPECT_EQ(c.refusal->items.texts(), wrongKey);
                EXPECT_EQ(ie, QStringLiteral("111222330446"));
            }
        }
}

}  // namespace
