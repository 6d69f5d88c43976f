// The open-login screen and the ticket it files.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "common/access_log.h"
#include "common/db/database.h"
#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "shell/shell_fixture.h"
#include "support/failing_procedure.h"
#include "system/open_login_screen.h"
#include "system/system_screens.h"
#include "system/ticket_writer.h"

using namespace vel;
using namespace vel::test;

namespace {

class OpenLoginTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        registerSystemScreens(screens());
        sqlDoc(
            QStringLiteral("INSERT INTO veldrano_doc_ast (AST, ASSUNTO) VALUES (1, 'SPED'), (2, 'SISTEMA'), "
                           "(3, 'OUTRO MODULO'), (4, NULL)"));
        sqlDoc(QStringLiteral(
            "INSERT INTO veldrano18_modulo_ast (AST, CMS) VALUES (2, 12), (1, 12), (3, 13), (4, 12)"));
        sqlDoc(
            QStringLiteral("INSERT INTO veldrano_doc_ast_topico (TOP, NOME_TOPICO, AST) VALUES "
                           "(10, 'MODULOS SPED', 1), (20, 'ACESSO AO SISTEMA', 2)"));
        cus = addUser(QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
    }
    // As the login hands over: the labels, then INICIAR_TELA, then the modeless showing.
    SIS_FRMRCFI_LOG* handOver() {
        auto* s = qobject_cast<SIS_FRMRCFI_LOG*>(screens().create(QStringLiteral("SIS_FRMRCFI_LOG")));
        vel::handOver(s)->setHandOverLabel(QStringLiteral("LBLCUS"), QString::number(cus));
        vel::handOver(s)->setHandOverLabel(QStringLiteral("LBLCMS"), QStringLiteral("12"));
        s->INICIAR_TELA();
        s->show();
        return s;
    }
    static void pick(QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    static QStringList items(QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    // Subject, topic, procedure and process of the password screen.
    void chooseProcess(SIS_FRMRCFI_LOG* s) {
        pick(s->CMBDOC_AST, QStringLiteral("SISTEMA"));
        pick(s->CMBDOC_TOPICO, QStringLiteral("ACESSO AO SISTEMA"));
        pick(s->CMBDOC_PROCEDIMENTO, QStringLiteral("CADASTRO DE SENHA"));
        pick(s->CMBPROCESSOS, QStringLiteral("ATUALIZAR SENHA"));
    }
    db::RecordSet tickets() { return sql.rows(QStringLiteral("SELECT * FROM VELDRANO_RCFI ORDER BY RCFI")); }
    int cus = 0;
};

TEST_F(OpenLoginTest, OpensWithTheUsersModuleSubjects) {
    SIS_FRMRCFI_LOG* s = handOver();
    EXPECT_EQ(s->windowTitle(),
              QStringLiteral("RELATORIO COMUNICACAO FUNCIONARIO INTERNO -COM O SISTEMA VELDRANO"));
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NÃO"));
    EXPECT_EQ(s->LBLFORMULARIO, QStringLiteral("RCFI LOG"));
    EXPECT_EQ(s->LBLCFS, QStringLiteral("483"));
    EXPECT_EQ(s->LBLPRC, QStringLiteral("4830"));
    EXPECT_EQ(s->LBLPSE, QStringLiteral("2023"));
    EXPECT_EQ(s->LBLSELECAO_SHOWN->text(), QStringLiteral("LIBERAÇÃO DE LOG ABERTO"));
    EXPECT_EQ(s->LBLSEL_SHOWN->text(), QStringLiteral("LOG ABERTO"));
    EXPECT_EQ(s->LBLAJUDA_SHOWN->text(), QStringLiteral("AJUDA DO LOG -ABERTURA DE RCFI - LOG ABERTO "));
    EXPECT_EQ(s->LBLRCFI_SHOWN->text(), QStringLiteral("NOVO"));
    EXPECT_EQ(items(s->CMBDOC_AST), (QStringList{QStringLiteral("SISTEMA"), QStringLiteral("SPED")}));
    EXPECT_TRUE(s->TABGERAL->isTabVisible(SIS_FRMRCFI_LOG::kTabRcfi));
    EXPECT_FALSE(s->TABGERAL->isTabVisible(SIS_FRMRCFI_LOG::kTabDiagnostico));
    EXPECT_FALSE(s->TABGERAL->isTabVisible(SIS_FRMRCFI_LOG::kTabSolucao));
    EXPECT_TRUE(s->FRAASSUNTO->isVisible());
    EXPECT_FALSE(s->FRATOPICO->isVisible());
    EXPECT_TRUE(s->BtSair->isVisible());
    EXPECT_FALSE(s->BTCONFIRMAR->isVisible());
    EXPECT_FALSE(s->BtCancelar->isVisible());
    EXPECT_TRUE(s->OPTPRI_BAIXA->isChecked());
}

TEST_F(OpenLoginTest, ConfirmingFilesTheTicketAndClosesEveryOpenRowOfTheUser) {
    ABRIR_LOG(cus, 12, computer());
    ABRIR_LOG(cus, 3, QStringLiteral("OUTRO-PC"));
    const int other = addUser(QStringLiteral("JOSE"), QStringLiteral("X12"));
    ABRIR_LOG(other, 12, computer());
    SIS_FRMRCFI_LOG* s = handOver();
    chooseProcess(s);
    EXPECT_EQ(s->LBLPSE, QStringLiteral("2033"));
    EXPECT_EQ(s->LBLTPPAST, QStringLiteral("4820"));
    EXPECT_TRUE(s->TABGERAL->isTabVisible(SIS_FRMRCFI_LOG::kTabDiagnostico));
    EXPECT_EQ(s->TABGERAL->currentIndex(), SIS_FRMRCFI_LOG::kTabDiagnostico);

    QTest::keyClicks(s->TXTDETALHE_ASSUNTO, QStringLiteral("Faltou \"energia\" no 'meio'"));
    EXPECT_TRUE(s->TABGERAL->isTabVisible(SIS_FRMRCFI_LOG::kTabSolucao));
    EXPECT_FALSE(s->BTCONFIRMAR->isVisible());
    s->TABGERAL->setCurrentIndex(SIS_FRMRCFI_LOG::kTabSolucao);
    QTest::mouseClick(s->CHKVER, Qt::LeftButton);
    EXPECT_TRUE(s->BTCONFIRMAR->isVisible());
    // Editing the detail again hides "Confirmar" until the box is clicked again.
    QTest::keyClicks(s->TXTDETALHE_ASSUNTO, QStringLiteral("."));
    EXPECT_FALSE(s->BTCONFIRMAR->isVisible());
    EXPECT_FALSE(s->CHKVER->isChecked());
    QTest::mouseClick(s->CHKVER, Qt::LeftButton);
    s->OPTPRI_ALTA->setChecked(true);

    EXPECT_THROW(QTest::mouseClick(s->BTCONFIRMAR, Qt::LeftButton), ProgramEnded);
    db::RecordSet t = tickets();
    ASSERT_EQ(t.size(), 1);
    const QString number = t.text(0, "RCFI");
    EXPECT_EQ(s->LBLRCFI, number);
    EXPECT_EQ(t.integer(0, "IDtRCFI"), 4);
    EXPECT_EQ(t.integer(0, "CMS"), 12);
    EXPECT_EQ(t.integer(0, "CFS"), 483);
    EXPECT_EQ(t.integer(0, "PSE"), 2033);
    EXPECT_EQ(t.text(0, "PRI"), QStringLiteral("ALTA"));
    EXPECT_EQ(t.text(0, "TITULO_RCFI"), QStringLiteral("LOG ABERTO"));
    EXPECT_EQ(t.text(0, "DETALHE_RCFI"), QStringLiteral("Faltou \"energia\" no 'meio'."));
    EXPECT_EQ(t.integer(0, "CUS"), cus);
    EXPECT_EQ(t.text(0, "DT_EM"), QStringLiteral("2024-05-10"));
    EXPECT_EQ(t.text(0, "HR_EM"), QStringLiteral("10:00:00"));
    EXPECT_EQ(t.integer(0, "SPS"), 970);

    ASSERT_EQ(shown().messages.size(), 1u);
    EXPECT_EQ(
        shown().messages[0].text,
        QStringLiteral(
            "Muito Obrigado Por Utilizar o RCFI , O Seu Registro e Muito Importante para o Aprimoramento "
            "do Sistema,Anote o Seu Protocolo >>> ") +
            number +
            QStringLiteral(
                "- A Sua Solicitação Foi Encaminhada a Equipe de Suporte Técnico VELDRANO,Desejando "
                "Acompanhar o Processo Utilize o Formulario RCFI"));
    EXPECT_EQ(shown().messages[0].title,
              QStringLiteral("CIS< 002 > ATENÇÃO MENSAGEM DE AJUDA DO SISTEMA VELDRANO"));
    EXPECT_EQ(shown().messages[0].icon, Icon::Information);
    EXPECT_EQ(openRows(cus), 0);
    EXPECT_EQ(openRows(other), 1);
}

TEST_F(OpenLoginTest, ChoicesHigherUpResetWhatLiesBelow) {
    SIS_FRMRCFI_LOG* s = handOver();
    chooseProcess(s);
    // A procedure chosen again empties the process code: the ticket then has no process.
    pick(s->CMBDOC_PROCEDIMENTO, QStringLiteral("CADASTRO DE SENHA"));
    EXPECT_EQ(s->LBLPSE, QString());
    EXPECT_TRUE(s->TABGERAL->isTabVisible(SIS_FRMRCFI_LOG::kTabDiagnostico));
    // Another subject hides the diagnosis tab and the lists below.
    pick(s->CMBDOC_AST, QStringLiteral("SPED"));
    EXPECT_FALSE(s->TABGERAL->isTabVisible(SIS_FRMRCFI_LOG::kTabDiagnostico));
    EXPECT_FALSE(s->FRAPROCEDIMENTO->isVisible());
    EXPECT_EQ(items(s->CMBDOC_TOPICO), QStringList{QStringLiteral("MODULOS SPED")});
    // A topic with no procedure: the filler's message and an empty list.
    sqlDoc(QStringLiteral("UPDATE veldrano_doc_ast_procedimento SET TOP = 99 WHERE TOP = 10"));
    pick(s->CMBDOC_TOPICO, QStringLiteral("MODULOS SPED"));
    EXPECT_EQ(
        shown().messageTexts(),
        QStringList{QStringLiteral("NÃO FOI LOCALIZADO NENHUM REGISTRO ,ATRAVES DA BUSCA SELECIONADA")});
    EXPECT_EQ(s->CMBDOC_PROCEDIMENTO->count(), 0);

    // A detail typed then deleted: the ticket's detail and process are Null.
    QTest::keyClicks(s->TXTDETALHE_ASSUNTO, QStringLiteral("x"));
    s->TXTDETALHE_ASSUNTO->clear();
    QTest::mouseClick(s->CHKVER, Qt::LeftButton);
    EXPECT_THROW(QTest::mouseClick(s->BTCONFIRMAR, Qt::LeftButton), ProgramEnded);
    db::RecordSet t = tickets();
    ASSERT_EQ(t.size(), 1);
    EXPECT_TRUE(t.isNull(0, "PSE"));
    EXPECT_TRUE(t.isNull(0, "DETALHE_RCFI"));
    EXPECT_EQ(t.text(0, "PRI"), QStringLiteral("BAIXA"));
}

TEST_F(OpenLoginTest, TheDetailTakesAtMost255Characters) {
    SIS_FRMRCFI_LOG* s = handOver();
    chooseProcess(s);
    s->TXTDETALHE_ASSUNTO->setPlainText(QString(254, QLatin1Char('a')));
    s->TXTDETALHE_ASSUNTO->moveCursor(QTextCursor::End);
    QTest::keyClicks(s->TXTDETALHE_ASSUNTO, QStringLiteral("bcd"));
    EXPECT_EQ(s->TXTDETALHE_ASSUNTO->toPlainText(), QString(254, QLatin1Char('a')) + QLatin1Char('b'));
    // Typed inside the text, the character beyond the limit is the one dropped.
    s->TXTDETALHE_ASSUNTO->moveCursor(QTextCursor::Start);
    QTest::keyClicks(s->TXTDETALHE_ASSUNTO, QStringLiteral("z"));
    EXPECT_EQ(s->TXTDETALHE_ASSUNTO->toPlainText().left(1), QStringLiteral("a"));
    QTest::mouseClick(s->CHKVER, Qt::LeftButton);
    EXPECT_THROW(QTest::mouseClick(s->BTCONFIRMAR, Qt::LeftButton), ProgramEnded);
    EXPECT_EQ(tickets().text(0, "DETALHE_RCFI"), QString(254, QLatin1Char('a')) + QLatin1Char('b'));
}

TEST_F(OpenLoginTest, LeavingEndsWithTheRowsLeftOpen) {
    ABRIR_LOG(cus, 12, computer());
    SIS_FRMRCFI_LOG* s = handOver();
    EXPECT_THROW(QTest::mouseClick(s->BtSair, Qt::LeftButton), ProgramEnded);
    EXPECT_THROW(s->close(), ProgramEnded);
    EXPECT_EQ(tickets().size(), 0);
    EXPECT_EQ(openRows(cus), 1);
}

// An accidental Esc ends no login: on the screen, in its lists and in its detail box the key does
// nothing, and the ticket is filed afterwards as usual.
TEST_F(OpenLoginTest, EscDoesNothing) {
    ABRIR_LOG(cus, 12, computer());
    SIS_FRMRCFI_LOG* s = handOver();
    EXPECT_NO_THROW(QTest::keyClick(s, Qt::Key_Escape));
    chooseProcess(s);
    QTest::keyClicks(s->TXTDETALHE_ASSUNTO, QStringLiteral("TRAVOU"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{s, s->CMBDOC_AST, s->CMBPROCESSOS, s->TXTDETALHE_ASSUNTO, s->BtSair})
        EXPECT_NO_THROW(QTest::keyClick(w, Qt::Key_Escape)) << qPrintable(w->objectName());
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->TXTDETALHE_ASSUNTO->toPlainText(), QStringLiteral("TRAVOU"));
    EXPECT_EQ(tickets().size(), 0);
    EXPECT_EQ(openRows(cus), 1);
    QTest::mouseClick(s->CHKVER, Qt::LeftButton);
    EXPECT_THROW(QTest::mouseClick(s->BTCONFIRMAR, Qt::LeftButton), ProgramEnded);
    EXPECT_EQ(tickets().size(), 1);
    EXPECT_EQ(openRows(cus), 0);
}

TEST_F(OpenLoginTest, TicketWriter) {
    const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    db::Connection& c = veldrano.connection();
    TicketFiling f;
    f.CFS = 224;
    f.PRI = QStringLiteral("MEDIA");
    f.TITULO_RCFI = QStringLiteral("TITULO");
    const qint64 first = fileTicket(c, f);
    f.CUS = 40000;  // a code beyond 16 bits is written whole
    const qint64 second = fileTicket(c, f);
    EXPECT_NE(first, second);
    db::RecordSet t = tickets();
    EXPECT_TRUE(t.isNull(0, "IDtRCFI"));
    EXPECT_TRUE(t.isNull(0, "CUS"));
    EXPECT_TRUE(t.isNull(0, "DT_EM"));
    EXPECT_EQ(t.integer(0, "CFS"), 224);
    EXPECT_EQ(t.integer(1, "CUS"), 40000);

    // The answer is the support level's (access level 5).
    sql(QStringLiteral("UPDATE SISINI_ACESSO SET NA_SHA = 5 WHERE CUS = ?"), {cus});
    TicketAnswer a;
    a.pTecSis = 2;
    a.SOLUCAO = QStringLiteral("AJUSTADO");
    a.SPS = 971;
    EXPECT_FALSE(answerTicket(c, first, a, cus));
    TicketAnswer later;
    later.DT_FIM = QDate(2024, 5, 11);
    EXPECT_FALSE(answerTicket(c, first, later, cus));
    t = tickets();
    EXPECT_EQ(t.integer(0, "pTecSis"), 2);
    EXPECT_EQ(t.integer(0, "SPS"), 971);
    EXPECT_EQ(t.text(0, "SOLUCAO"), QStringLiteral("AJUSTADO"));  // kept by the later answer
    EXPECT_EQ(t.text(0, "DT_FIM"), QStringLiteral("2024-05-11"));
    EXPECT_EQ(t.integer(1, "SPS"), 970);
}

// Every trapped procedure, made to fail, is recorded under its own code and name.
TEST_F(OpenLoginTest, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    using Act = std::function<void(SIS_FRMRCFI_LOG*)>;
    const Act opening = [](SIS_FRMRCFI_LOG*) {};
    const auto upTo = [](int boxes) {
        return [boxes](SIS_FRMRCFI_LOG* s) {
            const std::pair<QComboBox*, const char*> choices[] = {
                {s->CMBDOC_AST, "SISTEMA"},
                {s->CMBDOC_TOPICO, "ACESSO AO SISTEMA"},
                {s->CMBDOC_PROCEDIMENTO, "CADASTRO DE SENHA"},
                {s->CMBPROCESSOS, "ATUALIZAR SENHA"}};
            for (int i = 0; i < boxes; ++i) pick(choices[i].first, QString::fromLatin1(choices[i].second));
        };
    };
    const Act detail = [&](SIS_FRMRCFI_LOG* s) {
        upTo(4)(s);
        QTest::keyClicks(s->TXTDETALHE_ASSUNTO, QStringLiteral("X"));
    };
    const Act confirming = [&](SIS_FRMRCFI_LOG* s) {
        detail(s);
        s->CHKVER->click();
        s->BTCONFIRMAR->click();
    };
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "S-0483-00000", "Form_Load"}, opening},
        {{"IDENTIFICAR_FORMULARIO", "S-0483-00001", "IDENTIFICAR_FORMULARIO"}, opening},
        {{"INICIAR_TELA", "S-0483-00002", "INICIAR_TELA"}, opening},
        {{"LIMPAR_CAMPOS", "S-0483-00003", "LIMPAR_CAMPOS"}, opening},
        {{"CARREGAR_COMBO", "S-0483-00004", "CARREGAR_COMBO"}, opening},
        {{"MOSTRAR_BOTOES", "S-0483-00005", "MOSTRAR_BOTOES"}, opening},
        {{"MOSTRAR_OBJETOS", "S-0483-00006", "MOSTRAR_OBJETOS"}, opening},
        {{"CMBDOC_AST_Click", "S-0483-00007", "CMBDOC_AST_Click"}, upTo(1)},
        {{"CMBDOC_TOPICO_Click", "S-0483-00008", "CMBDOC_TOPICO_Click"}, upTo(2)},
        {{"CMBDOC_PROCEDIMENTO_Click", "S-0483-00009", "CMBDOC_PROCEDIMENTO_Click"}, upTo(3)},
        {{"CMBPROCESSOS_Click", "S-0483-00010", "CMBPROCESSOS_Click"}, upTo(4)},
        {{"TXTDETALHE_ASSUNTO_Change", "S-0483-00011", "TXTDETALHE_ASSUNTO_Change"}, detail},
        {{"CHKVER_Click", "S-0483-00012", "CHKVER_Click"}, confirming},
        {{"BTCONFIRMAR_Click", "S-0483-00013", "BTCONFIRMAR_Click"}, confirming},
        {{"CONSISTE", "S-0483-00014", "CONSISTE"}, confirming},
        {{"GRAVAR_RCFI", "S-0483-00015", "GRAVAR_RCFI"}, confirming},
        {{"BtCancelar_Click", "S-0483-00100", "BtCancelar_Click"},
         [](SIS_FRMRCFI_LOG* s) { s->BtCancelar->click(); }},
        {{"BtSair_Click", "S-0483-00102", "BtSair_Click"}, [](SIS_FRMRCFI_LOG* s) { s->BtSair->click(); }},
    };
    for (const auto& [expected, act] : cases) expectRecorded(expected, [&] { act(handOver()); });
}

}  // namespace
