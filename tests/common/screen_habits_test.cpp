/*
 * Drives the shared input rules with synthetic key, mouse and wheel events and then checks the
 * widgets' state: typed text turned to capitals, a date box with a fixed mask, a limit counted in
 * characters, and the wheel over option boxes. The events are delivered synchronously, so a check
 * can directly follow the event it is about. Filters and limits are installed before the typing
 * they should affect. Tests that depend on focus or layout first show a window and wait for it,
 * because neither is settled before that.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "common/ui/column_width.h"
#include "common/ui/masked_date_box.h"
#include "common/ui/upper_case_filter.h"
#include "common/ui/wheel_rule.h"

using namespace vel;

namespace {

// Types any text, accented letters included, as key events carrying that text.
void type(QWidget* w, const QString& text) {
    // The key code names no letter, so a widget can take the character from the event's text
    // alone. Each UTF-16 unit becomes a press and a release of its own.
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

TEST(UpperCaseFilter, TypedKeysOfTheFormOnly) {
    // Held by pointer so that the form can be destroyed in mid-test while `outside` lives on.
    auto form = std::make_unique<QWidget>();
    auto* inside = new QLineEdit(form.get());
    UpperCaseFilter::install(form.get());
    auto* later = new QLineEdit(form.get());  // controls made after the filter are covered too
    QLineEdit outside;

    type(inside, QStringLiteral("nota fiscal, 1.5 ção"));
    EXPECT_EQ(inside->text(), QStringLiteral("NOTA FISCAL, 1.5 ÇÃO"));
    QTest::keyClicks(later, QStringLiteral("abc"));
    EXPECT_EQ(later->text(), QStringLiteral("ABC"));
    QTest::keyClicks(&outside, QStringLiteral("abc"));
    EXPECT_EQ(outside.text(), QStringLiteral("abc"));

    form.reset();  // the filter goes with its form
    QTest::keyClicks(&outside, QStringLiteral("d"));
    EXPECT_EQ(outside.text(), QStringLiteral("abcd"));
}

TEST(UpperCaseFilter, DroppedCharactersAreNotTyped) {
    QWidget login;
    auto* user = new QLineEdit(&login);
    UpperCaseFilter::install(&login, QStringLiteral(",."));
    // Eleven keys are sent and nine arrive: the full stop and the comma are swallowed, the rest is
    // capitalised.
    QTest::keyClicks(user, QStringLiteral("jo.ao,silva"));
    EXPECT_EQ(user->text(), QStringLiteral("JOAOSILVA"));
}

TEST(MaskedDateBox, ReadsAsTheMaskAndTakesDigitsOnly) {
    MaskedDateBox box;
    EXPECT_EQ(box.text(), QStringLiteral("__/__/____"));
    EXPECT_EQ(MaskedDateBox::EMPTY, QStringLiteral("__/__/____"));

    QTest::keyClicks(&box, QStringLiteral("1"));
    EXPECT_EQ(box.text(), QStringLiteral("1_/__/____"));
    // After "1", the 2 completes the day; "a", "-", "/" and the blank are ignored without moving
    // anything, so 0 and 3 fill the month across the separator.
    QTest::keyClicks(&box, QStringLiteral("2a-/0 3"));
    EXPECT_EQ(box.text(), QStringLiteral("12/03/____"));
    // 2024 fills the last four positions and the three nines find no room; they neither overwrite
    // nor shift the date.
    QTest::keyClicks(&box, QStringLiteral("2024999"));
    EXPECT_EQ(box.text(), QStringLiteral("12/03/2024"));

    // Backspace steps back over the separators.
    box.setCursorPosition(6);
    // Position 6 is just after the second "/". The key skips that separator and empties position
    // 4, the 3 of the month. The two further presses empty position 3, then skip the first "/" and
    // empty position 1. Digits to the right stay in their places instead of moving up.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("12/0_/2024"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("1_/__/2024"));
    QTest::keyClicks(&box, QStringLiteral("5"));
    EXPECT_EQ(box.text(), QStringLiteral("15/__/2024"));

    // The date is still incomplete here (15/__/2024), and Return must be reported all the same.
    QSignalSpy entered(&box, &QLineEdit::returnPressed);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(entered.count(), 1);

    // Entering by Tab selects the whole text; the first digit starts the date afresh.
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("3"));
    EXPECT_EQ(box.text(), QStringLiteral("3_/__/____"));

    box.clear();
    EXPECT_EQ(box.text(), QStringLiteral("__/__/____"));
    box.setText(QStringLiteral("31/12/2024"));
    EXPECT_EQ(box.text(), QStringLiteral("31/12/2024"));
    // A null string has to give the empty mask as well, so that the separators can't be lost
    // through setText.
    box.setText(QString());
    EXPECT_EQ(box.text(), QStringLiteral("__/__/____"));
}

TEST(MaskedDateBox, AClickPastTheMaskTypesFromTheFirstEmptyPosition) {
    QWidget form;
    auto* before = new QLineEdit(&form);
    auto* box = new MaskedDateBox(&form);
    form.resize(400, 60);
    before->setGeometry(0, 0, 100, 30);
    box->setGeometry(110, 0, 250, 30);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Focus starts in the other box, so that the click below is also what brings the date box into
    // focus.
    before->setFocus();

    // The first click enters the empty box far to the right of its mask.
    const QPoint right(box->width() - 4, box->height() / 2);
    QTest::mouseClick(box, Qt::LeftButton, {}, right);
    QTest::keyClicks(box, QStringLiteral("1012"));
    EXPECT_EQ(box->text(), QStringLiteral("10/12/____"));
    // A click past the typed digits of the focused box goes on where they end.
    QTest::mouseClick(box, Qt::LeftButton, {}, right);
    QTest::keyClicks(box, QStringLiteral("2026"));
    EXPECT_EQ(box->text(), QStringLiteral("10/12/2026"));
    // A click on a typed digit stays there, so that a digit can be corrected.
    box->setText(QStringLiteral("10/1_/____"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    // The first empty position of 10/1_/____ is 4, so a cursor below 4 shows that the click was
    // not moved there.
    EXPECT_LT(box->cursorPosition(), 4);

    // Focus given by the program (after a refused date) lands on the first empty position too.
    box->setText(MaskedDateBox::EMPTY);
    // Position 10 is the end of the mask, where a digit would find no place. Leaving the cursor
    // there proves that gaining focus moves it.
    box->setCursorPosition(10);
    before->setFocus();
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(box, QStringLiteral("3"));
    EXPECT_EQ(box->text(), QStringLiteral("3_/__/____"));
}

TEST(ColumnWidth, ABoxTakesWholeCharactersUpToItsColumnsWidth) {
    const QString smile = QStringLiteral("\U0001F600");  // two UTF-16 units, one character
    // `before` goes in as single keys, `pasted` as one piece; `allowed` is the pattern handed to
    // limitToColumnWidth along with the width of 10.
    struct Case {
        const char* what;
        QString before;  // typed first
        QString pasted;
        QString allowed;
        QString expected;
    } cases[] = {
        {"an emoji pasted across the last character",
         QStringLiteral("510212345"),
         smile + smile,
         {},
         QStringLiteral("510212345") + smile},
        {"an emoji pasted into a full box",
         QStringLiteral("5102123456"),
         smile,
         {},
         QStringLiteral("5102123456")},
        {"ten emoji",
         {},
         QString(11, QLatin1Char('x')).replace(QLatin1Char('x'), smile),
         {},
         QString(10, QLatin1Char('x')).replace(QLatin1Char('x'), smile)},
        {"plain text cut at the width",
         {},
         QStringLiteral("123456789012345"),
         {},
         QStringLiteral("1234567890")},
        {"accented letters count one each",
         {},
         QStringLiteral("ÇÃOÉÍÓÚÂÊÔX"),
         {},
         QStringLiteral("ÇÃOÉÍÓÚÂÊÔ")},
        {"a half pair pasted alone", QStringLiteral("51"), smile.left(1), {}, QStringLiteral("51")},
        {"digits only: a letter is refused", QStringLiteral("12"), QStringLiteral("a"),
         QStringLiteral("\\d*"), QStringLiteral("12")},
        {"digits only: digits cut at the width",
         {},
         QStringLiteral("123456789012"),
         QStringLiteral("\\d*"),
         QStringLiteral("1234567890")},
    };
    for (const auto& c : cases) {
        QLineEdit box;
        limitToColumnWidth(&box, 10, c.allowed);
        QTest::keyClicks(&box, c.before);
        // Inserting in one call stands for a paste: the limit must cut the piece, not refuse it
        // whole. With nine digits in the box, two emoji would make 11 characters, so one is kept.
        // The result is 10 characters but 11 UTF-16 units, which a limit counted in units would
        // have cut through the middle of the pair.
        box.insert(c.pasted);
        EXPECT_EQ(box.text(), c.expected) << c.what;
    }
}

// One notch of the wheel down over `w`.
void wheelDown(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    // The pixel delta is left null and the angle delta carries the movement: 120 is one notch in
    // Qt's eighths of a degree, negative for down.
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // Sending through the application lets filters installed on it see the event, and the handling
    // is over when the call returns.
    QApplication::sendEvent(w, &e);
}

TEST(WheelRule, AnOptionBoxChangesByTheWheelOnlyWithTheFocus) {
    WheelRule::install(*qApp);
    WheelRule::install(*qApp);  // a second call is no second filter
    QWidget window;
    auto* area = new QScrollArea(&window);
    (new QVBoxLayout(&window))->addWidget(area);
    auto* page = new QWidget;
    auto* rows = new QVBoxLayout(page);
    auto* other = new QLineEdit(page);
    rows->addWidget(other);
    std::vector<QComboBox*> boxes;
    // Both kinds are covered because an editable box has a line edit inside it, which takes part
    // in its focus.
    for (bool editable : {false, true}) {
        auto* box = new QComboBox(page);
        box->setEditable(editable);
        // The first item is current at the start, so an accepted notch down shows as a change to
        // PERIODO.
        box->addItems({QStringLiteral("Opcoes de Filtro"), QStringLiteral("PERIODO"), QStringLiteral("DIA")});
        rows->addWidget(box);
        boxes.push_back(box);
    }
    // The labels make the page much taller than the window; without them the scroll bar would have
    // no range and the scrolling checks would fail.
    for (int i = 0; i < 30; ++i) rows->addWidget(new QLabel(QStringLiteral("linha %1").arg(i), page));
    area->setWidgetResizable(true);
    area->setWidget(page);
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    // A widget receives focus only in the active window, so the focus checks mean nothing until
    // this holds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    for (QComboBox* box : boxes) {
        // Read afresh for each box, since the notch over the box before it has already moved the
        // page.
        const int scrolled = area->verticalScrollBar()->value();
        wheelDown(box);
        EXPECT_EQ(box->currentText(), QStringLiteral("Opcoes de Filtro")) << box->isEditable();
        // The wheel must not hand the box the focus either, or a second notch would change the
        // option.
        EXPECT_FALSE(box->hasFocus());
        EXPECT_GT(area->verticalScrollBar()->value(), scrolled) << "the page scrolls instead";
    }
    // With the focus the roles are reversed: the box takes the notch and the page stays. Both
    // boxes still show their first item, as the loop above left them unchanged.
    for (QComboBox* box : boxes) {
        box->setFocus();
        const int scrolled = area->verticalScrollBar()->value();
        wheelDown(box);
        EXPECT_EQ(box->currentText(), QStringLiteral("PERIODO")) << box->isEditable();
        EXPECT_EQ(area->verticalScrollBar()->value(), scrolled);
    }
}

}  // namespace
