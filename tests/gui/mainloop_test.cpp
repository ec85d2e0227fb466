// The main loop: ending the program, focus return, and the two lists scrolling together.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "globals.h"
#include "mainloop.h"
#include "program.h"
#include "testaccess.h"

namespace {

// A test puts the widgets or globals into a state, lets pass() run the main loop once or a given
// number of times, and reads the result from the prompts, the focus, the top rows and the globals
// endRequest, focusReturnCountdown and syncedTopIndex. A press or menu choice is only noted at
// first and the question comes in the following pass, so an answer may be scripted between the
// two. Cases that really end the program run inside EXPECT_EXIT, in a child process.
QAction* menuAction(fr::Form& form, const char* name)
{
    return fr::widgetOf(form)->findChild<QAction*>(QString::fromLatin1(name));
}

// The window is activated first because Qt gives the keyboard focus only to a widget in the active
// window; in an inactive one setFocus merely marks the widget for later. Processing events lets
// the activation and focus change arrive before the caller goes on.
void focusAndWait(QWidget* w)
{
    fr::widgetOf(fr::form("MAINFORM"))->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

}  // namespace

class EndRequestTest : public ProgramTest {};

TEST_F(EndRequestTest, EndButtonAsksAndCancelChangesNothing)
{
    loadRows({"00:00:00 a", "00:03:00 b"});
    QTest::mouseClick(fr::widgetOf(control("BUTTON3")), Qt::LeftButton);
    user.answers = {fr::Answer::Cancel};
    pass();
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].caption, sjis("演奏時間 表示"));
    EXPECT_EQ(user.shown[0].text, sjis("終了します。"));
    EXPECT_EQ(user.shown[0].buttons, fr::Buttons::OkCancel);
    EXPECT_EQ(user.shown[0].icon, fr::Icon::Question);
    // Cancel has to bring the request back to 0, so that later passes do not ask again without a
    // new press.
    EXPECT_EQ(endRequest, 0);
    EXPECT_EQ(fr::rowCount(control("LIST2")), 2);

    // Asked again on the next press.
    QTest::mouseClick(fr::widgetOf(control("BUTTON3")), Qt::LeftButton);
    user.answers = {fr::Answer::Cancel};
    pass();
    EXPECT_EQ(user.shown.size(), 2u);
}

TEST_F(EndRequestTest, OkEndsWithStatusZero)
{
    // In this style the child runs the test program afresh up to the statement below, instead of
    // going on from a bare fork, which would carry over only the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The click and the answer belong inside the statement, so that only the child has a pending
    // request. The empty pattern accepts whatever the child prints.
    EXPECT_EXIT(
        {
            QTest::mouseClick(fr::widgetOf(control("BUTTON3")), Qt::LeftButton);
            user.answers = {fr::Answer::Ok};
            pass();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(EndRequestTest, MenuItemAndCtrlQActLikeTheButton)
{
    menuAction(mainForm(), "MENUEND")->trigger();
    user.answers = {fr::Answer::Cancel};
    pass();
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].text, sjis("終了します。"));

    // Ctrl+Q reaches the menu item only while the form window itself has the focus.
    focusAndWait(fr::widgetOf(control("LIST2")));
    // No answer is scripted for this key, as no question is expected while LIST2 has the focus.
    QTest::keyClick(fr::widgetOf(control("LIST2")), Qt::Key_Q, Qt::ControlModifier);
    pass();
    EXPECT_EQ(user.shown.size(), 1u);
    focusAndWait(fr::clientOf(mainForm()));
    QTest::keyClick(fr::clientOf(mainForm()), Qt::Key_Q, Qt::ControlModifier);
    user.answers = {fr::Answer::Cancel};
    pass();
    EXPECT_EQ(user.shown.size(), 2u);
}

TEST_F(EndRequestTest, CloseBoxIsRefusedAndEndsWithoutQuestion)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // close() returns false when the window ignores the close event, which is why the window is
    // still visible below.
    EXPECT_FALSE(fr::widgetOf(mainForm())->close());  // refused by the close query
    EXPECT_EQ(endRequest, 2);
    EXPECT_TRUE(fr::widgetOf(mainForm())->isVisible());
    EXPECT_TRUE(user.shown.empty());
    // The child repeats the test from its start, including the refused close, so endRequest is 2
    // there as well when ENDSCAN looks at it.
    EXPECT_EXIT(ENDSCAN(), ::testing::ExitedWithCode(0), "");
}

TEST_F(EndRequestTest, ButtonAfterCloseRequestAsksAgain)
{
    fr::widgetOf(mainForm())->close();
    ASSERT_EQ(endRequest, 2);
    // The press has to replace the pending 2, because ENDSCAN ends the program on a 2 without
    // asking.
    QTest::mouseClick(fr::widgetOf(control("BUTTON3")), Qt::LeftButton);
    user.answers = {fr::Answer::Cancel};
    pass();
    EXPECT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(endRequest, 0);
}

class FocusReturnTest : public ProgramTest {
protected:
    using Clock = std::chrono::steady_clock;

    // Passes until the focus is back on the window (or `limit` has gone by); how long they took.
    Clock::duration passesUntilFocusReturns(Clock::duration limit = std::chrono::seconds(5))
    {
        const Clock::time_point start = Clock::now();
        while (fr::focusedWindow() != fr::handleOf(mainForm()) && Clock::now() - start < limit)
            pass();
        return Clock::now() - start;
    }

    // Passes for a while, woken every `every` by a timer: a loop with nothing to do sleeps.
    void passWhile(Clock::duration time, std::chrono::milliseconds every)
    {
        QTimer waker;
        waker.start(every);
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < time) pass();
    }
};

TEST_F(FocusReturnTest, FocusReturnsAfterHalfASecondElsewhereButNotFromAPicker)
{
    for (const char* place : {"LIST1", "BUTTON2"}) {
        SCOPED_TRACE(place);
        focusAndWait(fr::widgetOf(control(place)));
        ASSERT_EQ(fr::focusedWindow(), fr::handleOf(control(place)));
        EXPECT_GE(passesUntilFocusReturns(), std::chrono::milliseconds(500));
        EXPECT_EQ(fr::focusedWindow(), fr::handleOf(mainForm()));
        EXPECT_EQ(focusReturnCountdown, 500);
    }

    // Not counted down while a picker or the window itself has the focus.
    for (const char* place : {"COMBO2", "MAINFORM"}) {
        SCOPED_TRACE(place);
        focusAndWait(std::string(place) == "MAINFORM" ? fr::clientOf(mainForm())
                                                      : fr::widgetOf(control(place)));
        focusReturnCountdown = 3;
        passWhile(std::chrono::milliseconds(50), std::chrono::milliseconds(5));
        EXPECT_EQ(focusReturnCountdown, 3);
    }
    EXPECT_EQ(fr::focusedWindow(), fr::handleOf(mainForm()));
}

TEST_F(FocusReturnTest, PickerKeepsTheKeysWhileItsListIsOpen)
{
    // The opened list is a window of its own; a user reading it for longer than the countdown
    // still picks in the picker, which then keeps the keys.
    auto* picker = qobject_cast<QComboBox*>(fr::widgetOf(control("COMBO1")));
    focusAndWait(picker);
    picker->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(picker->view()->isVisible());
    passWhile(std::chrono::milliseconds(700), std::chrono::milliseconds(5));
    EXPECT_EQ(fr::focusedWindow(), fr::handleOf(control("COMBO1")));
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(picker->view()->isVisible());
    EXPECT_EQ(picker->currentIndex(), 4);
    EXPECT_EQ(fr::focusedWindow(), fr::handleOf(control("COMBO1")));
}

TEST_F(FocusReturnTest, MessagesArrivingMeanwhileDoNotSpeedItUp)
{
    // A timer firing as often as it can stands for a client reading the accessible tree: every
    // request is a window message.
    focusAndWait(fr::widgetOf(control("LIST2")));
    QTimer flood;
    flood.start(0);
    EXPECT_GE(passesUntilFocusReturns(), std::chrono::milliseconds(500));
    EXPECT_EQ(fr::focusedWindow(), fr::handleOf(mainForm()));
}

TEST_F(FocusReturnTest, IdleLoopMakesNoPassUntilAMessageArrives)
{
    // The window has the focus and nothing waits: a pass returns only when a message comes.
    focusAndWait(fr::clientOf(mainForm()));
    deliverAll();
    QTimer::singleShot(std::chrono::milliseconds(100), [] {});
    const Clock::time_point start = Clock::now();
    pass();
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100));
}

TEST_F(FocusReturnTest, WithoutAScreenReaderKeysInTheListDoNotHoldTheFocus)
{
    // (With one connected, each key starts the countdown again: the end-to-end tests try that on
    // the desktop's accessibility bus.)
    ASSERT_FALSE(QAccessible::isActive());
    QWidget* list = fr::widgetOf(control("LIST1"));
    focusAndWait(list);
    for (int key = 0; key < 8 && fr::focusedWindow() != fr::handleOf(mainForm()); ++key) {
        QTest::keyClick(list, Qt::Key_Down);
        passWhile(std::chrono::milliseconds(200), std::chrono::milliseconds(20));
    }
    EXPECT_EQ(fr::focusedWindow(), fr::handleOf(mainForm()));
}

class ScrollSyncTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        fill(100);
    }
    // Fills the lists directly and with equal row counts, so every row number is valid in both.
    // syncedTopIndex is left as it was, which the test with the stale row depends on.
    void fill(int rows)
    {
        fr::clearRows(control("LIST1"));
        fr::clearRows(control("LIST2"));
        for (int i = 0; i < rows; ++i) {
            fr::appendRow(control("LIST1"), " 03:00");
            fr::appendRow(control("LIST2"), "00:00:00 row " + std::to_string(i));
        }
    }
    int top(const char* list) { return fr::topRow(control(list)); }
};

TEST_F(ScrollSyncTest, EitherListLeadsTheOther)
{
    // LIST1 still stands on the remembered row and LIST2 does not, so LIST2 counts as the one that
    // moved and LIST1 follows.
    fr::setTopRow(control("LIST2"), 10);
    pass();
    EXPECT_EQ(top("LIST1"), 10);
    EXPECT_EQ(syncedTopIndex, 10);

    // Now LIST1 at 25 differs from the remembered 10, so it leads and LIST2 is brought from 10 to
    // 25.
    fr::setTopRow(control("LIST1"), 25);
    pass();
    EXPECT_EQ(top("LIST2"), 25);
    EXPECT_EQ(syncedTopIndex, 25);

    syncedTopIndex = 7;  // equal top rows: nothing is changed, not even the remembered row
    pass();
    EXPECT_EQ(syncedTopIndex, 7);
}

TEST_F(ScrollSyncTest, EmptyTimesListLetsTheTitlesScrollAlone)
{
    fr::clearRows(control("LIST1"));
    fr::setTopRow(control("LIST2"), 10);
    // An empty LIST1 stays at top row 0; were it followed, LIST2 would be pulled back from 10 to
    // 0.
    pass();
    EXPECT_EQ(top("LIST2"), 10);
    EXPECT_EQ(top("LIST1"), 0);
}

TEST_F(ScrollSyncTest, StaleRememberedRowTakesTheFirstScrollForTheOtherList)
{
    fr::setTopRow(control("LIST2"), 30);
    pass();
    ASSERT_EQ(syncedTopIndex, 30);
    fill(100);  // a new list: both top rows 0, the remembered row still 30
    // With 30 remembered, LIST1 at 0 looks as if it had moved, and that outweighs the real move of
    // LIST2 to 5.
    fr::setTopRow(control("LIST2"), 5);
    pass();
    EXPECT_EQ(top("LIST2"), 0);  // taken for a move of LIST1 and set back once
    EXPECT_EQ(syncedTopIndex, 0);
    // The remembered row is 0 by now and matches LIST1, so the same scroll is credited to LIST2.
    fr::setTopRow(control("LIST2"), 5);
    pass();
    EXPECT_EQ(top("LIST1"), 5);
}

TEST_F(ScrollSyncTest, RecordsTheTopRowTheListCanReallyShow)
{
    // Row 99 is the last of 100 and cannot stand at the top while several rows fit in view, so the
    // list stops earlier. Remembering 99 instead of the real row would make the next scroll of
    // LIST2 look like one of LIST1.
    fr::setTopRow(control("LIST1"), 99);
    pass();
    EXPECT_LT(top("LIST1"), 99);
    EXPECT_EQ(syncedTopIndex, top("LIST1"));
    EXPECT_EQ(top("LIST2"), top("LIST1"));
}
