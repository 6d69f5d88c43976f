/*
 * Drives the fiscal period screen against a real test database, and checks both what it shows and
 * what it writes to fiscal_arqsf_aef. A shared fixture sets the data, the working date and the
 * clock. A screen test then opens the screen, chooses an action in CMBSEL, and types dates or
 * clicks a period in the grid. Results are read back from the screen's labels, from the messages
 * and modal screens kept by interaction(), and from the stored rows. One test goes below the
 * screen and calls openPeriod from two threads, and the last one makes the screen's procedures
 * fail one by one.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <memory>
#include <thread>

#include "books/book_screens.h"
#include "books/fiscal_frmescrita_fiscal.h"
#include "books/fiscal_frmescrita_fiscal_ajuste.h"
#include "books/period_record.h"
#include "books_fixture.h"
#include "common/shared_state.h"
#include "common/ui/flex_grid.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/screen_host.h"
#include "support/failing_procedure.h"
#include "support/test_db.h"
#include "support/test_interaction.h"

using namespace vel;
using namespace vel::books;
using vel::test::choose;
using vel::test::interaction;
using vel::test::rows;
using vel::test::sql;
using vel::test::testDb;

namespace {

const QString kTitle = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO");

// Holds the one screen under test and the helpers that act on it. typeDates and clickPeriodRow
// dereference that screen, so a test must call open() before either of them.
class PeriodScreenTest : public ::testing::Test {
  protected:
    // Sets both the working date and the clock to 2 December 2026, 10:11:12. The expected AAMM
    // 2612, DT_EM 2026-12-02 and HR_EM 10:11:12 of an opening all follow from these two values.
    void SetUp() override {
        test::resetBooksFixture(QDate(2026, 12, 2), QDateTime(QDate(2026, 12, 2), QTime(10, 11, 12)));
        // Both settings tables start empty, so a test that needs settings inserts its own rows,
        // and one that inserts none sees the defaults.
        testDb().truncate(QStringLiteral("CONFVEL"), {QStringLiteral("confvel_fiscal_escrita_fiscal"),
                                                      QStringLiteral("CONFVEL_FISCAL")});
        // The modal screens are looked up by name, so the names must be registered before a test
        // triggers a button or menu entry that opens one.
        registerBookScreens(screens());
        // A blank widget is enough for the help screen, because the tests look only at the name
        // under which it was opened.
        screens().add(QStringLiteral("SIS_FRMAJUDA"), [] { return new QWidget; });
    }
    // The screen is destroyed first, while the clock it ran with is still set.
    void TearDown() override {
        screen.reset();
        setClock({});
    }

    // A second call builds the new screen and then destroys the previous one, so references
    // returned by earlier calls dangle from then on. Take the new reference, or go through the
    // screen member.
    FISCAL_FRMESCRITA_FISCAL& open() {
        screen = std::make_unique<FISCAL_FRMESCRITA_FISCAL>();
        screen->show();
        return *screen;
    }
    // Types the dates of a new period, Enter after the start date as the user does.
    void typeDates(const QString& start, const QString& end) {
        // The digits go in without separators, day first: 01112026 is 1 November 2026. An empty
        // string types nothing and leaves the box empty, which the refusal cases rely on.
        QTest::keyClicks(screen->MSKDATAINICIO, start);
        // BtSalvar stays hidden until Enter is pressed in the start box, so this key has to come
        // before a click on that button.
        QTest::keyClick(screen->MSKDATAINICIO, Qt::Key_Return);
        QTest::keyClicks(screen->MSKDATAFIM, end);
    }
    // Counts open and closed periods alike. A test that inserts its own row must include it in the
    // number it expects.
    int periodCount() {
        return static_cast<int>(rows(QStringLiteral("SELECT COUNT(*) AS N FROM fiscal_arqsf_aef"))
                                    .integer(0, QStringLiteral("N")));
    }
    // Row 0 is the heading, so the first period is row 1. The click goes to the viewport because
    // visualRect gives its rectangle in viewport coordinates.
    void clickPeriodRow(int row) {
        FlexGrid* g = screen->GRIDDADOS;
        // The cell has a usable position only once the window is exposed and laid out. ASSERT
        // returns from the enclosing function only, which must therefore return void; the calling
        // test goes on after a failure here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(row, 0)).center());
    }

    std::unique_ptr<FISCAL_FRMESCRITA_FISCAL> screen;
};

// If the check for an open period and the insert were not one unit across connections, both
// threads would find no open period and two rows would be written. The test forces that overlap by
// timing and expects one success and one refusal.
TEST_F(PeriodScreenTest, TwoOpeningsAtOnceOpenOnePeriod) {
    // Two workstations save an opening at the same moment, each on its own connection. The first
    // one's insert is slowed down, so that the second one's check falls inside it.
    auto& t = testDb();
    // Builds a new connection on each call, since two threads sharing one would not behave like
    // two workstations.
    auto workstation = [&] {
        return std::make_unique<db::Connection>(db::ConnectionSettings{
            t.server(), t.databaseName(QStringLiteral("VELDRANO")), t.user(), t.password()});
    };
    const auto first = workstation();
    const auto second = workstation();
    // SLEEP gives 0 when it runs its full time, and both branches of the IF hand back the same
    // HR_EM. The trigger therefore costs 0.6 seconds per inserted row and leaves the stored values
    // alone.
    sql(
        QStringLiteral("CREATE TRIGGER slow_aef BEFORE INSERT ON fiscal_arqsf_aef FOR EACH ROW "
                       "SET NEW.HR_EM = IF(SLEEP(0.6) = 0, NEW.HR_EM, NEW.HR_EM)"));
    // One opening serves both threads. It is filled before either starts, so they ask for exactly
    // the same period.
    PeriodOpening p;
    p.AAMM = QStringLiteral("2612");
    p.DT_INI = QDate(2026, 12, 1);
    p.DT_FIN = QDate(2026, 12, 31);
    p.CUS = 7;
    p.DT_EM = QDate(2026, 12, 2);
    p.HR_EM = QStringLiteral("10:11:12");
    p.SPS = kPeriodOpen;
    // Each call writes to its own outcome and its own failure text, so the two threads share no
    // result and need no lock.
    auto open = [&](db::Connection& c, Outcome<qint64>& out, std::string& failure) {
        // Each workstation's connection, handed to its thread while the test waits.
        const db::ThreadHandOver held(c);
        // An exception that leaves a thread's function ends the whole program. Its text is kept
        // instead and compared after the joins, where it fails the test in the normal way.
        try {
            out = openPeriod(c, p);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    };
    // Both start as refusals, so a thread that throws does not pass for a successful opening.
    Outcome<qint64> a = Refusal{};
    Outcome<qint64> b = Refusal{};
    std::string failureA;
    std::string failureB;
    std::thread one([&] { open(*first, a, failureA); });
    // The first insert takes at least 600 ms, so a start 200 ms later lands inside it, with time
    // to spare on both sides.
    QThread::msleep(200);
    std::thread two([&] { open(*second, b, failureB); });
    // The outcomes and failure texts may be read only after both joins.
    one.join();
    two.join();
    // Dropped before the first assertion, because a failing ASSERT would leave the test and the
    // trigger would go on slowing inserts.
    sql(QStringLiteral("DROP TRIGGER slow_aef"));

    EXPECT_EQ(failureA + failureB, "");
    // Whichever took its turn first opened the period; the other found it open.
    ASSERT_NE(a.ok(), b.ok()) << "exactly one opening is written";
    // Either thread may win, so the roles are taken from the outcomes. The refusal must name the
    // winner's number, which shows that the loser saw the row the winner had written.
    const Outcome<qint64>& opened = a.ok() ? a : b;
    const Outcome<qint64>& refused = a.ok() ? b : a;
    EXPECT_EQ(refused.refusal().message,
              QStringLiteral("JA EXISTE LANCAMENTO DE ARQUIVO FISCAL ABERTO COM O NUMERO -> ") +
                  QString::number(*opened) +
                  QStringLiteral("  REFERENTE AO AAMM -> 2612 SOMENTE APOS O ENCERRAMENTO DESTA APURAÇÃO E "
                                 "PERMITIDA A ABERTURA DE UMA NOVA APURAÇÃO"));
    EXPECT_EQ(periodCount(), 1);
}

// Follows one opening from the choice in the combo to the stored row and back to the start state.
TEST_F(PeriodScreenTest, OpensAPeriodWithItsSettingsRow) {
    // The two settings come from different tables: IND_APUR 1 appears as "1-Decandial", and
    // UF_Orig gives the state SP.
    testDb().exec(QStringLiteral("CONFVEL"),
                  QStringLiteral("INSERT INTO confvel_fiscal_escrita_fiscal (cRSS, IND_APUR) VALUES (1, 1)"));
    testDb().exec(QStringLiteral("CONFVEL"),
                  QStringLiteral("INSERT INTO CONFVEL_FISCAL (cRSS, cRT, UF_Orig) VALUES (1, 3, 'SP')"));
    FISCAL_FRMESCRITA_FISCAL& s = open();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("ESCRITA FISCAL-PERIODO DE APURAÇÃO"));
    EXPECT_EQ(state().FORMULARIO_ATUAL, QStringLiteral("ESCRITA FISCAL-APURACAO"));
    EXPECT_EQ(s.LBLAJUDA, QStringLiteral("SELECIONE UMA DAS OPÇOES E SIGA A TELA DE AJUDA"));
    EXPECT_EQ(s.CMBSEL->currentText(), QString());
    EXPECT_FALSE(s.GRIDDADOS->isHidden());

    // The choice swaps the grid for the tabs and fills in the new period's defaults before any
    // date is typed.
    choose(s.CMBSEL, QStringLiteral("ABRIR APURACAO"));
    EXPECT_EQ(s.LBLPSE, QStringLiteral("260"));
    EXPECT_FALSE(s.TABGERAL->isHidden());
    EXPECT_TRUE(s.GRIDDADOS->isHidden());
    EXPECT_EQ(s.LBLnAEF->text(), QStringLiteral("NOVO"));
    EXPECT_EQ(s.LBLIND_APUR->text(), QStringLiteral("1"));
    EXPECT_EQ(s.LBLINDICADOR_APURACAO->text(), QStringLiteral("1-Decandial"));
    EXPECT_EQ(s.LBLUF->text(), QStringLiteral("SP"));
    EXPECT_EQ(s.LBLRAZAOSOCIAL->text(), QStringLiteral("VELDRANO DEMONSTRACAO LTDA"));
    EXPECT_EQ(s.LBLFCDTHR_EMISSAO->text(), QStringLiteral("MARIA FISCAL-02/12/2026-10:11:12"));
    EXPECT_TRUE(s.BtSalvar->isHidden()) << "hidden until Enter in the start box";

    // The period lies in November while the working date is in December. This keeps the two
    // sources apart: DT_INI becomes 2026-11-01, yet AAMM is 2612.
    typeDates(QStringLiteral("01112026"), QStringLiteral("30112026"));
    EXPECT_FALSE(s.BtSalvar->isHidden());
    QTest::mouseClick(s.BtSalvar, Qt::LeftButton);

    // A successful save shows no message, so any recorded text is a refusal or an error and is
    // printed with the failure.
    EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('|').toStdString();
    const db::RecordSet r = rows(QStringLiteral("SELECT * FROM fiscal_arqsf_aef"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.text(0, QStringLiteral("AAMM")), QStringLiteral("2612"))
        << "the working date's month, not the period's";
    EXPECT_EQ(r.text(0, QStringLiteral("IND_APUR")), QStringLiteral("1"));
    EXPECT_EQ(r.text(0, QStringLiteral("UF")), QStringLiteral("SP"));
    EXPECT_EQ(r.text(0, QStringLiteral("DT_INI")), QStringLiteral("2026-11-01"));
    EXPECT_EQ(r.text(0, QStringLiteral("DT_FIN")), QStringLiteral("2026-11-30"));
    EXPECT_EQ(r.integer(0, QStringLiteral("CUS")), 7);
    EXPECT_EQ(r.text(0, QStringLiteral("DT_EM")), QStringLiteral("2026-12-02"));
    EXPECT_EQ(r.text(0, QStringLiteral("HR_EM")), QStringLiteral("10:11:12"));
    // An open period carries status 806; the closing test sees it turn into 999.
    EXPECT_EQ(r.integer(0, QStringLiteral("SPS")), 806);
    EXPECT_EQ(r.text(0, QStringLiteral("SIT_REG")), QStringLiteral("E"));
    // These columns must be NULL, not zero or empty text. CF_FAE, DT_FAE and HR_FAE get their
    // values when the period is closed.
    for (const char* untouched :
         {"NR_DF_I", "NR_DF_F", "QTD_DocP", "QTD_DocT", "QTD_DocE", "QTD_DocS", "CF_FAE", "DT_FAE", "HR_FAE"})
        EXPECT_TRUE(r.isNull(0, QString::fromLatin1(untouched))) << untouched;
    EXPECT_EQ(s.LBLnAEF->text(), QString()) << "the save ends at the start, which empties the number";
    EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INICIAR"));
    EXPECT_EQ(s.CMBSEL->currentText(), QString());
    EXPECT_EQ(state().AAMM_DATA, QStringLiteral("2612"));
}

// With both settings tables empty the screen falls back to IND_APUR 0 and UF "N". The stored row
// is checked as well as the label, since the defaults must reach the table too.
TEST_F(PeriodScreenTest, AnInstallationWithoutSettingsOpensMonthlyInStateN) {
    FISCAL_FRMESCRITA_FISCAL& s = open();
    choose(s.CMBSEL, QStringLiteral("ABRIR APURACAO"));
    EXPECT_EQ(s.LBLINDICADOR_APURACAO->text(), QStringLiteral("0-Mensal"));
    typeDates(QStringLiteral("01112026"), QStringLiteral("30112026"));
    QTest::mouseClick(s.BtSalvar, Qt::LeftButton);
    const db::RecordSet r = rows(QStringLiteral("SELECT IND_APUR, UF FROM fiscal_arqsf_aef"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.text(0, QStringLiteral("IND_APUR")), QStringLiteral("0"));
    EXPECT_EQ(r.text(0, QStringLiteral("UF")), QStringLiteral("N"));
}

TEST_F(PeriodScreenTest, RefusedOpeningsShowTheirTextsAndWriteNothing) {
    // Period 7 is open during all the cases, including those with a missing date. Since they show
    // only the date message, the dates are checked before the search for an open period, and the
    // first refusal ends the save.
    sql(
        QStringLiteral("INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, DT_INI, DT_FIN, SPS) VALUES "
                       "(7, '2611', '2026-10-01', '2026-10-31', 806)"));
    struct Case {
        const char* start;
        const char* end;
        const char* message;
        const char* title;
    };
    // The two date refusals carry the system title, while the refusal for an open period has an
    // empty one.
    const Case cases[] = {
        {"", "30112026", "FAVOR INFORMAR A DATA DE INICIO DO PERIODO PESQUISADO",
         "ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO"},
        {"01112026", "", "FAVOR INFORMAR A DATA DE TERMINO DO PERIODO PESQUISADO",
         "ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO"},
        {"01112026", "30112026",
         "JA EXISTE LANCAMENTO DE ARQUIVO FISCAL ABERTO COM O NUMERO -> 7  REFERENTE AO AAMM -> 2611 SOMENTE "
         "APOS O "
         "ENCERRAMENTO DESTA APURAÇÃO E PERMITIDA A ABERTURA DE UMA NOVA APURAÇÃO",
         ""},
    };
    for (const Case& c : cases) {
        // Messages pile up across the loop, so they are cleared for each case; otherwise the count
        // of one would hold only for the first.
        interaction().reset();
        FISCAL_FRMESCRITA_FISCAL& s = open();
        choose(s.CMBSEL, QStringLiteral("ABRIR APURACAO"));
        typeDates(QString::fromLatin1(c.start), QString::fromLatin1(c.end));
        QTest::mouseClick(s.BtSalvar, Qt::LeftButton);
        ASSERT_EQ(interaction().messages.size(), 1u) << c.message;
        // The texts contain accented letters and need UTF-8 decoding, whereas the dates above are
        // plain digits.
        EXPECT_EQ(interaction().messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(interaction().messages[0].title, QString::fromUtf8(c.title));
        // The one row is period 7, inserted at the top, so the refused opening added nothing.
        EXPECT_EQ(periodCount(), 1) << c.message;
        EXPECT_EQ(s.LBLPROCESSO, QStringLiteral("INFORMAR")) << "a refusal keeps the state";
    }
    const db::RecordSet r = rows(QStringLiteral("SELECT AAMM, SPS FROM fiscal_arqsf_aef WHERE nAEF = 7"));
    EXPECT_EQ(r.text(0, QStringLiteral("AAMM")), QStringLiteral("2611"));
    EXPECT_EQ(r.integer(0, QStringLiteral("SPS")), 806);
}

TEST_F(PeriodScreenTest, LeavingADateBoxChecksTheDate) {
    FISCAL_FRMESCRITA_FISCAL& s = open();
    choose(s.CMBSEL, QStringLiteral("ABRIR APURACAO"));
    // Day 31, month 13: the month is what gets refused, and the box is emptied along with the
    // message.
    QTest::keyClicks(s.MSKDATAINICIO, QStringLiteral("31132026"));
    // The event is sent straight to the box, so the check does not depend on the window really
    // having the keyboard focus. sendEvent delivers at once and does not take ownership, so the
    // same local object can be sent again below.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(s.MSKDATAINICIO, &out);
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].text, QStringLiteral("O MES INFORMADO NÃO E VALIDO "));
    EXPECT_EQ(s.MSKDATAINICIO->text(), MaskedDateBox::EMPTY);

    interaction().reset();
    QApplication::sendEvent(s.MSKDATAINICIO, &out);  // an empty box is accepted
    EXPECT_TRUE(interaction().messages.empty());
}

TEST_F(PeriodScreenTest, ClosesOnlyOnOrAfterTheLastDay) {
    // Period 3 is already closed and must stay out of the grid. Period 7 has UF PE and CUS 5,
    // values that differ from the default state N and from the 7 an opening writes as CUS, so a
    // value taken from the wrong place would show.
    sql(QStringLiteral(
        "INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, IND_APUR, UF, DT_INI, DT_FIN, CUS, DT_EM, HR_EM, SPS) "
        "VALUES (3, '2610', '0', 'SP', '2026-10-01', '2026-10-31', 5, '2026-10-01', '08:00:00', 999), "
        "(7, '2611', '0', 'PE', '2026-11-01', '2026-11-30', 5, '2026-11-01', '08:00:00', 806)"));
    // One day before the end: refused, and nothing changes.
    test::setWorkingDate(QDate(2026, 11, 29), QDateTime(QDate(2026, 11, 29), QTime(18, 0, 0)));
    FISCAL_FRMESCRITA_FISCAL& s = open();
    choose(s.CMBSEL, QStringLiteral("ENCERRAR APURACAO"));
    ASSERT_EQ(s.GRIDDADOS->rows(), 2) << "the heading and the one open period";
    EXPECT_EQ(s.GRIDDADOS->textMatrix(1, 0), QStringLiteral("7"));
    EXPECT_EQ(s.GRIDDADOS->textMatrix(1, 1), QStringLiteral("2611"));
    // The table holds 2026-11-01, and the grid shows it day first.
    EXPECT_EQ(s.GRIDDADOS->textMatrix(1, 2), QStringLiteral("01/11/2026"));
    EXPECT_EQ(s.GRIDDADOS->textMatrix(1, 3), QStringLiteral("30/11/2026"));
    EXPECT_EQ(s.GRIDDADOS->textMatrix(1, 4), QString());
    EXPECT_EQ(s.GRIDDADOS->textMatrix(1, 5), QStringLiteral("806"));
    clickPeriodRow(0);  // the heading chooses nothing
    EXPECT_TRUE(interaction().messages.empty());
    clickPeriodRow(1);
    ASSERT_EQ(interaction().messages.size(), 1u);
    EXPECT_EQ(interaction().messages[0].text,
              QStringLiteral(
                  "A DATA DE HOJE 29/11/2026 E MENOR QUE A DATA DO FIM DE PERIODO DE APURAÇÃO -> 30/11/2026  "
                  "REFERENTE AO AAMM -> 2611 SOMENTE APOS O DIA DE ENCERRAMENTO DO PERIODO DE APURAÇÃO E "
                  "PERMITIDA O FECHAMENTO DA APURAÇÃO"));
    EXPECT_FALSE(s.GRIDDADOS->isHidden()) << "the grid stays for another try";
    // CF_FAE is filled on closing, so NULL proves that the refused attempt wrote no part of it.
    EXPECT_TRUE(rows(QStringLiteral("SELECT CF_FAE FROM fiscal_arqsf_aef WHERE nAEF = 7"))
                    .isNull(0, QStringLiteral("CF_FAE")));

    // On the end date itself: the period shows on the tabs and "&Salvar" closes it. The clock, not
    // the working date, dates the closing.
    interaction().reset();
    // The working date equals the period's last day, which is enough to close. The clock is set
    // one day later, so DT_FAE 2026-12-01 can have come only from the clock.
    test::setWorkingDate(QDate(2026, 11, 30), QDateTime(QDate(2026, 12, 1), QTime(7, 30, 5)));
    // This destroys the screen that s refers to, so the rest of the test uses the screen member
    // and then c.
    open();
    choose(screen->CMBSEL, QStringLiteral("ENCERRAR APURACAO"));
    clickPeriodRow(1);
    EXPECT_TRUE(interaction().messages.empty()) << interaction().messageTexts().join('|').toStdString();
    FISCAL_FRMESCRITA_FISCAL& c = *screen;
    EXPECT_EQ(c.LBLPROCESSO, QStringLiteral("SEL"));
    EXPECT_EQ(c.LBLAAMM->text(), QStringLiteral("2611"));
    EXPECT_EQ(c.LBLUF->text(), QStringLiteral("PE"));
    EXPECT_EQ(c.LBLINDICADOR_APURACAO->text(), QStringLiteral("0-Mensal"));
    EXPECT_EQ(c.MSKDATAINICIO->text(), QStringLiteral("01/11/2026"));
    // The opening's fields are shown but locked, since closing must not change them.
    EXPECT_FALSE(c.FRAABERTURA->isEnabled());
    EXPECT_FALSE(c.BtSalvar->isHidden());
    EXPECT_EQ(c.LBLAJUDA,
              QStringLiteral("INFORME OS DADOS DA TELA SPED E TECLE SALVAR PARA ENCERRAR A ESCRITURAÇÃO"));
    QTest::mouseClick(c.BtSalvar, Qt::LeftButton);

    // The order by nAEF fixes the indexes used below: row 0 is period 3 and row 1 is period 7.
    const db::RecordSet r = rows(QStringLiteral("SELECT * FROM fiscal_arqsf_aef ORDER BY nAEF"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.integer(1, QStringLiteral("SPS")), 999);
    EXPECT_EQ(r.integer(1, QStringLiteral("CF_FAE")), 7);
    EXPECT_EQ(r.text(1, QStringLiteral("DT_FAE")), QStringLiteral("2026-12-01"));
    EXPECT_EQ(r.text(1, QStringLiteral("HR_FAE")), QStringLiteral("07:30:05"));
    // The opening's values stay as they were.
    EXPECT_EQ(r.text(1, QStringLiteral("AAMM")), QStringLiteral("2611"));
    EXPECT_EQ(r.text(1, QStringLiteral("DT_INI")), QStringLiteral("2026-11-01"));
    EXPECT_EQ(r.text(1, QStringLiteral("DT_FIN")), QStringLiteral("2026-11-30"));
    EXPECT_EQ(r.integer(1, QStringLiteral("CUS")), 5);
    EXPECT_EQ(r.text(1, QStringLiteral("DT_EM")), QStringLiteral("2026-11-01"));
    EXPECT_EQ(r.text(1, QStringLiteral("HR_EM")), QStringLiteral("08:00:00"));
    EXPECT_TRUE(r.isNull(1, QStringLiteral("QTD_DocP")));
    EXPECT_TRUE(r.isNull(0, QStringLiteral("CF_FAE"))) << "the closed period is not touched";
    EXPECT_EQ(c.LBLPROCESSO, QStringLiteral("INICIAR"));
}

// The right-click menu of the adjustment screen answers over the grid and the frames as over a
// blank spot of the screen.
TEST_F(PeriodScreenTest, TheRightClickMenuAnswersOverTheWholeScreen) {
    FISCAL_FRMESCRITA_FISCAL& s = open();
    s.show();
    // Mouse events of an item view arrive at its viewport, so the inner view is fetched to send
    // them there and not to the grid around it.
    auto* view = s.GRIDDADOS->findChild<QAbstractItemView*>();
    ASSERT_NE(view, nullptr);
    // The casts give the three entries one common type, without which the list could not be
    // deduced.
    for (QWidget* w : {static_cast<QWidget*>(view->viewport()), static_cast<QWidget*>(s.FRAOPCAO),
                       static_cast<QWidget*>(&s)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // Hidden before each pass, so that a menu left open by the previous widget cannot satisfy
        // the check.
        s.MNU_ESCRITA->hide();
        // The menu answers to the release of the right button; no press is needed before it.
        QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_TRUE(s.MNU_ESCRITA->isVisible());
    }
    // The same spot with the left button must leave the menu closed.
    s.MNU_ESCRITA->hide();
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(s.MNU_ESCRITA->isVisible());
}

TEST_F(PeriodScreenTest, HelpAndTheAdjustmentScreenOpenModally) {
    FISCAL_FRMESCRITA_FISCAL& s = open();
    QTest::mouseClick(s.BTAJUDA, Qt::LeftButton);
    EXPECT_EQ(state().ENTR_FORM, QStringLiteral("CONSULTA FISCAL"));
    s.MNUAJUSTE->trigger();
    // The list is in order of opening, help first, so index 1 below is the adjustment screen.
    // ASSERT stops the test before that index is used on a shorter list.
    ASSERT_EQ(interaction().modalScreens, QStringList({QStringLiteral("SIS_FRMAJUDA"),
                                                       QStringLiteral("FISCAL_FRMESCRITA_FISCAL_AJUSTE")}));
    auto* adjustment = qobject_cast<FISCAL_FRMESCRITA_FISCAL_AJUSTE*>(interaction().modalWidgets[1]);
    ASSERT_NE(adjustment, nullptr);
    EXPECT_EQ(adjustment->LBLPROCESSO, QStringLiteral("INICIAR"));
    EXPECT_EQ(state().ENTR_FORM, state().OUTRO_FORM) << "the adjustment screen copies the caller's tag";
    EXPECT_FALSE(s.MNUCADDOCOF->isEnabled());
    // The recorded modal widgets outlive their opening, and the test has to delete them.
    for (QWidget* w : interaction().modalWidgets) delete w;
}

// Every trapped procedure, made to fail, is recorded under its own code and name.
TEST_F(PeriodScreenTest, EveryProcedureRecordsItsFailureUnderItsOwnCodeAndName) {
    // The period ended on 30 November and the fixture's working date is 2 December, so the date
    // check lets the closing actions through.
    sql(QStringLiteral(
        "INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, IND_APUR, UF, DT_INI, DT_FIN, CUS, DT_EM, HR_EM, SPS) "
        "VALUES (7, '2611', '0', 'SP', '2026-11-01', '2026-11-30', 5, '2026-11-01', '08:00:00', 806)"));
    using S = FISCAL_FRMESCRITA_FISCAL;
    using Act = std::function<void(S&)>;
    // Does nothing itself: creating and showing the screen already runs the procedures of these
    // cases.
    const Act opening = [](S&) {};
    const Act opened = [](S& s) { choose(s.CMBSEL, QStringLiteral("ABRIR APURACAO")); };
    const Act closing = [this](S& s) {
        choose(s.CMBSEL, QStringLiteral("ENCERRAR APURACAO"));
        clickPeriodRow(1);
    };
    const Act saving = [&](S& s) {
        opened(s);
        typeDates(QStringLiteral("01122026"), QStringLiteral("31122026"));
        // click() works on a button that is not visible, unlike a click by the user, so it does
        // not depend on what the screen has shown so far.
        s.BtSalvar->click();
    };
    // Closing period 7: the opening is refused while it is open.
    const Act closed = [&](S& s) {
        closing(s);
        s.BtSalvar->click();
    };
    // Takes a pointer to member because no screen exists yet when the table is built. The box is
    // looked up on the screen each case receives.
    const auto leaving = [](MaskedDateBox* S::*box) {
        return [box](S& s) {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(s.*box, &out);
        };
    };
    // The cases run in this order on the same database row. Those that click period 7 in the grid
    // need it still open, so a new one belongs before the GRAVAR_FISCAL_SPED1_1010 case.
    const std::pair<test::ExpectedTrap, Act> cases[] = {
        {{"Form_Load", "T-0751-00000", "Form_Load"}, opening},
        {{"INICIAR_TELA", "T-0751-00001", "INICIAR_TELA"}, opening},
        {{"LIMPAR_CAMPOS", "T-0751-00002", "LIMPAR_CAMPOS"}, opening},
        {{"IDENTIFICAR_FORMULARIO", "T-0751-00003", "IDENTIFICAR_FORMULARIO"}, opening},
        {{"CARREGAR_COMBO", "T-0751-00004", "CARREGAR_COMBO"}, opening},
        {{"MOSTRAR_OBJETOS", "T-0751-00006", "MOSTRAR_OBJETOS"}, opening},
        {{"MOSTRAR_BOTOES", "T-0751-00007", "MOSTRAR_BOTOES"}, opening},
        {{"AJUSTAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL", "T-0751-00016",
          "AJUSTAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL"},
         opening},
        {{"CMBSEL_Click", "T-0751-00009", "CMBSEL_Click"}, opened},
        {{"MSKDATAINICIO_KeyPress", "T-0751-00012", "MSKDATAINICIO_KeyPress"},
         [&](S& s) {
             // The date boxes must be on show for input first, then a single digit is enough to
             // reach the key handler.
             opened(s);
             QTest::keyClick(s.MSKDATAINICIO, Qt::Key_1);
         }},
        {{"MSKDATAFIM_KeyPress", "T-0751-00013", "MSKDATAFIM_KeyPress"},
         [&](S& s) {
             opened(s);
             QTest::keyClick(s.MSKDATAFIM, Qt::Key_1);
         }},
        {{"MSKDATAINICIO_LostFocus", "T-0751-00014", "MSKDATAINICIO_LostFocus"}, leaving(&S::MSKDATAINICIO)},
        {{"MSKDATAFIM_LostFocus", "T-0751-00015", "MSKDATAFIM_LostFocus"}, leaving(&S::MSKDATAFIM)},
        {{"CONSISTE", "T-0751-00011", "CONSISTE"}, saving},
        {{"ATUALIZAR_STATUS_VELDRANO", "T-0751-00008", "ATUALIZAR_STATUS_VELDRANO"}, closed},
        {{"GRAVAR_fiscal_arqsf_aef", "T-0751-00023", "GRAVAR_fiscal_arqsf_aef"}, closed},
        {{"BtSalvar_Click", "T-0751-00103", "BtSalvar_Click"}, saving},
        {{"CARREGAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL", "T-0751-00017",
          "CARREGAR_GRIDFISCAL_ARQLF_ARQSCRITAFISCAL"},
         [](S& s) { choose(s.CMBSEL, QStringLiteral("ENCERRAR APURACAO")); }},
        {{"GRIDDADOS_Click", "T-0751-00018", "GRIDDADOS_Click"}, closing},
        {{"MOSTRAR_DADOS", "T-0751-00005", "MOSTRAR_DADOS"}, closing},
        // Last of the closings: the period is closed before this step fails.
        {{"GRAVAR_FISCAL_SPED1_1010", "T-0751-00020", "GRAVAR_FISCAL_SPED1_1010"}, closed},
        {{"BtCancelar_Click", "T-0751-00101", "BtCancelar_Click"},
         [&](S& s) {
             opened(s);
             s.BtCancelar->click();
         }},
        {{"BtSair_Click", "T-0751-00102", "BtSair_Click"}, [](S& s) { s.BtSair->click(); }},
        {{"BTAJUDA_Click", "T-0751-00100", "BTAJUDA_Click"}, [](S& s) { s.BTAJUDA->click(); }},
        {{"MNUAJUSTE_Click", "T-0751-00019", "MNUAJUSTE_Click"}, [](S& s) { s.MNUAJUSTE->trigger(); }},
    };
    // The screen is opened inside the action, not before it, because procedures such as Form_Load
    // run during opening and their failure must already be in place. Each case also gets a fresh
    // screen this way.
    for (const auto& [expected, act] : cases) test::expectRecorded(expected, [&] { act(open()); });
    // The help and adjustment cases can leave modal widgets behind. They are deleted once, after
    // the last case, and an empty list needs no special handling.
    for (QWidget* w : interaction().modalWidgets) delete w;
}

}  // namespace
