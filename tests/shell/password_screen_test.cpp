// The password change through its real screen: its stages, checks, rules and the one transaction.
#include "shell/password_screen.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <initializer_list>

#include "common/db/database.h"
#include "common/password.h"
#include "common/shared_state.h"
#include "shell/login_screen.h"
#include "shell/password_rules.h"
#include "shell/shell_fixture.h"
#include "support/failing_procedure.h"
#include "support/tcp_proxy.h"
#include "support/unreadable_table.h"

using namespace vel;
using namespace vel::test;

namespace {

// Drives the password screen with synthetic keys and clicks, then judges it by its widgets, by the
// messages collected in shown() and by the rows read back through sql. SetUp gives each test the
// account MARIA / SENHA1. The usual path is open(), confirmCurrent() to get past the first panel,
// typeNew() to fill the second, then a click on BTATUALIZAR, with accountIs() telling which
// credentials the database holds. The end of the program reaches a test as a ProgramEnded
// exception, so a save that works is expected to throw.
class PasswordScreenTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        cus = addUser(QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
        setSecurity(QStringLiteral("N"), QStringLiteral("N"));
    }
    // The screen has to be shown before it is returned: in Qt a child of a hidden window reports
    // isVisible() as false, so the checks on which panel is up would fail.
    SIS_FRMATUALIZA_SENHA* open() {
        auto* s = new SIS_FRMATUALIZA_SENHA;
        s->show();
        return s;
    }
    // Types after whatever the boxes already hold and clears nothing. An empty user therefore
    // keeps the name typed earlier, and a second call with a name on the same screen would give
    // MARIAMARIA unless the box was emptied first.
    void confirmCurrent(SIS_FRMATUALIZA_SENHA* s, const QString& user, const QString& password) {
        QTest::keyClicks(s->TXTUSUARIO, user);
        QTest::keyClicks(s->TXTSENHA, password);
        QTest::mouseClick(s->BtOK, Qt::LeftButton);
    }
    // Empties the three boxes first, because the name box arrives filled with the current login
    // and a refused entry leaves its text behind. Real key clicks are used so that the text passes
    // through the boxes' key handling. An empty argument leaves its box empty.
    void typeNew(SIS_FRMATUALIZA_SENHA* s, const QString& name, const QString& password,
                 const QString& confirm) {
        s->TXTUSUARIO_NOVO->clear();
        s->TXTSENHA_NOVA->clear();
        s->TXTCONFIRMA->clear();
        QTest::keyClicks(s->TXTUSUARIO_NOVO, name);
        QTest::keyClicks(s->TXTSENHA_NOVA, password);
        QTest::keyClicks(s->TXTCONFIRMA, confirm);
    }
    // True only if the user has exactly one live account row and it carries this login and
    // password. Retired rows, with another SIT_REG, are not counted. The password is checked
    // through verifyLoginPassword, not by comparing the column's text. Pass both values in upper
    // case, the form in which the screen's boxes hold what is typed.
    bool accountIs(const QString& login, const QString& password) {
        db::RecordSet rs = sql.rows(
            QStringLiteral("SELECT USUARIO, ACESSO FROM SISINI_ACESSO WHERE CUS = ? AND SIT_REG = 'E'"),
            {cus});
        // The size test comes first so that with no live row the && stops before row 0 is read.
        return rs.size() == 1 && rs.text(0, "USUARIO") == login &&
               verifyLoginPassword(password, rs.text(0, "ACESSO"));
    }
    // Key of the user made in SetUp; it ties the account row, the user row and the screen's LBLCUS
    // together.
    qint64 cus = 0;
};

TEST_F(PasswordScreenTest, OpensOnTheCurrentCredentials) {
    // Has to be set before open(): the screen takes it over while opening, and the same text is
    // then expected in ENTR_FORM and LBLSEL.
    state().OUTRO_FORM = QStringLiteral("ATUALIZAR SENHA");
    SIS_FRMATUALIZA_SENHA* s = open();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("CADASTRO DE SENHA -VELDRANO 18"));
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NAO"));
    EXPECT_EQ(state().ENTR_FORM, QStringLiteral("ATUALIZAR SENHA"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("CADASTRO SENHA"));
    EXPECT_EQ(s->LBLCFS, QStringLiteral("482"));
    EXPECT_EQ(s->LBLPRC, QStringLiteral("4820"));
    EXPECT_EQ(s->LBLPSE, QStringLiteral("2033"));
    EXPECT_EQ(s->LBLSEL, QStringLiteral("ATUALIZAR SENHA"));
    EXPECT_TRUE(s->FRASENHATUAL->isVisible());
    EXPECT_FALSE(s->FRASENHA->isVisible());
    EXPECT_EQ(
        s->LBLAJUDA_SHOWN->text(),
        QStringLiteral("INFORME A SENHA ATUAL PARA DAR INICIO A ATUALIZAÇÃO DE SUA SENHA JUNTO AO SISTEMA"));
    // The new login name takes at most the 20 characters of its column.
    s->TXTUSUARIO_NOVO->insert(QString(25, QLatin1Char('A')));
    // insert() puts the text in without any key event, so the cut from 25 to 20 characters does
    // not depend on the key handling.
    EXPECT_EQ(s->TXTUSUARIO_NOVO->text(), QString(20, QLatin1Char('A')));
}

TEST_F(PasswordScreenTest, CurrentCredentials) {
    SIS_FRMATUALIZA_SENHA* s = open();
    // Three clicks without a reset between them, so the messages pile up: no name, then a name
    // without password, then a wrong password. Comparing the whole list proves both the order and
    // that each click stops at its first refusal.
    QTest::mouseClick(s->BtOK, Qt::LeftButton);
    QTest::keyClicks(s->TXTUSUARIO, QStringLiteral("maria"));
    QTest::mouseClick(s->BtOK, Qt::LeftButton);
    confirmCurrent(s, {}, QStringLiteral("errada"));
    EXPECT_EQ(shown().messageTexts(),
              (QStringList{
                  QStringLiteral("POR FAVOR INFORME O USUARIO DE ACESSO AO SISTEMA VELDRANO"),
                  QStringLiteral("POR FAVOR INFORME A SENHA DE ACESSO AO SISTEMA VELDRANO"),
                  QStringLiteral("ACESSO NEGADO!!!!!!. CERTIFIQUE SE COM O SUPERVISOR O SEU ACESSO.  !")}));
    // The refusal empties the password box but keeps the name. The later attempt relies on this,
    // as it types only a password.
    EXPECT_EQ(s->TXTSENHA->text(), QString());
    EXPECT_EQ(s->LBLCUS, QStringLiteral("0"));
    EXPECT_TRUE(s->FRASENHATUAL->isVisible());

    // The check is of name and password alone: no module permission is asked.
    sql(QStringLiteral("UPDATE SISINI_ACESSO SET P_SPED = 'N'"));
    shown().reset();
    // Lower case is accepted because the box turns it into SENHA1 while it is typed.
    confirmCurrent(s, {}, QStringLiteral("senha1"));
    EXPECT_TRUE(shown().messages.empty());
    EXPECT_EQ(s->LBLCUS, QString::number(cus));
    EXPECT_EQ(state().CUS_LOGADO, cus);
    EXPECT_EQ(s->LBLNOME_USUARIO->text(), QStringLiteral("USUARIO DE TESTE"));
    EXPECT_EQ(s->TXTUSUARIO_NOVO->text(), QStringLiteral("MARIA"));
    EXPECT_FALSE(s->FRASENHATUAL->isVisible());
    EXPECT_TRUE(s->FRASENHA->isVisible());
    EXPECT_EQ(s->focusWidget(), s->TXTSENHA_NOVA);
}

// The server stopped while the screen is open: the check of the current credentials says the
// connection did not open, records no error and leaves the program running; back, it passes.
TEST_F(PasswordScreenTest, AServerStoppedUnderTheScreenGivesTheConnectionMessage) {
    ServerOutage server;
    // Starts the error log empty, so that the count of 0 at the end speaks for this test alone.
    sqlDoc(QStringLiteral("DELETE FROM VELDRANO_ERRO"));
    SIS_FRMATUALIZA_SENHA* s = open();
    // Proves that the connection opens while the server is up; without this, the message expected
    // below could come from a setup that never worked.
    ASSERT_TRUE(db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO")).isOpen());
    server.stop();
    EXPECT_NO_THROW(confirmCurrent(s, QStringLiteral("MARIA"), QStringLiteral("SENHA1")));
    EXPECT_EQ(shown().messageTexts(),
              QStringList{QStringLiteral("A Conexao Com o Banco de dados MYSQL , não foi aberta,INFORME AO "
                                         "SUPERVISOR DO SISTEMA VELDRANO 18")});
    EXPECT_TRUE(s->TXTSENHA->text().isEmpty());
    EXPECT_EQ(s->LBLCUS, QStringLiteral("0"));

    server.start();
    shown().reset();
    // Only the password is typed again: the failed attempt emptied that box, and the name must
    // still be there for the check to pass.
    QTest::keyClicks(s->TXTSENHA, QStringLiteral("SENHA1"));
    EXPECT_NO_THROW(QTest::mouseClick(s->BtOK, Qt::LeftButton));
    EXPECT_TRUE(shown().messages.empty()) << qPrintable(shown().messageTexts().join(QLatin1Char('\n')));
    EXPECT_EQ(s->LBLCUS, QString::number(cus));
    EXPECT_EQ(sqlDoc.number(QStringLiteral("SELECT COUNT(*) FROM VELDRANO_ERRO")), 0);
}

TEST_F(PasswordScreenTest, RefusalsOfTheNewEntries) {
    const QString attention = QStringLiteral("ATENÇÂO");
    // Each entry is chosen to fail one rule. ABC is a password that RulesThatAccept takes, so MA
    // with ABC fails on the name alone, and AB is one character short of it. The first three
    // refusals carry a title and the exclamation icon, the last four have neither.
    struct Case {
        QString name, password, confirm, message, title;
    } cases[] = {
        {QStringLiteral("MARIA"), {}, {}, QStringLiteral("FAVOR INFORMAR A SENHA !"), attention},
        {QStringLiteral("MARIA"),
         QStringLiteral("ABC"),
         {},
         QStringLiteral("FAVOR CONFIRMAR A SENHA !"),
         attention},
        {QStringLiteral("MARIA"), QStringLiteral("ABC"), QStringLiteral("ABD"),
         QStringLiteral("A SENHA DIGITADA NAO CONFERE !"), attention},
        {QStringLiteral("MA"),
         QStringLiteral("ABC"),
         QStringLiteral("ABC"),
         QStringLiteral("USUARIO INVALIDO"),
         {}},
        {QStringLiteral("MARIA"),
         QStringLiteral("AB"),
         QStringLiteral("AB"),
         QStringLiteral("SENHA INVALIDA"),
         {}},
        {QStringLiteral("MARIA"),
         QStringLiteral("SENHA1"),
         QStringLiteral("SENHA1"),
         QStringLiteral("ESTA SENHA NÃO E PERMITIDA ,UTILIZE OUTRA SENHA"),
         {}},
        {QStringLiteral("MARIA"),
         QStringLiteral("1234"),
         QStringLiteral("1234"),
         QStringLiteral(
             "NIVEL DE SEGURANÇA DA SENHA É MUITO BAIXA ,REDEFINA A SENHA ,PROCURE COMBINAR LETRAS COM "
             "NUMEROS"),
         {}},
    };
    // One screen serves all the cases, which works because a refusal leaves the second panel open
    // for another try.
    SIS_FRMATUALIZA_SENHA* s = open();
    confirmCurrent(s, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        shown().reset();
        typeNew(s, c.name, c.password, c.confirm);
        QTest::mouseClick(s->BTATUALIZAR, Qt::LeftButton);
        // An ASSERT, because the lines below read messages[0], which does not exist if nothing was
        // shown.
        ASSERT_EQ(shown().messages.size(), 1u);
        EXPECT_EQ(shown().messages[0].text, c.message);
        EXPECT_EQ(shown().messages[0].title, c.title);
        EXPECT_EQ(shown().messages[0].icon, c.title.isEmpty() ? Icon::None : Icon::Exclamation);
        EXPECT_TRUE(s->FRASENHA->isVisible());
        EXPECT_EQ(s->TXTSENHA_NOVA->text(), c.password);
        EXPECT_TRUE(accountIs(QStringLiteral("MARIA"), QStringLiteral("SENHA1")));
    }
}

// Calls the rule function directly, where false means accepted. The pairs sit just beyond the
// refusals: 12345 passes where 1234 does not, and the unchanged SENHA1 passes once the name
// becomes MARIA2, though MARIA with SENHA1 is refused.
TEST_F(PasswordScreenTest, RulesThatAccept) {
    struct Case {
        const char* name;
        const char* password;
    } cases[] = {{"MARIA", "ABC"}, {"MARIA", "12345"}, {"MARIA2", "SENHA1"}, {"MARIA", "SENHA2"}};
    const db::Handle veldrano = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_FALSE(VALIDAR_NOVA_SENHA(veldrano.connection(), 2033, QString::fromLatin1(c.password),
                                        QString::fromLatin1(c.name), cus, 3));
    }
    EXPECT_TRUE(shown().messages.empty());
}

TEST_F(PasswordScreenTest, KeysFollowTheLoginsRules) {
    SIS_FRMATUALIZA_SENHA* s = open();
    // QTest delivers keys straight to the given widget, so the boxes of the second panel can be
    // tested while it is still hidden.
    QTest::keyClicks(s->TXTUSUARIO, QStringLiteral("ma.ri,a"));
    QTest::keyClicks(s->TXTSENHA, QStringLiteral("se.n,ha1"));
    QTest::keyClicks(s->TXTUSUARIO_NOVO, QStringLiteral("no.v,o"));
    QTest::keyClicks(s->TXTSENHA_NOVA, QStringLiteral("a.b,c"));
    QTest::keyClicks(s->TXTCONFIRMA, QStringLiteral("d.e,f"));
    // The name boxes drop the point but keep the comma, so ma.ri,a becomes MARI,A; the password
    // boxes drop both, so a.b,c becomes ABC.
    EXPECT_EQ(s->TXTUSUARIO->text(), QStringLiteral("MARI,A"));
    EXPECT_EQ(s->TXTSENHA->text(), QStringLiteral("SENHA1"));
    EXPECT_EQ(s->TXTUSUARIO_NOVO->text(), QStringLiteral("NOV,O"));
    EXPECT_EQ(s->TXTSENHA_NOVA->text(), QStringLiteral("ABC"));
    EXPECT_EQ(s->TXTCONFIRMA->text(), QStringLiteral("DEF"));
}

TEST_F(PasswordScreenTest, ASuccessfulChangeEndsAndTheNewCredentialsLogIn) {
    // A starting value that differs from the 856 expected at the end, so that the later check can
    // only pass if the save wrote the user row.
    sql(QStringLiteral("UPDATE SIS_SRS_USUARIO SET SPS = 858 WHERE CUS = ?"), {cus});
    // A retired account of the same user stays retired.
    sql(QStringLiteral("INSERT INTO SISINI_ACESSO (CUS, USUARIO, ACESSO, P_SPED, SIT_REG) VALUES (?, "
                       "'VELHO', NULL, 'S', 'X')"),
        {cus});
    SIS_FRMATUALIZA_SENHA* s = open();
    confirmCurrent(s, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
    typeNew(s, QStringLiteral("mariana"), QStringLiteral("nova9"), {});
    QTest::keyClicks(s->TXTCONFIRMA, QStringLiteral("nova9"));
    // Enter in the confirmation box saves.
    EXPECT_THROW(QTest::keyClick(s->TXTCONFIRMA, Qt::Key_Return), ProgramEnded);
    EXPECT_TRUE(shown().messages.empty()) << qPrintable(shown().messageTexts().join(QLatin1Char('\n')));
    // Also proves that the change rewrote the live row and did not add a second one, since
    // accountIs() accepts only one.
    EXPECT_TRUE(accountIs(QStringLiteral("MARIANA"), QStringLiteral("NOVA9")));
    EXPECT_EQ(
        sql.rows(QStringLiteral("SELECT DT_ATUA FROM SISINI_ACESSO WHERE SIT_REG = 'E'")).text(0, "DT_ATUA"),
        QStringLiteral("2024-05-10"));
    EXPECT_EQ(sql.number(QStringLiteral(
                  "SELECT COUNT(*) AS N FROM SISINI_ACESSO WHERE USUARIO = 'VELHO' AND SIT_REG = 'X'")),
              1);
    EXPECT_EQ(sql.number(QStringLiteral("SELECT SPS AS N FROM SIS_SRS_USUARIO WHERE CUS = ?"), {cus}), 856);

    // The user starts the program again and logs in with the new name and password.
    shown().reset();
    ABERTURA_SENHA* login = newLogin();
    typeLogin(login, QStringLiteral("mariana"), QStringLiteral("nova9"));
    clickOk(login);
    EXPECT_TRUE(shown().messages.empty()) << qPrintable(shown().messageTexts().join(QLatin1Char('\n')));
    EXPECT_EQ(shown().modalScreens, QStringList{QStringLiteral("ABERTURA")});
}

TEST_F(PasswordScreenTest, TheUserRowsStatusChangesOnlyOnALiveRow) {
    // The same 858 as in the successful change, but on a row marked X. The account itself is still
    // live, so the credentials pass and the save ends the program as usual, yet 858 must stay.
    sql(QStringLiteral("UPDATE SIS_SRS_USUARIO SET SPS = 858, SIT_REG = 'X'"));
    SIS_FRMATUALIZA_SENHA* s = open();
    confirmCurrent(s, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
    typeNew(s, QStringLiteral("MARIA"), QStringLiteral("NOVA9"), QStringLiteral("NOVA9"));
    EXPECT_THROW(QTest::mouseClick(s->BTATUALIZAR, Qt::LeftButton), ProgramEnded);
    db::RecordSet user = sql.rows(QStringLiteral("SELECT SPS, SIT_REG FROM SIS_SRS_USUARIO"));
    EXPECT_EQ(user.integer(0, "SPS"), 858);
    EXPECT_EQ(user.text(0, "SIT_REG"), QStringLiteral("X"));
}

TEST_F(PasswordScreenTest, TheTwoWritesAreOneTransaction) {
    SIS_FRMATUALIZA_SENHA* s = open();
    confirmCurrent(s, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
    typeNew(s, QStringLiteral("MARIA"), QStringLiteral("NOVA9"), QStringLiteral("NOVA9"));
    {
        // The table is made unreadable only around the save, after the current credentials have
        // been confirmed, so the failure falls inside the save.
        UnreadableTable unreadable(QStringLiteral("VELDRANO"), QStringLiteral("SIS_SRS_USUARIO"));
        try {
            QTest::mouseClick(s->BTATUALIZAR, Qt::LeftButton);
            ADD_FAILURE() << "the program should have ended";
        } catch (const ProgramEnded&) {
        }
    }
    // The new password must not survive when the write to the user row fails; otherwise the
    // account would be changed without its user row.
    EXPECT_TRUE(accountIs(QStringLiteral("MARIA"), QStringLiteral("SENHA1")));
    // The code is the one that GRAVAR_SIS_SRS_USUARIO records, which shows that this write was the
    // one that failed. The record must remain although the save was undone.
    EXPECT_EQ(sqlDoc.number(QStringLiteral(
                  "SELECT COUNT(*) AS N FROM VELDRANO_ERRO WHERE COD_ERRO = 'S-0482-00016' AND PSE = 2033")),
              1);
}

TEST_F(PasswordScreenTest, EveryWayOutEnds) {
    // The same screen is used for all four exits: the exception only unwinds to the test, and the
    // screen object stays usable for the next one.
    SIS_FRMATUALIZA_SENHA* s = open();
    EXPECT_THROW(QTest::mouseClick(s->BtSair, Qt::LeftButton), ProgramEnded);
    EXPECT_THROW(QTest::mouseClick(s->BTCANCEL, Qt::LeftButton), ProgramEnded);
    confirmCurrent(s, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
    typeNew(s, QStringLiteral("MARIA"), QStringLiteral("NOVA9"), QStringLiteral("NOVA9"));
    // Leaves with a complete and valid change typed in, so the final account check shows that
    // cancelling saves nothing.
    EXPECT_THROW(QTest::mouseClick(s->BTCANCELAR, Qt::LeftButton), ProgramEnded);
    EXPECT_THROW(s->close(), ProgramEnded);
    EXPECT_TRUE(accountIs(QStringLiteral("MARIA"), QStringLiteral("SENHA1")));
}

// Esc is no way out: on the screen and in its boxes the key does nothing, and what was typed stays.
TEST_F(PasswordScreenTest, EscDoesNothing) {
    SIS_FRMATUALIZA_SENHA* s = open();
    QTest::keyClicks(s->TXTUSUARIO, QStringLiteral("MARIA"));
    for (QWidget* w : std::initializer_list<QWidget*>{s, s->TXTUSUARIO, s->TXTSENHA, s->BtSair})
        EXPECT_NO_THROW(QTest::keyClick(w, Qt::Key_Escape)) << qPrintable(w->objectName());
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->TXTUSUARIO->text(), QStringLiteral("MARIA"));
    // Needed because confirmCurrent() adds to the text that Esc left in the box.
    s->TXTUSUARIO->clear();
    confirmCurrent(s, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
    EXPECT_NO_THROW(QTest::keyClick(s->TXTSENHA_NOVA, Qt::Key_Escape));
    EXPECT_TRUE(s->isVisible());
    EXPECT_THROW(QTest::mouseClick(s->BtSair, Qt::LeftButton), ProgramEnded);
}

// Every trapped procedure, made to fail, is recorded under its own code and name.
TEST_F(PasswordScreenTest, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    using Act = std::function<void(SIS_FRMATUALIZA_SENHA*)>;
    // Does nothing, since the procedures listed with it already run while open() makes and shows
    // the screen.
    const Act opening = [](SIS_FRMATUALIZA_SENHA*) {};
    // Takes a pointer to member because the table is built before any screen exists; the button is
    // looked up on the screen that each case opens.
    const auto click = [](QPushButton* SIS_FRMATUALIZA_SENHA::*b) {
        return [b](SIS_FRMATUALIZA_SENHA* s) { QTest::mouseClick(s->*b, Qt::LeftButton); };
    };
    const auto enter = [](QLineEdit* SIS_FRMATUALIZA_SENHA::*box) {
        return [box](SIS_FRMATUALIZA_SENHA* s) { QTest::keyClick(s->*box, Qt::Key_Return); };
    };
    // Goes through the whole change, because the procedures paired with it are reached only once
    // valid new credentials are being saved.
    const Act change = [this](SIS_FRMATUALIZA_SENHA* s) {
        confirmCurrent(s, QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
        typeNew(s, QStringLiteral("MARIA"), QStringLiteral("NOVA9"), QStringLiteral("NOVA9"));
        QTest::mouseClick(s->BTATUALIZAR, Qt::LeftButton);
    };
    // Each row names the procedure made to fail, then the code and name its record must carry.
    // BtOK_Click and BTCANCEL_Click share S-0482-00014, so there only the name tells them apart.
    const std::pair<ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "S-0482-00000", "Form_Load"}, opening},
        {{"IDENTIFICAR_FORMULARIO", "S-0482-00001", "IDENTIFICAR_FORMULARIO"}, opening},
        {{"INICIAR_TELA", "S-0482-00004", "INICIAR_TELA"}, opening},
        {{"MOSTRAR_OBJETOS", "S-0482-00005", "MOSTRAR_OBJETOS"}, opening},
        {{"LIMPAR_CAMPOS", "S-0482-00006", "LIMPAR_CAMPOS"}, opening},
        {{"TXTCONFIRMA_KeyPress", "S-0482-00007", "TXTCONFIRMA_KeyPress"},
         enter(&SIS_FRMATUALIZA_SENHA::TXTCONFIRMA)},
        {{"TXTSENHA_KeyPress", "S-0482-00008", "TXTSENHA_KeyPress"}, enter(&SIS_FRMATUALIZA_SENHA::TXTSENHA)},
        {{"TXTSENHA_NOVA_KeyPress", "S-0482-00009", "TXTSENHA_NOVA_KeyPress"},
         enter(&SIS_FRMATUALIZA_SENHA::TXTSENHA_NOVA)},
        {{"TXTUSUARIO_KeyPress", "S-0482-00010", "TXTUSUARIO_KeyPress"},
         enter(&SIS_FRMATUALIZA_SENHA::TXTUSUARIO)},
        {{"TXTUSUARIO_NOVO_KeyPress", "S-0482-00011", "TXTUSUARIO_NOVO_KeyPress"},
         enter(&SIS_FRMATUALIZA_SENHA::TXTUSUARIO_NOVO)},
        {{"GRAVAR_SISINI_ACESSO", "S-0482-00012", "GRAVAR_SISINI_ACESSO"}, change},
        {{"BTATUALIZAR_Click", "S-0482-00013", "BTATUALIZAR_Click"},
         click(&SIS_FRMATUALIZA_SENHA::BTATUALIZAR)},
        {{"BtOK_Click", "S-0482-00014", "BtOK_Click"}, click(&SIS_FRMATUALIZA_SENHA::BtOK)},
        {{"BTCANCEL_Click", "S-0482-00014", "BTCANCEL_Click"}, click(&SIS_FRMATUALIZA_SENHA::BTCANCEL)},
        {{"CONSISTE", "S-0482-00015", "CONSISTE"}, change},
        {{"GRAVAR_SIS_SRS_USUARIO", "S-0482-00016", "GRAVAR_SIS_SRS_USUARIO"}, change},
        {{"ATUALIZAR_STATUS_VELDRANO", "S-0482-00017", "ATUALIZAR_STATUS_VELDRANO"}, change},
        {{"BTCANCELAR_Click", "S-0482-00100", "BTCANCELAR_Click"}, click(&SIS_FRMATUALIZA_SENHA::BTCANCELAR)},
        {{"BtSair_Click", "S-0482-00102", "BtSair_Click"}, click(&SIS_FRMATUALIZA_SENHA::BtSair)},
    };
    for (const auto& [expected, act] : cases) {
        // open() is called inside the lambda so that failures during opening, such as that of
        // Form_Load, also happen under expectRecorded(). Each case gets a new screen.
        expectRecorded(expected, [&] { act(open()); });
        // A failed write leaves the account as it was.
        EXPECT_TRUE(accountIs(QStringLiteral("MARIA"), QStringLiteral("SENHA1"))) << expected.procedure;
    }
}

}  // namespace
