// The main window, the launcher, the system information and the screens they open.
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "common/shared_state.h"
#include "common/ui/screen_host.h"
#include "shell/forms_launcher.h"
#include "shell/shell_fixture.h"
#include "shell/stand_in_screen.h"
#include "shell/system_info.h"
#include "sped/consult/consultation_profile.h"
#include "sped/consult/consultation_screen.h"
#include "support/failing_procedure.h"

using namespace vel;
using namespace vel::test;

namespace {

// Each test starts with a logged-in user whose id is in cus, but with no window yet: the test body
// calls load() itself. That leaves room to change database rows or shared state first, which
// matters because the window reads them while it is being constructed.
class MainWindowTest : public ShellTest {
  protected:
    // The base SetUp goes first, because the screen registry, the user insert and the shared state
    // used below belong to the environment it prepares.
    void SetUp() override {
        ShellTest::SetUp();
        // The consultation screens the menus and the launcher open, as the program registers them.
        sped::consult::registerConsultScreens(screens());
        // The last argument is the display name; the load test expects to find it again in
        // LBLUSUARIO.
        cus = addUser(QStringLiteral("MARIA"), QStringLiteral("SENHA1"), QStringLiteral("S"),
                      QStringLiteral("MARIA DA SILVA"));
        // This has to be set before load(): the window takes the user of its login context and of
        // its access row from here.
        state().CUS_LOGADO = cus;
    }
    // The constructor does all the loading, so no show() is needed before checking results. If
    // loading ends the program, the exception leaves through this method before the timers are
    // touched.
    ABERTURA* load() {
        auto* w = new ABERTURA;
        w->Timer1->stop();  // the tests run the ticks themselves
        // Stopping a QTimer keeps its interval, so the load test can still read 210 and 60000 from
        // the stopped timers.
        w->TIM_A->stop();
        return w;
    }
    // Closes a screen opened from the main window through its own exit, as the user would.
    void leave(QWidget* screen) {
        // BtSair is preferred and BtOK is used only when there is no BtSair. A screen with neither
        // button gets no click, so the visibility check below fails if it is still showing.
        if (auto* sair = screen->findChild<QPushButton*>(QStringLiteral("BtSair"))) {
            QTest::mouseClick(sair, Qt::LeftButton);
        } else if (auto* ok = screen->findChild<QPushButton*>(QStringLiteral("BtOK"))) {
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        EXPECT_FALSE(screen->isVisible());
        // Deferred deletions are carried out here, so treat the screen pointer as dead once
        // leave() returns; no caller in these tests uses it again.
        deletePending();
    }
    // The id is set anew by every SetUp, including the calls a test makes itself, so read it after
    // SetUp and don't keep a copy across cases.
    int cus = 0;
};

// Covers a normal load: the login context in shared state, the window's own fields and labels, the
// timers and the single access row. The expected dates and times rest on a clock fixed at 10 May
// 2024, 10:00:00.
TEST_F(MainWindowTest, LoadBuildsTheLoginContextAndOpensTheAccessRow) {
    QPointer<ABERTURA> w = load();
    // This is a reference into shared state, not a copy, so the checks read what the load left
    // there.
    const LoginContext& ctx = state().mainWindow;
    EXPECT_EQ(ctx.LBLCUS, QString::number(cus));
    EXPECT_EQ(ctx.LBLUSUARIO, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(ctx.LBLCMS, QStringLiteral("12"));
    EXPECT_EQ(w->LBLCFS, QStringLiteral("386"));
    EXPECT_EQ(ctx.LBLcRSS, QStringLiteral("1"));
    EXPECT_EQ(ctx.LBLcCUVEL, QStringLiteral("0"));  // this computer has no row
    EXPECT_EQ(ctx.LBLCOMPUTADOR, computer());
    EXPECT_EQ(w->LBLCOMPUTADOR->text(), computer());
    EXPECT_EQ(ctx.LBLCODEMPRESA, QStringLiteral("7"));
    EXPECT_EQ(ctx.LBLCNPJ, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(ctx.LBLEMPRESA, SmallCompany::name);
    EXPECT_EQ(w->LBLREDE, QStringLiteral("N"));  // Null
    EXPECT_EQ(w->LBLMS, QStringLiteral("S"));
    EXPECT_EQ(w->PAIS_SISTEMA, QStringLiteral("BRASIL"));
    // The same day is kept in two forms, day first for display and year first for SQL. With 10
    // May, a swap of day and month would show up as 10/05 against 2024-10-05.
    EXPECT_EQ(state().DATA_SISTEMA, QStringLiteral("10/05/2024"));
    EXPECT_EQ(state().DATA_SISTEMA_SQL, QStringLiteral("2024-05-10"));
    EXPECT_EQ(w->LBLDATA->text(), QStringLiteral("10/05/2024"));
    EXPECT_EQ(w->LBLHORA->text(), QStringLiteral("10:00"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("ABERTURA SPED"));
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("SIM"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VELDRANO 18 - SPED --COMERCIAL TESTE LTDA"));
    EXPECT_EQ(w->Timer1->interval(), 210);
    EXPECT_EQ(w->TIM_A->interval(), 60000);
    EXPECT_EQ(openRows(cus), 1);
    // Ties the log number in the login context to the row stored in the log table, so the context
    // can't carry a number of its own.
    EXPECT_EQ(sqlLog.rows(QStringLiteral("SELECT NR_LOG FROM VELDRANO_LOG")).text(0, "NR_LOG"),
              ctx.LBLNR_LOG);
    EXPECT_TRUE(shown().messages.empty());

    // The load writes the hour as "10:00"; the first tick replaces it with seconds and an AM/PM
    // mark. The expected text is built with the system locale, because the spelling of that mark
    // depends on the machine.
    w->Timer1_Timer();
    EXPECT_EQ(w->LBLHORA->text(), QLocale::system().toString(QTime(10, 0, 0), QStringLiteral("hh:mm:ss AP")));
}

TEST_F(MainWindowTest, TheInstallationMessageScrollsThroughTheTitle) {
    // With SIT_MESGER at 'S' the title carries the message instead of the program and company
    // name. The update must come before load(), which composes the title.
    sql(QStringLiteral("UPDATE VELDRANO_INFOSISTEMA SET SIT_MESGER = 'S', MENSAGER = 'ABC'"));
    ABERTURA* w = load();
    // The text is five arrows, the time with seconds, five dots, the message, the short time and
    // five arrows: 5 + 8 + 5 + 3 + 5 + 5 = 31 characters.
    const QString start = QStringLiteral(">>>>>10:00:00.....ABC10:00>>>>>");
    EXPECT_EQ(w->windowTitle(), start);
    w->Timer1_Timer();
    // One tick moves the first character to the end, so four arrows are left in front and six
    // stand at the back.
    EXPECT_EQ(w->windowTitle(), start.mid(1) + start.left(1));
    // One tick has already run and the loop adds 30, which makes 31, the length of the text. A
    // full turn must bring back the starting title with no character lost or added.
    for (int i = 1; i < start.size(); ++i) w->Timer1_Timer();
    EXPECT_EQ(w->windowTitle(), start);
}

// A Null in one of these columns gives one message and stops the reading of the record, but not
// the load. The titles show the reading order: with EMPRESA Null the company name is missing,
// while with SIT_MESGER Null it has already been read.
TEST_F(MainWindowTest, NullFieldsOfTheInstallationRecord) {
    struct Case {
        const char* update;
        QString message;
        QString title;
    } cases[] = {
        {"UPDATE VELDRANO_REGCLI SET EMPRESA = NULL",
         QStringLiteral("O ARQUIVO CONVFEL ENCONTRA SE AVALIADO FAVOR VERIFICAR O CAMPO EMPRESA"),
         QStringLiteral("VELDRANO 18 - SPED --")},
        {"UPDATE VELDRANO_INFOSISTEMA SET SIT_MESGER = NULL",
         QStringLiteral("O ARQUIVO CONVFEL ENCONTRA SE AVALIADO FAVOR VERIFICAR O CAMPO SIT_MENSAGER"),
         QStringLiteral("VELDRANO 18 - SPED --COMERCIAL TESTE LTDA")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update);
        // Each case gets its own fresh environment, on top of the SetUp and TearDown the framework
        // runs around the test. ShellTest therefore has to bear both being called more than once,
        // and without strict pairing.
        SetUp();
        sql(QString::fromLatin1(c.update));
        ABERTURA* w = load();
        // Comparing the whole list also proves that no second message follows the first.
        EXPECT_EQ(shown().messageTexts(), QStringList{c.message});
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_EQ(w->LBLREDE, QString());  // the reading stopped before it
        EXPECT_EQ(openRows(cus), 1);       // the load went on
        TearDown();
    }
}

TEST_F(MainWindowTest, NoInstallationRecordEndsTheLoadThroughTheErrorPath) {
    // No row is left with the status the load looks for, so unlike a Null field this can't be
    // passed over with a message.
    sql(QStringLiteral("UPDATE VELDRANO_REGCLI SET SIT_REG = 'X'"));
    // In these tests the end of the program arrives as a ProgramEnded exception, which lets the
    // test go on and look at what was stored.
    EXPECT_THROW(load(), ProgramEnded);
    EXPECT_EQ(openRows(cus), 0);
    // The failure must be recorded exactly once, under the procedure that trapped it and with the
    // code that the table of main window procedures further down also expects for it.
    EXPECT_EQ(sqlDoc.number(QStringLiteral(
                  "SELECT COUNT(*) AS N FROM VELDRANO_ERRO WHERE COD_ERRO = 'Y-0386-00017' AND PRC = 98412 "
                  "AND PSE = 9952 AND ERRO = 'ATUALIZAR_INFOSISTEMA'")),
              1);
}

TEST_F(MainWindowTest, EveryExitClosesTheAccessRowAndEnds) {
    // The button, the menu entry and closing the window itself are three separate ways out, and
    // each must do the same closing work.
    const std::function<void(ABERTURA*)> exits[] = {
        [](ABERTURA* w) { QTest::mouseClick(w->BtSair, Qt::LeftButton); },
        [](ABERTURA* w) { w->menuBar()->findChild<QAction*>(QStringLiteral("MNU_SAIR"))->trigger(); },
        [](ABERTURA* w) { w->close(); },
    };
    for (const auto& exit : exits) {
        ABERTURA* w = load();
        ASSERT_EQ(openRows(cus), 1);
        EXPECT_THROW(exit(w), ProgramEnded);
        EXPECT_EQ(openRows(cus), 0);
        // Compares the rows closed for this user at the fixed date and time with all rows in the
        // log. The two counts can be equal only if no row was left open or closed with other
        // values, however many rows the earlier exits have added.
        EXPECT_EQ(
            sqlLog.number(QStringLiteral("SELECT COUNT(*) AS N FROM VELDRANO_LOG WHERE SIT_REG = 'F' AND "
                                         "DT_FECHA = '2024-05-10' AND HR_FECHA = '10:00:00' AND CUS = ?"),
                          {cus}),
            sqlLog.number(QStringLiteral("SELECT COUNT(*) AS N FROM VELDRANO_LOG")));
        // Since the end is only an exception here, the window outlives it and is deleted before
        // the next exit is tried.
        delete w;
    }
}

// The timer interval is 60000 ms, so five ticks stand for five minutes without use. The test calls
// the tick procedure directly and doesn't wait.
TEST_F(MainWindowTest, TheIdleExitFiresOnTheFifthTick) {
    ABERTURA* w = load();
    for (int tick = 1; tick <= 4; ++tick) {
        w->TIM_A_Timer();
        EXPECT_EQ(w->ESTADO_OCIOSO, tick);
    }
    // Four ticks must not touch the access row; it is closed only together with the exit.
    EXPECT_EQ(openRows(cus), 1);
    EXPECT_THROW(w->TIM_A_Timer(), ProgramEnded);
    // The counter ends at 99 and not at 5, so code that reads it after the exit must not expect a
    // plain tick count.
    EXPECT_EQ(w->ESTADO_OCIOSO, 99);
    EXPECT_EQ(openRows(cus), 0);
}

TEST_F(MainWindowTest, AScreenThatClearsTheFlagStopsTheIdleExitForGood) {
    ABERTURA* w = load();
    // One tick before the screen opens sets the counter to 1, which makes a later stop visible as
    // a value that neither grows nor returns to 0.
    w->TIM_A_Timer();
    w->menuBar()->findChild<QAction*>(QStringLiteral("MNUECD"))->trigger();
    leave(lastModal());
    // The flag is text and its spelling depends on the screen: this one writes it with a tilde,
    // the consultation screens write "NAO". Leaving the screen doesn't set it back to "SIM".
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NÃO"));
    // Ten ticks are twice what the exit needs, so a counter that still ran would end the program
    // inside this loop.
    for (int tick = 0; tick < 10; ++tick) w->TIM_A_Timer();
    EXPECT_EQ(w->ESTADO_OCIOSO, 1);
    EXPECT_EQ(openRows(cus), 1);
}

TEST_F(MainWindowTest, EveryMenuEntryAndButtonOpensItsScreenAndReturns) {
    // A control is the object name of a button or a menu action. A null mode means that OUTRO_FORM
    // must stay empty, so an entry that sets a mode by mistake is caught too.
    struct Case {
        const char* control;
        const char* screen;  // nullptr: no action
        const char* mode;
    } cases[] = {
        {"BTGSPEDCONTRIBUI", nullptr, nullptr},
        {"BTGSPED", "SPED_FRMGERENTE_SPEDFISCAL", nullptr},
        {"BTRCFI", "SIS_FRMRCFI", nullptr},
        {"BTVERSAO", "SPED_FRMINFO", nullptr},
        {"MNUECD", "SPED_FRMSPED_ECD", nullptr},
        {"MNUECF", "SPED_FRMSPED_ECF", nullptr},
        {"MNU_SPEDFISCAL", "SPED_FRMSPED_FISCAL", nullptr},
        {"MNU_SPEDCTRB", "SPED_FRMSPED_PISCOFINS", nullptr},
        {"MNUEFDREINF", "SPED_FRMSPED_Reinf", nullptr},
        {"MNUDCTFWEB", nullptr, nullptr},
        {"MNU_eSOCIAL", "SPED_FRMSPED_eSOCIAL", nullptr},
        {"MNU_APURACAO", "FISCAL_FRMESCRITA_FISCAL", nullptr},
        {"MNUVISSPED", nullptr, nullptr},
        {"MNU_AJUDA", "SIS_FRMAJUDA", nullptr},
        {"MNUCADSPED", nullptr, nullptr},
        {"MNUCSTACADSPED", nullptr, nullptr},
        {"MNURELCADSPED", nullptr, nullptr},
        {"MNUCSTASPED_ICMSIPI", "SPED_FRMCSTRELEST_EFDICMSIPI", "CSTA"},
        {"MNUCSTA_SPEDCONTRI", "SPED_FRMCSTRELEST_SPED_CONTRIBUICAO", "CSTA"},
        {"MNUCSTA_SPED_ECD", "SPED_FRMCSTRELEST_SPED_ECD", "CSTA"},
        {"MNUCSTA_SPED_ECF", "SPED_FRMCSTRELEST_SPED_ECF", "CSTA"},
        {"MNUCSTA_SPED_ESOCIAL", "SPED_FRMCSTRELEST_SPED_eSOCIAL", "CSTA"},
        {"MNUCSTA_SPED_REINF", "SPED_FRMCSTRELEST_SPED_Reinf", "CSTA"},
        {"MNU_RELATORIO_SPED_ICMSI", "SPED_FRMCSTRELEST_EFDICMSIPI", "REL"},
        {"MNU_RELATORIO_SPED_CONTRIBUIÇOES", "SPED_FRMCSTRELEST_SPED_CONTRIBUICAO", "REL"},
        {"MNU_RELATORIO_SPED_ECDI", "SPED_FRMCSTRELEST_SPED_ECD", "REL"},
        {"MNU_RELATORIO_SPED_ESOCIAL", "SPED_FRMCSTRELEST_SPED_eSOCIAL", "REL"},
        {"MNU_RELATORIO_SPED_REINF", "SPED_FRMCSTRELEST_SPED_Reinf", "REL"},
        {"MNU_RELATORIO_SPED_ECF", "SPED_FRMCSTRELEST_SPED_ECF", "REL"},
        {"MNU_ESTATISTICA_SPED_ICMSIPI", "SPED_FRMCSTRELEST_EFDICMSIPI", "EST"},
        {"MNU_ESTATISTICA_SPED_CONTRIB", "SPED_FRMCSTRELEST_SPED_CONTRIBUICAO", "EST"},
        {"MNU_ESTATISTICA_SPED_ECD", "SPED_FRMCSTRELEST_SPED_ECD", "EST"},
        {"MNU_ESTATISTICA_SPED_ECF", "SPED_FRMCSTRELEST_SPED_ECF", "EST"},
        {"MNU_ESTATISTICA_SPED_eSOCILA", "SPED_FRMCSTRELEST_SPED_eSOCIAL", "EST"},
        {"MNU_ESTATISTICA_SPED_Reinf", "SPED_FRMCSTRELEST_SPED_Reinf", "EST"},
    };
    // One window serves every case, so each screen must also hand control back in a state from
    // which the next one can open.
    ABERTURA* w = load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // The exact list comparison below works only if the screens and messages of the preceding
        // case are gone.
        shown().reset();
        // OUTRO_FORM carries the mode from the opener to the screen and would otherwise keep its
        // last value: an entry without a mode would then seem to have set one.
        state().OUTRO_FORM.clear();
        // One control name contains a Ç, which takes two bytes in UTF-8. Read as Latin-1 it would
        // become two characters and the control would not be found. The screen names and modes are
        // plain ASCII.
        const QString name = QString::fromUtf8(c.control);
        if (auto* b = w->findChild<QPushButton*>(name))
            QTest::mouseClick(b, Qt::LeftButton);
        else if (auto* a = w->findChild<QAction*>(name))
            a->trigger();
        else
            FAIL() << "no control named " << c.control;
        // An entry without a screen must do nothing at all, so a message counts as a failure as
        // well.
        if (!c.screen) {
            EXPECT_TRUE(shown().modalScreens.isEmpty());
            EXPECT_TRUE(shown().messages.empty());
            continue;
        }
        // This check is fatal because the lines after it work on the last screen shown, which must
        // be the one of this case.
        ASSERT_EQ(shown().modalScreens, QStringList{QString::fromLatin1(c.screen)});
        EXPECT_EQ(state().OUTRO_FORM, c.mode ? QString::fromLatin1(c.mode) : QString());
        QWidget* screen = lastModal();
        if (c.mode) {
            // Going through ScreenState lets one check read the mode and the LBLPRC code of any of
            // these screens without knowing its concrete class.
            auto* stand = dynamic_cast<ScreenState*>(screen);
            ASSERT_NE(stand, nullptr);
            EXPECT_EQ(stand->LBLOUTROFORM, QString::fromLatin1(c.mode));
            EXPECT_FALSE(stand->LBLPRC.isEmpty());
        }
        leave(screen);
    }
    // The six lists sit under "SPED" in the order of the menu.
    QMenu* sped = w->findChild<QMenu*>(QStringLiteral("MNU_SPED"));
    ASSERT_NE(sped, nullptr);
    QStringList order;
    // actions() returns the entries in the order in which the menu shows them, so the comparison
    // fixes the order as well as the texts.
    for (QAction* a : sped->actions()) order << a->text();
    EXPECT_EQ(order, (QStringList{"CADASTRO", "CONSULTA DE CADASTRO", "CONSULTAS DO SPED",
                                  "RELATORIOS DO SPED", "RELATORIOS DE CADASTRO", "ESTATISTICA DO SPED"}));
    // Opening and leaving all these screens neither closes the access row nor adds another.
    EXPECT_EQ(openRows(cus), 1);
}

TEST_F(MainWindowTest, ConsultationScreensTakeTheirModeFromTheOpener) {
    // The last case uses a mode no opener sends: the screen then has an empty LBLPRC and falls
    // back to a general caption instead of refusing to open.
    struct Case {
        const char* mode;
        const char* prc;
        const char* caption;
    } cases[] = {{"CSTA", "91802", "Consultar SPED PIS/COFINS"},
                 {"REL", "91902", "Relatorio SPED PIS/COFINS"},
                 {"EST", "92002", "Estatistica SPED PIS/COFINS"},
                 {"OUTRO", "", "RELATORIOS SPED - CONTRIBUIÇÃO -PIS/COFINS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The mode must be in shared state before create(), because the screen reads it while
        // loading.
        state().OUTRO_FORM = QString::fromLatin1(c.mode);
        auto* s = qobject_cast<sped::consult::ConsultationScreen*>(
            screens().create(QStringLiteral("SPED_FRMCSTRELEST_SPED_CONTRIBUICAO")));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->LBLPRC, QString::fromLatin1(c.prc));
        EXPECT_EQ(s->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("CSTRELEST SPED CONTRIBUIÇÃO"));
        // Merely creating the screen clears the flag, so the idle count of the main window stops
        // even before the user does anything in it.
        EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NAO"));
        delete s;
    }
}

TEST_F(MainWindowTest, TheHelpMenuShowsTheHelpLineOfItsCallersTag) {
    // The last case has a tag without a help line; it must give an empty label, just as the empty
    // tag does.
    struct Case {
        const char* entrForm;
        const char* helpLine;
    } cases[] = {{"CONSULTA FISCAL", "AJUDA CONSULTA FISCAL"}, {"", ""}, {"ESTOQUE", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entrForm);
        state().ENTR_FORM = QString::fromLatin1(c.entrForm);
        // A value different from each tag is put in first, so the check below proves that the help
        // screen overwrites OUTRO_FORM with ENTR_FORM, even when that is empty.
        state().OUTRO_FORM = QStringLiteral("CSTA");
        state().TELA_ABERTURA_ATIVA = QStringLiteral("SIM");
        auto* s = qobject_cast<StandInScreen*>(screens().create(QStringLiteral("SIS_FRMAJUDA")));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(state().OUTRO_FORM, QString::fromLatin1(c.entrForm));
        EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("AJUDA VELDRANO"));
        EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("SIM"));  // the idle exit keeps counting
        auto* line = child<QLabel>(s, QStringLiteral("LBLAJUDA"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QString::fromLatin1(c.helpLine));
        // The screen is only created, not shown, so isVisible() would be false in any case.
        // isVisibleTo() asks whether the label would appear once the screen does.
        EXPECT_TRUE(line->isVisibleTo(s));
        delete s;
    }
}

// Every trapped procedure of the main window, made to fail, is recorded under its own code and name.
TEST_F(MainWindowTest, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    using Act = std::function<void(ABERTURA*)>;
    // Does nothing after the load, for procedures that already run, and fail, inside load().
    const Act loading = [](ABERTURA*) {};
    const auto item = [](const char* control) {
        return [control](ABERTURA* w) {
            QAction* a = w->findChild<QAction*>(QString::fromUtf8(control));
            // A fatal assertion only returns from the function it stands in, here the inner
            // lambda, which must return void for it to compile.
            ASSERT_NE(a, nullptr) << control;
            a->trigger();
        };
    };
    // Takes a pointer to a member, not a button, because each case loads its own window and the
    // button is known only then.
    const auto press = [](QPushButton* ABERTURA::*b) { return [b](ABERTURA* w) { (w->*b)->click(); }; };
    // Codes are not unique: Y-0386-00012 is shared by several entries here and by all the list
    // entries added below. Only the procedure name tells those apart, so both must be checked.
    std::vector<std::pair<ExpectedTrap, Act>> cases = {
        {{"Form_Load", "Y-0386-00000", "Form_Load"}, loading},
        {{"ATUALIZAR_INFOSISTEMA", "Y-0386-00017", "ATUALIZAR_INFOSISTEMA"}, loading},
        {{"ATUALIZAR_TELAABERTA", "Y-0386-00020", "ATUALIZAR_TELAABERTA"}, loading},
        {{"TIM_A_Timer", "Y-0386-00013", "TIM_A_Timer"}, [](ABERTURA* w) { w->TIM_A_Timer(); }},
        {{"Timer1_Timer", "Y-0386-00014", "Timer1_Timer"}, [](ABERTURA* w) { w->Timer1_Timer(); }},
        {{"Form_Unload", "Y-0386-00016", "Form_Unload"}, [](ABERTURA* w) { w->close(); }},
        {{"BTGSPED_Click", "Y-0386-00018", "BTGSPED_Click"}, press(&ABERTURA::BTGSPED)},
        {{"BTFORMULARIOS_Click", "Y-0386-00004", "BTFORMULARIOS_Click"}, press(&ABERTURA::BTFORMULARIOS)},
        {{"BTRCFI_Click", "Y-0386-00021", "BTRCFI_Click"}, press(&ABERTURA::BTRCFI)},
        {{"BtSair_Click", "Y-0386-00102", "BtSair_Click"}, press(&ABERTURA::BtSair)},
        {{"BTVERSAO_Click", "Y-0386-00009", "BTVERSAO_Click"}, press(&ABERTURA::BTVERSAO)},
        {{"MNUECD_Click", "Y-0386-00012", "MNUECD_Click"}, item("MNUECD")},
        {{"MNUECF_Click", "Y-0386-00012", "MNUECF_Click"}, item("MNUECF")},
        {{"MNU_SPEDFISCAL_Click", "Y-0386-00024", "MNU_SPEDFISCAL_Click"}, item("MNU_SPEDFISCAL")},
        {{"MNU_SPEDCTRB_Click", "Y-0386-00023", "MNU_SPEDCTRB_Click"}, item("MNU_SPEDCTRB")},
        {{"MNUEFDREINF_Click", "Y-0386-00012", "MNUEFDREINF_Click"}, item("MNUEFDREINF")},
        {{"MNU_eSOCIAL_Click", "Y-0386-00035", "MNU_eSOCIAL_Click"}, item("MNU_eSOCIAL")},
        {{"MNU_APURACAO_Click", "Y-0386-00028", "MNU_APURACAO_Click"}, item("MNU_APURACAO")},
        {{"MNU_AJUDA_Click", "Y-0386-00011", "MNU_AJUDA_Click"}, item("MNU_AJUDA")},
        {{"MNU_SAIR_Click", "Y-0386-00012", "MNU_SAIR_Click"}, item("MNU_SAIR")},
    };
    // The eighteen entries of the three SPED lists, all under one code.
    std::vector<QByteArray> names;
    // The cases are built from constData() pointers into these texts, so names must live until the
    // last case has run. The size matches the controls below, which keeps the vector from
    // reallocating; raise it when adding one.
    names.reserve(18);
    for (const char* control :
         {"MNUCSTASPED_ICMSIPI", "MNUCSTA_SPEDCONTRI", "MNUCSTA_SPED_ECD", "MNUCSTA_SPED_ECF",
          "MNUCSTA_SPED_ESOCIAL", "MNUCSTA_SPED_REINF", "MNU_RELATORIO_SPED_ICMSI",
          "MNU_RELATORIO_SPED_CONTRIBUIÇOES", "MNU_RELATORIO_SPED_ECDI", "MNU_RELATORIO_SPED_ECF",
          "MNU_RELATORIO_SPED_ESOCIAL", "MNU_RELATORIO_SPED_REINF", "MNU_ESTATISTICA_SPED_ICMSIPI",
          "MNU_ESTATISTICA_SPED_CONTRIB", "MNU_ESTATISTICA_SPED_ECD", "MNU_ESTATISTICA_SPED_ECF",
          "MNU_ESTATISTICA_SPED_eSOCILA", "MNU_ESTATISTICA_SPED_Reinf"}) {
        // The procedure name is the control name plus "_Click", so MNUCSTA_SPED_ECD gives
        // MNUCSTA_SPED_ECD_Click.
        names.push_back(QByteArray(control) + "_Click");
        cases.push_back(
            {{names.back().constData(), "Y-0386-00012", names.back().constData()}, item(control)});
    }
    // The window is loaded inside the callback, so a failure during the load falls within the
    // watched stretch just like one caused by the action.
    for (const auto& [expected, act] : cases) expectRecorded(expected, [&] { act(load()); });
}

// Adds the way to the launcher on top of a loaded main window. The launcher is hidden and not
// destroyed when it is left, so opening it again returns the same object.
class LauncherTest : public MainWindowTest {
  protected:
    SPED_FRMFORMULARIO* openLauncher(ABERTURA* w) {
        // Cleared before the click so that the launcher is the only screen in the list, and again
        // at the end so that a test sees only what the launcher's own buttons cause.
        shown().reset();
        QTest::mouseClick(w->BTFORMULARIOS, Qt::LeftButton);
        EXPECT_EQ(shown().modalScreens, QStringList{QStringLiteral("SPED_FRMFORMULARIO")});
        auto* launcher = qobject_cast<SPED_FRMFORMULARIO*>(lastModal());
        launcher->show();  // the real modal showing
        shown().reset();
        return launcher;
    }
};

// Every trapped procedure of the launcher, made to fail, is recorded under its own code and name.
TEST_F(LauncherTest, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    ABERTURA* w = load();
    // The control name is listed apart from the procedure because the two don't always match:
    // BTSAIR runs BtSair_Click. BTCTRLOFF and BTRELSPEDCONTRI share code E562011 and differ only
    // by name.
    const std::pair<const char*, ExpectedTrap> buttons[] = {
        {"BTRMR", {"BTRMR_Click", "E562004", "BTRMR_Click"}},
        {"BTRMX_EMB", {"BTRMX_EMB_Click", "E562005", "BTRMX_EMB_Click"}},
        {"BTSERIE", {"BTSERIE_Click", "E562012", "BTSERIE_Click"}},
        {"BTSOLCPRA", {"BTSOLCPRA_Click", "E562009", "BTSOLCPRA_Click"}},
        {"BTCTRLOFF", {"BTCTRLOFF_Click", "E562011", "BTCTRLOFF_Click"}},
        {"BTETIQUETA", {"BTETIQUETA_Click", "E562002", "BTETIQUETA_Click"}},
        {"BTVENDAS", {"BTVENDAS_Click", "E562003", "BTVENDAS_Click"}},
        {"BTLOCALESTOQUE", {"BTLOCALESTOQUE_Click", "E562013", "BTLOCALESTOQUE_Click"}},
        {"BTNOTAFISCAL", {"BTNOTAFISCAL_Click", "E562010", "BTNOTAFISCAL_Click"}},
        {"BTCADPROD", {"BTCADPROD_Click", "E562008", "BTCADPROD_Click"}},
        {"BTRELSPEDCONTRI", {"BTRELSPEDCONTRI_Click", "E562011", "BTRELSPEDCONTRI_Click"}},
        {"BTOSPRE", {"BTOSPRE_Click", "E562014", "BTOSPRE_Click"}},
        {"BTATUALIZAR_SHA", {"BTATUALIZAR_SHA_Click", "E562015", "BTATUALIZAR_SHA_Click"}},
        {"BTCSTESTOQUE", {"BTCSTESTOQUE_Click", "E562006", "BTCSTESTOQUE_Click"}},
        {"BTOUTRASSAIDAS", {"BTOUTRASSAIDAS_Click", "E562016", "BTOUTRASSAIDAS_Click"}},
        {"BTESTQCTRAL", {"BTESTQCTRAL_Click", "E562007", "BTESTQCTRAL_Click"}},
        {"BTSAIR", {"BtSair_Click", "E562017", "BtSair_Click"}},
    };
    SPED_FRMFORMULARIO* launcher = openLauncher(w);
    // click() also works on a button whose window is hidden, so the launcher needn't be shown
    // again between cases. The name is captured as a copy of its own, since a structured binding
    // can't simply be listed in a capture before C++20.
    for (const auto& [control, expected] : buttons)
        expectRecorded(expected, [&, control = control] {
            launcher->findChild<QPushButton*>(QString::fromLatin1(control))->click();
        });
    // Loading is tested by creating a new launcher through the registry, because the one opened
    // above has already run its Form_Load.
    expectRecorded({"Form_Load", "E562000", "Form_Load"},
                   [] { screens().create(QStringLiteral("SPED_FRMFORMULARIO")); });
}

TEST_F(LauncherTest, ButtonsHideTheLauncherAndOpenTheirScreens) {
    // The columns are independent of each other: BTSOLCPRA, for instance, sets the mode "ESTOQUE"
    // and hides the launcher but opens no screen.
    struct Case {
        const char* control;
        const char* screen;  // nullptr: only hides (or does nothing when `hides` is false)
        const char* mode;
        bool hides;
        const char* caption = nullptr;  // the consultation screen's caption in that mode
        const char* message = nullptr;  // what it says, where it opens nothing of this program
    } cases[] = {
        {"BTRELCADSPED", nullptr, nullptr, false},
        {"BTRMR", nullptr, nullptr, true},
        {"BTRMX_EMB", nullptr, nullptr, true},
        {"BTSERIE", nullptr, nullptr, true},
        {"BTSOLCPRA", nullptr, "ESTOQUE", true},
        {"BTCTRLOFF", "SPED_FRMCSTRELEST_EFDICMSIPI", "REL", true, "Relatorio ICMS/IPI"},
        {"BTETIQUETA", "SPED_FRMCSTRELEST_EFDICMSIPI", "CSTA", true, "Consultar Sped ICMS/IPI"},
        {"BTVENDAS", "SPED_FRMCSTRELEST_EFDICMSIPI", "EST", true, "Estatistica ICMS/IPI"},
        {"BTLOCALESTOQUE", nullptr, nullptr, true},
        {"BTCADPROD", nullptr, nullptr, true},
        {"BTRELSPEDCONTRI", "SPED_FRMCSTRELEST_SPED_CONTRIBUICAO", "REL", true, "Relatorio SPED PIS/COFINS"},
        {"BTRELATORIO", nullptr, nullptr, false},
        {"Command1", nullptr, nullptr, false},
        {"BTOSPRE", "SPED_FRMCSTRELEST_SPED_eSOCIAL", "REL", true, "Relatorio SPED eSOCIAL"},
        {"BTCSTESTOQUE", nullptr, nullptr, true, nullptr,
         "A CONSULTA DE ESTOQUE NÃO FAZ PARTE DESTE SISTEMA"},
        {"BTOUTRASSAIDAS", "SPED_FRMCSTRELEST_SPED_Reinf", "REL", true, "Relatorio SPED Reinf"},
        {"BTESTQCTRAL", "SPED_FRMCSTRELEST_SPED_ECD", "REL", true, "Relatorio SPED ECD"},
        {"BTSAIR", nullptr, nullptr, true},
    };
    ABERTURA* w = load();
    SPED_FRMFORMULARIO* launcher = openLauncher(w);
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("FORMULARIO SPED"));
    EXPECT_EQ(launcher->windowTitle(), QStringLiteral("FORMULARIOS"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        state().OUTRO_FORM.clear();
        // Most buttons hide the launcher, so it is shown again before each click; otherwise the
        // visibility check would pass without the button having done anything.
        launcher->show();
        shown().reset();
        QTest::mouseClick(child<QPushButton>(launcher, QString::fromLatin1(c.control)), Qt::LeftButton);
        EXPECT_EQ(launcher->isVisible(), !c.hides);
        EXPECT_EQ(state().OUTRO_FORM, c.mode ? QString::fromLatin1(c.mode) : QString());
        // An expected empty list makes sure that a button without a screen really opens none.
        EXPECT_EQ(shown().modalScreens,
                  c.screen ? QStringList{QString::fromLatin1(c.screen)} : QStringList{});
        // A button that opens nothing of this program says so where it names another's screen.
        if (!c.screen) {
            // Only one button is expected to speak; for the others without a screen the list must
            // be empty. The text is read as UTF-8 because of its accented letter.
            EXPECT_EQ(shown().messageTexts(),
                      c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        }
        if (c.caption) {
            auto* consult = qobject_cast<sped::consult::ConsultationScreen*>(lastModal());
            ASSERT_NE(consult, nullptr);
            // The screen keeps its own copy of the mode the button put in OUTRO_FORM, and its
            // caption must fit that mode.
            EXPECT_EQ(consult->LBLOUTROFORM, QString::fromLatin1(c.mode));
            EXPECT_EQ(consult->windowTitle(), QString::fromUtf8(c.caption));
        }
        if (c.screen) leave(lastModal());
    }
    // "Relatorios Sped Contabil" stops the idle count; the launcher stays loaded for the next time.
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("NAO"));
    // The same pointer proves that neither the hiding nor the clean-up in leave() destroyed the
    // launcher.
    EXPECT_EQ(openLauncher(w), launcher);
}

// Esc on the launcher does what "SAIR" does: it hides the launcher and opens nothing, wherever the
// focus stands.
TEST_F(LauncherTest, EscHidesTheLauncherAsSairDoes) {
    ABERTURA* w = load();
    SPED_FRMFORMULARIO* launcher = openLauncher(w);
    // The three buttons differ in what their own click does: one only hides the launcher, one is
    // the exit itself and one does nothing. Esc must give the same result from each.
    for (const char* focus : {"BTRMR", "BTSAIR", "BTRELATORIO"}) {
        SCOPED_TRACE(focus);
        launcher->show();
        shown().reset();
        auto* button = child<QPushButton>(launcher, QString::fromLatin1(focus));
        button->setFocus();
        // The key goes to the focused button, not to the launcher, so the test also covers its way
        // up from the button to the window.
        QTest::keyClick(button, Qt::Key_Escape);
        EXPECT_FALSE(launcher->isVisible());
        EXPECT_TRUE(shown().modalScreens.isEmpty());
        EXPECT_TRUE(shown().messages.empty());
    }
    EXPECT_EQ(openLauncher(w), launcher);
}

TEST_F(LauncherTest, TheDocumentSearchIsInitialisedAgainAtEachOpening) {
    ABERTURA* w = load();
    SPED_FRMFORMULARIO* launcher = openLauncher(w);
    // This click is only preparation: it leaves "ESTOQUE" in OUTRO_FORM, which the search then
    // picks up as its ENTR_FORM when it first loads.
    QTest::mouseClick(child<QPushButton>(launcher, QStringLiteral("BTSOLCPRA")), Qt::LeftButton);
    // The preceding button hid the launcher, so it has to be shown before it can take another
    // mouse click.
    launcher->show();
    QTest::mouseClick(child<QPushButton>(launcher, QStringLiteral("BTNOTAFISCAL")), Qt::LeftButton);
    ASSERT_EQ(shown().modalScreens, QStringList{QStringLiteral("FISCAL_FRMDETALHE_DOCFISCAL")});
    auto* search = qobject_cast<StandInScreen*>(lastModal());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(state().ENTR_FORM, QStringLiteral("ESTOQUE"));  // what OUTRO_FORM held at its first load
    EXPECT_EQ(search->LBLFORMULARIO, QStringLiteral("DETALHE DOC FISCAL"));
    // A value from work in progress is planted here; if the next opening didn't initialise the
    // search, "SEL" would still be there at the end.
    search->LBLPROCESSO = QStringLiteral("SEL");
    search->hide();  // it hides itself behind a detail screen and stays loaded

    shown().reset();
    launcher->show();
    QTest::mouseClick(child<QPushButton>(launcher, QStringLiteral("BTNOTAFISCAL")), Qt::LeftButton);
    // It is the same object, so the "INICIAR" checked next comes from the opening and not from a
    // newly built screen.
    EXPECT_EQ(lastModal(), search);
    EXPECT_EQ(search->LBLPROCESSO, QStringLiteral("INICIAR"));
}

TEST_F(LauncherTest, ThePasswordButtonClosesTheAccessRowFirst) {
    ABERTURA* w = load();
    SPED_FRMFORMULARIO* launcher = openLauncher(w);
    ASSERT_EQ(openRows(cus), 1);
    QTest::mouseClick(child<QPushButton>(launcher, QStringLiteral("BTATUALIZAR_SHA")), Qt::LeftButton);
    EXPECT_EQ(shown().modalScreens, QStringList{QStringLiteral("SIS_FRMATUALIZA_SENHA")});
    // The row is already closed while the password screen is still open, so it doesn't depend on
    // how the user leaves that screen.
    EXPECT_EQ(openRows(cus), 0);
    // Leaving the password screen at once ends the program.
    EXPECT_THROW(QTest::mouseClick(child<QPushButton>(lastModal(), QStringLiteral("BtSair")), Qt::LeftButton),
                 ProgramEnded);
}

TEST_F(MainWindowTest, SystemInformation) {
    // Values under Reg become part of the version label, so leftovers from an earlier run would
    // change the first expected text.
    QSettings().remove(QStringLiteral("Reg"));
    confvel(QStringLiteral("INSERT INTO CONFVEL_GERAL (cRSS, HV, UTC) VALUES (1, 'N', 'ADT')"));
    ABERTURA* w = load();
    const int pc = addWorkstation(0);
    // The load found no row for this computer and left "0" here. The workstation is added only
    // afterwards, so the test enters its id itself for the window to find the update row.
    state().mainWindow.LBLcCUVEL = QString::number(pc);
    // The version columns 18, 0 and 30 match the version the window shows, so this row is the one
    // picked for the workstation's update label: 2024-03-04 with 17:05:09 becomes "04/03/2024 -
    // 17:05:09".
    sql(QStringLiteral("INSERT INTO veldrano_computador_atversao (cCUVEL, CMS, MAIOR, MENOR, REV, CF_ATUA, "
                       "DT_ATUA, HR_ATUA) VALUES (?, 12, 18, 0, 30, 1, '2024-03-04', '17:05:09')"),
        {pc});
    QTest::mouseClick(w->BTVERSAO, Qt::LeftButton);
    auto* info = qobject_cast<SPED_FRMINFO*>(lastModal());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->windowTitle(), QStringLiteral("INFORMAÇOES DO SISTEMA VELDRANO"));
    // The three version labels are joined and checked at once: "18", "0" and "30" give "18030".
    EXPECT_EQ(info->LBLMAJOR->text() + info->LBLMINOR->text() + info->LBLREVISION->text(),
              QStringLiteral("18030"));
    EXPECT_EQ(info->LBLSELECAO->text(), QStringLiteral("INFORMAÇOES DO SISTEMA"));
    EXPECT_EQ(info->LBLPRC, QStringLiteral("6910"));
    EXPECT_EQ(info->LBLTIPO->text(), QStringLiteral("LOCAL"));
    EXPECT_EQ(info->LBLUTC->text(), QStringLiteral("2024-05-10T10:00:00-03:00"));
    EXPECT_EQ(info->LBLCOMPUTADOR->text(), computer());
    EXPECT_EQ(info->LBLVERSAOSIS->text(), QStringLiteral("Versão VELDRANO18"));
    EXPECT_EQ(info->LBLDATAHORA_SISTEMA->text(), QStringLiteral("02/01/2024 - 08:30:00"));
    EXPECT_EQ(info->LBLDATAHORA_SISTEMA_PC->text(), QStringLiteral("04/03/2024 - 17:05:09"));
    // Only the start is compared, because the running time after it differs with each run.
    EXPECT_TRUE(info->LBLPcTime->text().startsWith(QStringLiteral("Computador ligado há: ")));
    EXPECT_EQ(info->TABINFO->currentIndex(), 0);
    // Unlike the consultation screens, this window leaves the flag alone, so the idle count goes
    // on while it is open.
    EXPECT_EQ(state().TELA_ABERTURA_ATIVA, QStringLiteral("SIM"));
    leave(info);

    // A version the database does not know leaves both update labels empty; settings are shown.
    QCoreApplication::setApplicationVersion(QStringLiteral("18.0.31"));
    QSettings().setValue(QStringLiteral("Reg/ProgName"), QStringLiteral("PN"));
    QSettings().setValue(QStringLiteral("Reg/Version"), QStringLiteral("V1"));
    auto* again = qobject_cast<SPED_FRMINFO*>(screens().create(QStringLiteral("SPED_FRMINFO")));
    // The two settings are placed directly around the version text, ProgName in front and Version
    // behind, with no space between.
    EXPECT_EQ(again->LBLVERSAOSIS->text(), QStringLiteral("PNVersão VELDRANO18V1"));
    EXPECT_EQ(again->LBLDATAHORA_SISTEMA->text(), QString());
    EXPECT_EQ(again->LBLDATAHORA_SISTEMA_PC->text(), QString());
    // QSettings outlives the test process, so the values are removed to keep them out of later
    // tests and runs.
    QSettings().remove(QStringLiteral("Reg"));
    delete again;
}

// Every trapped procedure of the system information window, made to fail, is recorded under its
// own code and name.
TEST_F(MainWindowTest, EveryProcedureOfTheInformationWindowRecordsItsOwnCodeAndName) {
    // Creating the window is enough for the first five cases, since those procedures all run while
    // it loads.
    const auto opening = [] { screens().create(QStringLiteral("SPED_FRMINFO")); };
    // Form_Load and IDENTIFICAR_FORMULARIO share code Y691001, so only the recorded name shows
    // which of them failed.
    expectEveryRecorded({
        {{"Form_Load", "Y691001", "Form_Load"}, opening},
        {{"IDENTIFICAR_FORMULARIO", "Y691001", "IDENTIFICAR_FORMULARIO"}, opening},
        {{"INICIAR_TELA", "Y691002", "INICIAR_TELA"}, opening},
        {{"MOSTRAR_OBJETOS", "Y691003", "MOSTRAR_OBJETOS"}, opening},
        {{"MOSTRAR_DADOS", "Y691005", "MOSTRAR_DADOS"}, opening},
        {{"BtOK_Click", "Y691004", "BtOK_Click"},
         [] {
             // The window has to load without trouble first; the failure concerns only the click
             // that follows.
             auto* info = qobject_cast<SPED_FRMINFO*>(screens().create(QStringLiteral("SPED_FRMINFO")));
             info->BtOK->click();
         }},
    });
}

}  // namespace
