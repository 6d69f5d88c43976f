/*
 * Puts the shared state, the clock and the logical databases into one known starting point and
 * offers small helpers for driving a screen. resetGeneratorFixture() first calls
 * setGeneratorLogin(), then empties or deletes its tables' rows before inserting new ones, so it
 * can run again within one test. The rows refer to each other by fixed keys, so a key changed in
 * one insert must be changed in those that name it. The statement helpers go through testDb(),
 * while choose() and click() act on child widgets found by object name.
 */
#include "generator_fixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "common/shared_state.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

namespace vel::test {

namespace {

// Logical names handed to testDb(); the server's own database names may differ.
const QString kVeldrano = QStringLiteral("VELDRANO");
const QString kConfvel = QStringLiteral("CONFVEL");
const QString kDoc = QStringLiteral("VELDRANO_DOC");

}  // namespace

void exec(const QString& logical, const QString& statement) {
    testDb().exec(logical, statement);
}

db::RecordSet select(const QString& logical, const QString& statement) {
    return testDb().query(logical, statement);
}

// The statement must name its count N, as in SELECT COUNT(*) AS N, because the value is read from
// that column of the first row.
qint64 countRows(const QString& logical, const QString& statement) {
    return testDb().query(logical, statement).integer(0, QStringLiteral("N"));
}

// Reads the code and procedure from the shared state at the time of the call, so call it before
// clearing ERRO_CODIGO or ERRO_ROTINA.
void expectErrorMessages(const std::vector<ShownMessage>& shown) {
    // Fatal, because the lines below index both messages.
    ASSERT_EQ(shown.size(), 2u);
    // With code Y-0580-00047 and procedure GERAR_ARQUIVOTXT the tail is " CODIGO Y-0580-00047
    // -GERAR_ARQUIVOTXT". A trailing space in a stored procedure name is part of the match.
    const QString tail = QStringLiteral(" CODIGO %1 -%2").arg(state().ERRO_CODIGO, state().ERRO_ROTINA);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("ERRO DE SISTEMA ATENÇÃO !! ANOTE O ERRO -NR >> ")))
        << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(tail)) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[1].text.contains(tail)) << shown[1].text.toStdString();
    for (const auto& m : shown) EXPECT_EQ(m.icon, Icon::Critical);
}

void setGeneratorLogin(const QString& userCode, const QString& userName, const QString& computer) {
    interaction().reset();
    // Must come before the login fields are filled: it replaces the whole state, including any
    // error code or login a previous test left.
    state() = SharedState{};
    LoginContext& login = state().mainWindow;
    login.LBLCUS = userCode;
    login.LBLUSUARIO = userName;
    login.LBLcRSS = QStringLiteral("1");
    login.LBLEMPRESA = QStringLiteral("COMERCIAL VELDRA DEMONSTRACAO LTDA");
    login.LBLCNPJ = QStringLiteral("11.222.333/0001-81");
    login.LBLIE = QStringLiteral("110.042.490.114");
    login.LBLCODEMPRESA = QStringLiteral("1");
    login.LBLCOMPUTADOR = computer;
    // The same day is given three times, as day/month/year text, as SQL text and in the clock
    // below; change them together.
    state().DATA_SISTEMA = QStringLiteral("02/12/2026");
    state().DATA_SISTEMA_SQL = QStringLiteral("2026-12-02");
    // The time stands still until a test sets another clock, so times written by a run can be
    // compared exactly, such as 10:11:12 in a header row.
    setClock([] { return QDateTime(QDate(2026, 12, 2), QTime(10, 11, 12)); });
}

// The text must equal an entry exactly. With duplicate entries the first match is taken, so a test
// that wants a later one has to set the index itself. A failed assertion returns from this helper
// only; the caller goes on.
void choose(QWidget& screen, const char* box, const QString& text) {
    auto* c = screen.findChild<QComboBox*>(QString::fromLatin1(box));
    ASSERT_NE(c, nullptr) << box;
    const int i = c->findText(text, Qt::MatchExactly);
    ASSERT_GE(i, 0) << text.toStdString();
    c->setCurrentIndex(i);
    // Qt emits activated only for a user's choice, not for setCurrentIndex(), so it is emitted by
    // hand. This also fires when the entry was already the current one.
    emit c->activated(i);
}

void click(QWidget& screen, const char* button) {
    auto* b = screen.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    // A widget counts as visible only when its parents are shown too, so the screen must be shown
    // before this is called.
    ASSERT_TRUE(b->isVisible()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

void resetGeneratorFixture() {
    setGeneratorLogin(QStringLiteral("7"), QStringLiteral("MARIA FISCAL"), QStringLiteral("ESTACAO-A"));

    TestDatabases& t = testDb();
    t.truncate(kVeldrano, {QStringLiteral("fiscal_sped"), QStringLiteral("fiscal_sped_geracao"),
                           QStringLiteral("fiscal_sped_e110"), QStringLiteral("fiscal_arqsf_aef"),
                           QStringLiteral("SIS_RS_EMPRESA"), QStringLiteral("SIS_RS_CONTABILIDADE"),
                           QStringLiteral("ZTR_CEP"), QStringLiteral("ZTR_BAIRRO"),
                           QStringLiteral("ZTR_CIDADE"), QStringLiteral("ZTR_UF")});
    exec(kVeldrano,
         QStringLiteral("INSERT INTO ZTR_UF (cUF, UF, ESTADO, cPAIS) VALUES (35, 'SP', 'SAO PAULO', 1058)"));
    exec(kVeldrano,
         QStringLiteral("INSERT INTO ZTR_CIDADE (cMun, CIDADE, cUF) VALUES (3550308, 'SAO PAULO', 35)"));
    // District 11 has no city, so the chain from postal code to district, city and state stops
    // there for address 2; address 1 runs through to SAO PAULO.
    exec(kVeldrano,
         QStringLiteral("INSERT INTO ZTR_BAIRRO (cBAIRRO, BAIRRO, cMun) VALUES (10, 'CENTRO', 3550308), "
                        "(11, 'BELA VISTA', NULL)"));
    exec(kVeldrano,
         QStringLiteral("INSERT INTO ZTR_CEP (IDcep, CEP, ENDERECO, cBAIRRO) VALUES "
                        "(1, '01001-000', 'RUA DAS PALMEIRAS', 10), (2, '01310-100', 'AV PAULISTA', 11)"));
    exec(kVeldrano,
         QStringLiteral(
             "INSERT INTO SIS_RS_EMPRESA (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, FANTASIA, CNPJ, IE, CPF, CCM, "
             "SUFRAMA, NUMERO, COMPLEMENTO, IDcep, CLASSE, TELEFONE, FAX, EMAIL) VALUES "
             "(1, 10, 3, 'COMERCIAL VELDRA DEMONSTRACAO LTDA', 'VELDRA DEMO', '11.222.333/0001-81', "
             "'110.042.490.114', NULL, '1234567', NULL, '100', 'SALA 2', 1, 'J', '(11) 3000-0000', NULL, "
             "'fiscal@veldra-demo.example')"));
    // Key 40 is what cContab names in CONFVEL_FISCAL below.
    exec(kVeldrano,
         QStringLiteral(
             "INSERT INTO SIS_RS_CONTABILIDADE (CRS, IDtRS, IDcRS, RAZAO_SOCIAL, NOME_CONTADOR, CPF, CNPJ, "
             "CRC, NUMERO, COMPLEMENTO, IDcep, TELEFONE, FAX, EMAIL) VALUES "
             "(40, 11, 3, 'ESCRITORIO CONTABIL ALFA LTDA', 'ANA CONTADORA', '123.456.789-09', "
             "'55.666.777/0001-81', '1SP123456', '2000', NULL, 2, '(11) 3222-1000', '(11) 3222-1001', "
             "'ana@contabil.example')"));
    exec(kVeldrano,
         QStringLiteral(
             "INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, DT_INI, DT_FIN, SPS) VALUES "
             "(1, '2610', '2026-10-01', '2026-10-31', 999), (2, '2611', '2026-11-01', '2026-11-30', 806)"));
    t.truncate(kVeldrano, {QStringLiteral("fiscal_arqsf_arqestqescr")});
    // nAEF ties each table to its period: 2 is 2611 and 1 is 2610. The row marked Z must not be
    // offered, which leaves estq_2611 as the only choice for 2611.
    exec(kVeldrano,
         QStringLiteral("INSERT INTO fiscal_arqsf_arqestqescr (nAEF, NOMETAB_ESTQESCR, SIT_REG) VALUES "
                        "(2, 'estq_2611', 'E'), (1, 'estq_2610', 'E'), (2, 'estq_velho', 'Z')"));
    // The listed stock table of 2611 that the menu generator copies into K200.
    exec(kVeldrano, QStringLiteral("DROP TABLE IF EXISTS estq_2611"));
    // Dropped and created anew rather than emptied, because a test may have removed columns from
    // it.
    exec(kVeldrano,
         QStringLiteral("CREATE TABLE estq_2611 (id INT AUTO_INCREMENT PRIMARY KEY, DT_EST VARCHAR(10), "
                        "COD_ITEM VARCHAR(60), QTD DECIMAL(19,4), IND_EST VARCHAR(1), COD_PART VARCHAR(60), "
                        "SIT_REG CHAR(1))"));
    exec(kVeldrano,
         QStringLiteral("INSERT INTO estq_2611 (DT_EST, COD_ITEM, QTD, IND_EST, COD_PART, SIT_REG) "
                        "VALUES ('30/11/2026', 'CAF-500', 12.5, '0', NULL, 'E')"));
    // Its item's product record, from which the stock's 0200 and 0190 come.
    exec(kVeldrano, QStringLiteral("DELETE FROM SIS_PRODUTO WHERE CODPROD = 9101"));
    // Only the fixture's own keys are deleted here, which leaves other rows of these tables alone
    // and lets the inserts below be repeated.
    exec(kVeldrano, QStringLiteral("DELETE FROM fiscalztr_unidade_tributaria WHERE IduTrib = 91"));
    exec(kVeldrano, QStringLiteral("DELETE FROM fiscalztr_sped_tipoitem WHERE IdTITEN = 91"));
    // CODIGO matches the stock row's COD_ITEM, and the two keys 91 lead to unit UN and item type
    // 00, giving the item's 0200 line its UN and 00.
    exec(kVeldrano,
         QStringLiteral("INSERT INTO SIS_PRODUTO (CODPROD, CODIGO, NOME_PRODUTO, IDuTRIB, IdTITEN) VALUES "
                        "(9101, 'CAF-500', 'CAFE TORRADO 500 G', 91, 91)"));
    exec(kVeldrano,
         QStringLiteral("INSERT INTO fiscalztr_unidade_tributaria (IduTrib, uTRIB, NOME_uTRIBUTARIA) "
                        "VALUES (91, 'UN', 'UNIDADE')"));
    exec(kVeldrano, QStringLiteral("INSERT INTO fiscalztr_sped_tipoitem (IdTITEN, TITEN) VALUES (91, '00')"));

    t.truncate(kConfvel, {QStringLiteral("CONFVEL_FISCAL"), QStringLiteral("confvel_fiscal_sped"),
                          QStringLiteral("confvel_fiscal_escrita_fiscal_modelo"),
                          QStringLiteral("confvel_fiscal_sped_obrigacao")});
    exec(kConfvel,
         QStringLiteral("INSERT INTO confvel_fiscal_sped_obrigacao (cRSS, UF, COD_OR, COD_REC, DIA_VCTO) "
                        "VALUES (1, 'SP', '000', '046-2', 31)"));
    // idFISCAL 1 is repeated in the SPED settings row that follows.
    exec(kConfvel,
         QStringLiteral(
             "INSERT INTO CONFVEL_FISCAL (idFISCAL, cRSS, UF_Orig, cContab) VALUES (1, 1, 'SP', 40)"));
    exec(kConfvel,
         QStringLiteral(
             "INSERT INTO confvel_fiscal_sped (idFISCAL, IND_PERFIL, IND_ATIV) VALUES (1, 'B', 1)"));
    // Model 57 makes the menu generator's block D record steps run. Model 02 is left out, and a
    // test that needs the C300 step adds it.
    exec(kConfvel,
         QStringLiteral("INSERT INTO confvel_fiscal_escrita_fiscal_modelo (cRSS, mDF) VALUES (1, '55'), "
                        "(1, '57')"));

    t.truncate(
        kDoc, {QStringLiteral("veldrano_doc_ast_procedimento"), QStringLiteral("veldrano_doc_pse_processo")});
    exec(kDoc,
         QStringLiteral("INSERT INTO veldrano_doc_ast_procedimento (PRC, CFS, NOME_PROCEDIMENTO) VALUES "
                        "(5800, 580, 'GERENCIADOR SPED FISCAL ICMS/IPI'), "
                        "(5801, 419, 'GERENCIADOR SPED FISCAL ICMS/IPI')"));
    // Tests pick these captions through choose(), so their spelling must stay exact.
    exec(kDoc, QStringLiteral("INSERT INTO veldrano_doc_pse_processo (PSE, SEL, PRC) VALUES "
                              "(4630, 'GERAR SPED FISCAL', 5800), (4601, 'CONSULTAR SPED FISCAL', 5800)"));
}

}  // namespace vel::test
