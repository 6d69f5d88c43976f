#include "sped/generator/data/generator_data.h"

#include <gtest/gtest.h>

#include <QThread>
#include <algorithm>
#include <memory>

#include "common/db/database.h"
#include "common/shared_state.h"
#include "generator_fixture.h"
#include "sped/generator/data/generation_lock.h"
#include "sped/generator/data/generation_run.h"
#include "support/test_db.h"

using namespace vel;
using namespace vel::sped;
using vel::test::exec;
using vel::test::select;

namespace {

const QString kVeldrano = QStringLiteral("VELDRANO");

class GeneratorDataTest : public ::testing::Test {
  protected:
    void SetUp() override { test::resetGeneratorFixture(); }
    void TearDown() override { setClock({}); }
    db::Connection& veldrano() { return db::CONECTAR_BANCODADOS(kVeldrano).connection(); }
    db::Connection& confvel() { return db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL")).connection(); }
    db::ConnectionSettings staging() {
        return db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO_SPED")).connection().settings();
    }
};

TEST_F(GeneratorDataTest, TheHeaderRowCopiesTheLabelsWithTheirTreatment) {
    GenerationInput in;
    in.nAEF = 2;
    in.DT_INI = QDate(2026, 11, 1);
    in.DT_FIN = QDate(2026, 11, 30);
    in.LBLVERSAO = kLayoutVersion;
    in.LBLFINALIDADE = QStringLiteral("1");
    in.LBLPERFIL = QStringLiteral("C");
    in.LBLATIVIDADE = QStringLiteral("0");
    in.entity.LBLRAZAOSOCIAL = QStringLiteral("D'AVILA & FILHOS LTDA");  // written unchanged
    in.entity.LBLCNPJ = QStringLiteral("11.222.333/0001-81");
    in.entity.LBLIE = QStringLiteral("./-");  // only punctuation: the empty text, not Null
    in.entity.LBLCMUN = QStringLiteral("3550308");
    in.accountant.LBLCPF_CONTADOR = QStringLiteral("123.456.789-09");
    in.accountant.LBLFONECONTADOR = QStringLiteral("(11) 3222-1000");  // no treatment
    in.userCode = 7;
    in.workingDate = QDate(2026, 12, 2);
    writeHeaderRow(veldrano(), in, QStringLiteral("10:11:12"));

    const db::RecordSet rs = select(kVeldrano, QStringLiteral("SELECT * FROM fiscal_sped"));
    ASSERT_EQ(rs.size(), 1);
    const struct {
        const char* column;
        std::optional<QString> value;
    } expected[] = {
        {"nAEF", QStringLiteral("2")},
        {"COD_VER", QStringLiteral("2.0.16")},
        {"COD_FIN", QStringLiteral("1")},
        {"DT_INI", QStringLiteral("01/11/2026")},
        {"DT_FIN", QStringLiteral("30/11/2026")},
        {"RAZAO_SOCIAL", QStringLiteral("D'AVILA & FILHOS LTDA")},
        {"CNPJ", QStringLiteral("11222333000181")},
        {"IE", QString()},
        {"CPF", std::nullopt},
        {"COD_MUN", QStringLiteral("3550308")},
        {"IND_PERFIL", QStringLiteral("C")},
        {"IND_ATIV", QStringLiteral("0")},
        {"UF_ST", std::nullopt},
        {"IE_ST", std::nullopt},
        {"CPF_C", QStringLiteral("12345678909")},
        {"FONE_C", QStringLiteral("(11) 3222-1000")},
        {"FAX_C", std::nullopt},
        {"CUS", QStringLiteral("7")},
        {"DT_EM", QStringLiteral("2026-12-02")},
        {"HR_EM", QStringLiteral("10:11:12")},
        {"SPS", QStringLiteral("999")},
        {"SIT_REG", QStringLiteral("E")},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.column);
        EXPECT_EQ(rs.field(0, QString::fromLatin1(e.column)), e.value);
    }
}

// Each call adds a row of its own and leaves the rows before it as they were, a closed one too.
TEST_F(GeneratorDataTest, EachHeaderRowIsANewRow) {
    exec(kVeldrano,
         QStringLiteral("INSERT INTO fiscal_sped (nSped, nAEF, RAZAO_SOCIAL, HR_EM, SIT_REG) VALUES "
                        "(40, 1, 'ANTERIOR', '09:00:00', 'X')"));
    GenerationInput in;
    in.nAEF = 2;
    in.entity.LBLRAZAOSOCIAL = QStringLiteral("VELDRA DEMO");
    for (const char* time : {"10:11:12", "10:20:00", "10:20:00"})
        writeHeaderRow(veldrano(), in, QString::fromLatin1(time));
    const db::RecordSet rs =
        select(kVeldrano,
               QStringLiteral("SELECT nAEF, RAZAO_SOCIAL, HR_EM, SIT_REG FROM fiscal_sped ORDER BY nSped"));
    QStringList rows;
    for (int r = 0; r < rs.size(); ++r)
        rows << QStringList{rs.text(r, "nAEF"), rs.text(r, "RAZAO_SOCIAL"), rs.text(r, "HR_EM"),
                            rs.text(r, "SIT_REG")}
                    .join(QLatin1Char('|'));
    EXPECT_EQ(rows, (QStringList{"1|ANTERIOR|09:00:00|X", "2|VELDRA DEMO|10:11:12|E",
                                 "2|VELDRA DEMO|10:20:00|E", "2|VELDRA DEMO|10:20:00|E"}));
}

TEST_F(GeneratorDataTest, TheModelFlagsComeFromTheInstallationsLiveRowsByExactCode) {
    exec(QStringLiteral("CONFVEL"), QStringLiteral("DELETE FROM confvel_fiscal_escrita_fiscal_modelo"));
    exec(QStringLiteral("CONFVEL"),
         QStringLiteral("INSERT INTO confvel_fiscal_escrita_fiscal_modelo (cRSS, mDF, SIT_REG) VALUES "
                        "(1, '02', 'E'), (1, '02', 'E'), (1, '01', 'E'), (1, '8b', 'E'), (1, NULL, 'E'), "
                        "(1, '1', 'E'), (1, '57', 'X'), (2, '55', 'E')"));
    const std::map<QString, bool> flags = documentModelFlags(confvel(), 1);
    EXPECT_EQ(flags.size(), 36u);
    for (const auto& [code, on] : flags) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(on, code == QLatin1String("02") || code == QLatin1String("1"));
    }
    // An installation without rows: every flag off.
    for (const auto& [code, on] : documentModelFlags(confvel(), 9)) EXPECT_FALSE(on);
}

TEST_F(GeneratorDataTest, TheCompanyLoaderFillsByClassAndAddress) {
    struct Case {
        const char* name;
        const char* update;  // applied to company 1 before loading
        const char *cpf, *ie, *cnpj, *classe, *cep, *cidade, *cMun, *uf;
    } cases[] = {
        {"company", "", "", "110.042.490.114", "11.222.333/0001-81", "J", "01001-000", "SAO PAULO", "3550308",
         "SP"},
        {"person", "UPDATE SIS_RS_EMPRESA SET CLASSE = 'F', CPF = '987.654.321-00'", "987.654.321-00",
         "LOGIN-IE", "LOGIN-CNPJ", "F", "01001-000", "SAO PAULO", "3550308", "SP"},
        {"no class", "UPDATE SIS_RS_EMPRESA SET CLASSE = NULL", "", "LOGIN-IE", "LOGIN-CNPJ", "0",
         "01001-000", "SAO PAULO", "3550308", "SP"},
        {"company without IE", "UPDATE SIS_RS_EMPRESA SET IE = NULL", "", "", "11.222.333/0001-81", "J",
         "01001-000", "SAO PAULO", "3550308", "SP"},
        {"unknown postal code", "UPDATE SIS_RS_EMPRESA SET IDcep = 99", "", "110.042.490.114",
         "11.222.333/0001-81", "J", "", "", "", ""},
        {"neighbourhood without city", "UPDATE SIS_RS_EMPRESA SET IDcep = 2", "", "110.042.490.114",
         "11.222.333/0001-81", "J", "01310-100", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::resetGeneratorFixture();
        if (*c.update) exec(kVeldrano, QString::fromLatin1(c.update));
        EntityLabels e;
        e.LBLIE = QStringLiteral("LOGIN-IE");
        e.LBLCNPJ = QStringLiteral("LOGIN-CNPJ");
        e.LBLCIDADE = QStringLiteral("OLD CITY");
        AccountantLabels a;
        a.LBLCONTABILISTA = QStringLiteral("UNTOUCHED");
        QString classe;
        applyPartyRecord(partyRecord(veldrano(), 10, 1), 10, e, a, classe);
        EXPECT_EQ(e.LBLCPF, QString::fromLatin1(c.cpf));
        EXPECT_EQ(e.LBLIE, QString::fromLatin1(c.ie));
        EXPECT_EQ(e.LBLCNPJ, QString::fromLatin1(c.cnpj));
        EXPECT_EQ(classe, QString::fromLatin1(c.classe));
        EXPECT_EQ(e.LBLCEP, QString::fromLatin1(c.cep));
        EXPECT_EQ(e.LBLCIDADE, QString::fromLatin1(c.cidade));
        EXPECT_EQ(e.LBLCMUN, QString::fromLatin1(c.cMun));
        EXPECT_EQ(e.LBLUF, QString::fromLatin1(c.uf));
        EXPECT_EQ(e.LBLNUMERO, QStringLiteral("100"));  // from the party row, whatever its address
        EXPECT_EQ(e.LBLFONE, QStringLiteral("(11) 3000-0000"));
        EXPECT_EQ(e.LBLINSCRMUNICIPAL, QStringLiteral("1234567"));
        EXPECT_EQ(a.LBLCONTABILISTA, QStringLiteral("UNTOUCHED"));
    }
}

TEST_F(GeneratorDataTest, TheAccountantLoaderFillsItsPanelOnlyWithItsFax) {
    EntityLabels e;
    e.LBLFANTASIA = QStringLiteral("UNTOUCHED");
    AccountantLabels a;
    QString classe = QStringLiteral("J");
    const db::RecordSet row = partyRecord(veldrano(), 11, 40);
    ASSERT_EQ(row.size(), 1);
    applyPartyRecord(row, 11, e, a, classe);
    EXPECT_EQ(a.LBLCONTABILISTA, QStringLiteral("ANA CONTADORA"));
    EXPECT_EQ(a.LBLCPF_CONTADOR, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(a.LBLCNPJ_CONTABILIDADE, QStringLiteral("55.666.777/0001-81"));
    EXPECT_EQ(a.LBLCRC, QStringLiteral("1SP123456"));
    EXPECT_EQ(a.LBLCEP_CONTADOR, QStringLiteral("01310-100"));
    EXPECT_EQ(a.LBLBAIRRO_CONTADOR, QStringLiteral("BELA VISTA"));
    EXPECT_EQ(a.LBLcMun_Contador, QString());  // its neighbourhood has no city
    EXPECT_EQ(a.LBLFAXCONTADOR, QStringLiteral("(11) 3222-1001"));
    EXPECT_EQ(e.LBLFANTASIA, QStringLiteral("UNTOUCHED"));
    EXPECT_EQ(classe, QStringLiteral("J"));
    EXPECT_TRUE(partyRecord(veldrano(), 11, 0).empty());
    EXPECT_THROW(partyRecord(veldrano(), 3, 1), std::invalid_argument);
}

// The 0015 panel shows the company's first live registration as substitute taxpayer, as the
// 0015 line prints it; without one it is empty.
TEST_F(GeneratorDataTest, TheCompanyLoaderShowsItsFirstSubstituteRegistration) {
    exec(kVeldrano, QStringLiteral("DELETE FROM sis_rs_empresa_fiscal_st"));
    EntityLabels e;
    AccountantLabels a;
    QString classe;
    applyPartyRecord(partyRecord(veldrano(), 10, 1), 10, e, a, classe);
    EXPECT_EQ(e.LBLUFST, QString());
    EXPECT_EQ(e.LBLIEST, QString());
    exec(kVeldrano, QStringLiteral("INSERT INTO sis_rs_empresa_fiscal_st (cRS, UF_ST, IE_ST, SIT_REG) VALUES "
                                   "(1, 'SP', '111.222', 'E'), (1, 'RJ', '12.345.674', 'E'), "
                                   "(1, 'AC', '9', 'C'), (2, 'AM', '7', 'E')"));
    applyPartyRecord(partyRecord(veldrano(), 10, 1), 10, e, a, classe);
    EXPECT_EQ(e.LBLUFST, QStringLiteral("RJ"));
    EXPECT_EQ(e.LBLIEST, QStringLiteral("12345674"));
    exec(kVeldrano, QStringLiteral("DELETE FROM sis_rs_empresa_fiscal_st"));
}

TEST_F(GeneratorDataTest, ThePeriodBoxKeepsEachPeriodsNumber) {
    exec(kVeldrano,
         QStringLiteral("INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, DT_INI, DT_FIN, SIT_REG) VALUES "
                        "(3, '2611', '2026-11-16', '2026-11-30', 'E'), (4, '2609', NULL, NULL, 'X')"));
    const std::vector<PeriodEntry> entries = periodEntries(veldrano());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].AAMM, QStringLiteral("2610"));
    EXPECT_EQ(entries[1].nAEF, 2);
    EXPECT_EQ(entries[2].nAEF, 3);
    const auto third = periodDates(veldrano(), 3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->DT_INI, QDate(2026, 11, 16));
    EXPECT_FALSE(periodDates(veldrano(), 4));  // not live
    exec(kVeldrano, QStringLiteral("UPDATE fiscal_arqsf_aef SET DT_FIN = NULL WHERE nAEF = 3"));
    EXPECT_THROW(periodDates(veldrano(), 3), std::runtime_error);
}

TEST_F(GeneratorDataTest, OneHolderOfTheGenerationLockAtATime) {
    auto first = GenerationLock::take(staging());
    ASSERT_TRUE(first);
    first.value()->ensureHeld();
    auto second = GenerationLock::take(staging());
    ASSERT_FALSE(second);
    EXPECT_EQ(second.refusal(), generationBusyRefusal());
    EXPECT_EQ(
        second.refusal().message,
        QStringLiteral("OUTRA ESTAÇÃO ESTÁ GERANDO O SPED FISCAL NESTE MOMENTO. AGUARDE O TÉRMINO E TENTE "
                       "NOVAMENTE"));
    first.value().reset();  // released
    auto third = GenerationLock::take(staging());
    EXPECT_TRUE(third);
}

TEST_F(GeneratorDataTest, ALostLockConnectionFailsTheRunInsteadOfGoingOn) {
    auto lock = GenerationLock::take(staging());
    ASSERT_TRUE(lock);
    // Another session ends the holder's connection; the server releases the lock with it.
    db::Connection other(staging());
    const qint64 holder =
        other.query(QStringLiteral("SELECT IS_USED_LOCK(?) AS id"), {lock.value()->name()}).integer(0, "id");
    other.execute(QStringLiteral("KILL CONNECTION %1").arg(holder));
    EXPECT_THROW(lock.value()->ensureHeld(), std::exception);
    // Someone else may take it once the server has ended the killed session, on its own time.
    for (int i = 0; i < 100; ++i) {
        if (other.query(QStringLiteral("SELECT IS_USED_LOCK(?) AS id"), {lock.value()->name()})
                .isNull(0, "id"))
            break;
        QThread::msleep(50);
    }
    EXPECT_TRUE(GenerationLock::take(staging()));
}

TEST_F(GeneratorDataTest, TheTextRunWritesOnlyItsOwnFinishedPreparation) {
    const QString stagingDb = staging().database;
    const Preparation mine = beginPreparation(veldrano(), stagingDb, QStringLiteral("ESTACAO-A"), 2, 7,
                                              QDate(2026, 12, 2), QStringLiteral("10:11:12"));
    // Unfinished: a run that stopped half-way prepared nothing.
    EXPECT_EQ(checkPreparation(veldrano(), stagingDb, mine, 2), foreignPreparationRefusal());
    finishPreparation(veldrano(), stagingDb, mine);
    EXPECT_FALSE(checkPreparation(veldrano(), stagingDb, mine, 2));
    EXPECT_TRUE(checkPreparation(veldrano(), stagingDb, mine, 1));           // another period shown now
    EXPECT_TRUE(checkPreparation(veldrano(), stagingDb, Preparation{}, 2));  // this screen prepared none

    const Preparation theirs = beginPreparation(veldrano(), stagingDb, QStringLiteral("ESTACAO-B"), 2, 8,
                                                QDate(2026, 12, 2), QStringLiteral("10:12:00"));
    finishPreparation(veldrano(), stagingDb, theirs);
    EXPECT_EQ(theirs.generation, mine.generation + 1);
    EXPECT_EQ(checkPreparation(veldrano(), stagingDb, mine, 2), foreignPreparationRefusal());
    EXPECT_FALSE(checkPreparation(veldrano(), stagingDb, theirs, 2));
    // The same workstation preparing again makes its earlier preparation stale too.
    const Preparation again = beginPreparation(veldrano(), stagingDb, QStringLiteral("ESTACAO-B"), 2, 8,
                                               QDate(2026, 12, 2), QStringLiteral("10:13:00"));
    finishPreparation(veldrano(), stagingDb, again);
    EXPECT_TRUE(checkPreparation(veldrano(), stagingDb, theirs, 2));
}

TEST(GenerationRun, StepsShowTheirTextsInTheirOrderAndRunTheirProceduresInOrder) {
    std::vector<QString> calls;
    auto note = [&calls](const char* what) { return [&calls, what](RunContext&) { calls.push_back(what); }; };
    const std::vector<RunStep> steps = {
        {TrapSite{"A", "X-1"},
         QStringLiteral("10% - A"),
         10,
         WaitOrder::ShowThenLoad,
         {{"A1", {}, note("A1")}, {"A2", {}, {}}, {"A3", TrapSite{"A3", "X-13", "A3 "}, note("A3")}}},
        {TrapSite{"B", "X-2"}, QStringLiteral("20% - B"), 20, WaitOrder::ShowThenLoad, {}},
        {std::nullopt, {}, 0, WaitOrder::None, {{"C1", {}, note("C1")}}},
        {TrapSite{"D", "X-4"}, QStringLiteral("30% - D"), 30, WaitOrder::ShowThenLoad, {}},
        {TrapSite{"E", "X-5"},
         QStringLiteral("40% - E"),
         40,
         WaitOrder::RunThenShow,
         {{"E1", {}, note("E1")}, {"E2", {}, note("E2"), [](const GenerationInput&) { return false; }}}},
        {TrapSite{"F", "X-6"}, QStringLiteral("50% - F"), 50, WaitOrder::ShowThenLoad, {}},
    };
    test::testDb();  // the test databases and their configuration files
    db::Connection& c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).connection();
    vel::Run ownRun(sessionBudget(GenerationRunKind::Staging).side, {&c});
    RunContext context(ownRun, GenerationInput{}, c, c);
    WaitWindowState wait{QStringLiteral("HELD"), 5};
    std::vector<std::pair<QString, int>> shown;
    std::vector<std::pair<QString, QString>> guarded;
    int checks = 0;
    RunHooks hooks;
    hooks.showWait = [&](const QString& t, int p) { shown.emplace_back(t, p); };
    hooks.guard = [&](const TrapSite& site, const std::function<void()>& body) {
        guarded.emplace_back(QString::fromLatin1(site.recordedName()), QString::fromLatin1(site.code));
        body();
    };
    hooks.beforeStep = [&] { ++checks; };
    runSteps(steps, context, wait, hooks);

    const std::vector<std::pair<QString, int>> expected = {
        {QStringLiteral("HELD"), 5},
        {QStringLiteral("10% - A"), 10},
        {QStringLiteral("20% - B"), 20},
        {QStringLiteral("40% - E"), 40},  // shown with its own text, after its step; the window is then gone
        {QString(), 0},
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(wait.text, QStringLiteral("50% - F"));  // held for the next showing
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("A1"), QStringLiteral("A3"), QStringLiteral("C1"),
                                           QStringLiteral("E1")}));
    EXPECT_EQ(checks, 6);
    // Each step and each procedure with a site of its own runs under its handler; a procedure without
    // one runs inside its step's, and a step without one under no handler of the run.
    const std::vector<std::pair<QString, QString>> handlers = {
        {QStringLiteral("A"), QStringLiteral("X-1")}, {QStringLiteral("A3 "), QStringLiteral("X-13")},
        {QStringLiteral("B"), QStringLiteral("X-2")}, {QStringLiteral("D"), QStringLiteral("X-4")},
        {QStringLiteral("E"), QStringLiteral("X-5")}, {QStringLiteral("F"), QStringLiteral("X-6")},
    };
    EXPECT_EQ(guarded, handlers);
}

}  // namespace
