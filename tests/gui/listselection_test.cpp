// LIST1 and LIST2 as one table: a click in either list is mirrored, with its top row, to the other.
#include <QAbstractScrollArea>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "globals.h"
#include "mainloop.h"
#include "program.h"
#include "testaccess.h"

namespace {

// Each test drives LIST1 and LIST2 as a user would and then compares the selected rows, and in one
// case the top rows, of both lists. Rows come from timedRows, whose start times lie three minutes
// apart from 19:00:00, so row 5 reads "19:15:00 Piece 5". showTimes loads them and presses
// BUTTON1, which fills LIST1; click then sends one mouse click and calls IVNTSCAN, which carries
// the change across. Until IVNTSCAN has run, the other list must not be expected to follow.
std::vector<std::string> timedRows(int count)
{
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) {
        const int minutes = 19 * 60 + i * 3;
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d:00", minutes / 60, minutes % 60);
        rows.push_back(std::string(clock) + " Piece " + std::to_string(i));
    }
    return rows;
}

class ListSelectionTest : public ProgramTest {
protected:
    void showTimes(int rows)
    {
        loadRows(timedRows(rows));
        pressButton("BUTTON1");
    }

    // A click and its change procedure alone, without the scroll sync of a whole pass, so that
    // what is seen is the procedure's own doing.
    void click(const std::string& list, int row)
    {
        clickRow(list, row);
        IVNTSCAN();
        // A fatal assertion leaves only this helper, so the calling test still goes on to its own
        // checks after a failure here.
        ASSERT_FALSE(fr::eventWaiting());
    }
};

TEST_F(ListSelectionTest, ClickInEitherListIsMirroredToTheOther)
{
    showTimes(10);
    click("LIST1", 5);
    EXPECT_EQ(selectedRows("LIST1"), std::vector<int>{5});
    EXPECT_EQ(selectedRows("LIST2"), std::vector<int>{5});
    click("LIST2", 2);
    // A click toggles its row and leaves the others alone, so row 2 joins row 5. The result is in
    // row order, not click order.
    EXPECT_EQ(selectedRows("LIST1"), (std::vector<int>{2, 5}));
    EXPECT_EQ(selectedRows("LIST2"), (std::vector<int>{2, 5}));
    // Row 5 was first chosen in LIST1 and is now cleared there; row 62's counterpart below clears
    // from LIST2 what LIST2 chose.
    click("LIST1", 5);
    EXPECT_EQ(selectedRows("LIST1"), std::vector<int>{2});
    EXPECT_EQ(selectedRows("LIST2"), std::vector<int>{2});
    click("LIST2", 2);
    EXPECT_TRUE(selectedRows("LIST1").empty());
    EXPECT_TRUE(selectedRows("LIST2").empty());
}

TEST_F(ListSelectionTest, AListThatTakesTheFocusShowsItsCaretOnTheTopRow)
{
    showTimes(10);
    fr::Control& list2 = control("LIST2");
    QWidget* viewport = qobject_cast<QAbstractScrollArea*>(fr::widgetOf(list2))->viewport();
    const auto row = [&](int i) { return viewport->grab(fr::rowRect(list2, i)).toImage(); };
    const QImage top = row(0);
    const QImage second = row(1);
    fr::widgetOf(list2)->setFocus(Qt::TabFocusReason);
    EXPECT_NE(row(0), top);
    EXPECT_EQ(row(1), second);

    // Space acts on that row, Down goes on from it.
    QTest::keyClick(fr::widgetOf(list2), Qt::Key_Space);
    QTest::keyClick(fr::widgetOf(list2), Qt::Key_Down);
    QTest::keyClick(fr::widgetOf(list2), Qt::Key_Space);
    IVNTSCAN();  // the first Space's change; the keys typed after it are read then
    IVNTSCAN();
    EXPECT_EQ(selectedRows("LIST2"), (std::vector<int>{0, 1}));
}

TEST_F(ListSelectionTest, SpaceTogglesTheCaretRowAndShiftClickOnlyTheClickedRow)
{
    showTimes(10);
    click("LIST1", 2);
    QWidget* list1 = fr::widgetOf(control("LIST1"));
    list1->setFocus();
    // The click left the caret on row 2, so two steps down bring it to row 4, and Space adds that
    // row to the one already chosen.
    QTest::keyClick(list1, Qt::Key_Down);
    QTest::keyClick(list1, Qt::Key_Down);
    QTest::keyClick(list1, Qt::Key_Space);
    IVNTSCAN();
    EXPECT_EQ(selectedRows("LIST1"), (std::vector<int>{2, 4}));
    EXPECT_EQ(selectedRows("LIST2"), (std::vector<int>{2, 4}));
    QTest::keyClick(list1, Qt::Key_Space);
    IVNTSCAN();
    EXPECT_EQ(selectedRows("LIST2"), std::vector<int>{2});

    // Shift does not select a range: the clicked row alone changes.
    fr::Control& list2 = control("LIST2");
    // The caret stands on row 4, so a range selection would take rows 4 to 7. Only row 7 may join
    // row 2.
    QTest::mouseClick(fr::viewportOf(list2), Qt::LeftButton, Qt::ShiftModifier,
                      fr::rowRect(list2, 7).center());
    IVNTSCAN();
    EXPECT_EQ(selectedRows("LIST2"), (std::vector<int>{2, 7}));
    EXPECT_EQ(selectedRows("LIST1"), (std::vector<int>{2, 7}));
}

// A press that follows the last one quickly reaches the list as a double-click (press, release,
// double-click, release); each press toggles its row and is mirrored.
TEST_F(ListSelectionTest, EveryPressOfAQuickSeriesTogglesItsRow)
{
    showTimes(10);
    for (const std::string list : {"LIST1", "LIST2"}) {
        fr::Control& c = control(list);
        QWidget* viewport = fr::viewportOf(c);
        const QPoint row3 = fr::rowRect(c, 3).center();
        clickRow(list, 3);
        IVNTSCAN();
        EXPECT_EQ(selectedRows("LIST1"), std::vector<int>{3}) << list;
        EXPECT_EQ(selectedRows("LIST2"), std::vector<int>{3}) << list;
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, row3);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, row3);
        IVNTSCAN();
        EXPECT_TRUE(selectedRows("LIST1").empty()) << list;
        EXPECT_TRUE(selectedRows("LIST2").empty()) << list;
        clickRow(list, 3);  // the third press of a triple click is a plain press again
        IVNTSCAN();
        EXPECT_EQ(selectedRows("LIST1"), std::vector<int>{3}) << list;
        EXPECT_EQ(selectedRows("LIST2"), std::vector<int>{3}) << list;
        clickRow(list, 3);
        IVNTSCAN();
    }
    // A double-click with a button other than the left one changes nothing, as its press does not.
    fr::Control& list1 = control("LIST1");
    QTest::mouseDClick(fr::viewportOf(list1), Qt::RightButton, {}, fr::rowRect(list1, 2).center());
    IVNTSCAN();
    EXPECT_TRUE(selectedRows("LIST1").empty());
}

TEST_F(ListSelectionTest, BeforeTheTimesAreShownLIST2SelectsAlone)
{
    // BUTTON1 is deliberately not pressed, so LIST1 has no rows while LIST2 is clicked.
    loadRows(timedRows(10));
    click("LIST2", 3);
    EXPECT_EQ(selectedRows("LIST2"), std::vector<int>{3});
    EXPECT_EQ(fr::rowCount(control("LIST1")), 0);
    click("LIST2", 4);
    EXPECT_EQ(selectedRows("LIST2"), (std::vector<int>{3, 4}));
    EXPECT_EQ(fr::rowCount(control("LIST1")), 0);
}

TEST_F(ListSelectionTest, TheClickedListBringsTheOtherToItsTopRow)
{
    // Sixty rows leave enough below rows 10 and 30 for either to stand at the top.
    showTimes(60);
    fr::setTopRow(control("LIST1"), 10);
    fr::setTopRow(control("LIST2"), 0);
    // Row 12 is in view with row 10 at the top. LIST2 has to move from 0 to 10, while the clicked
    // list stays where it was.
    click("LIST1", 12);
    EXPECT_EQ(fr::topRow(control("LIST2")), 10);
    EXPECT_EQ(fr::topRow(control("LIST1")), 10);
    EXPECT_EQ(selectedRows("LIST2"), std::vector<int>{12});

    fr::setTopRow(control("LIST2"), 30);
    click("LIST2", 31);
    EXPECT_EQ(fr::topRow(control("LIST1")), 30);
    EXPECT_EQ(fr::topRow(control("LIST2")), 30);
    EXPECT_EQ(selectedRows("LIST1"), (std::vector<int>{12, 31}));
    EXPECT_EQ(selectedRows("LIST2"), (std::vector<int>{12, 31}));
}

TEST_F(ListSelectionTest, ClickAfterASearchAddsToItsRows)
{
    showTimes(10);  // every piece three minutes long
    searchToleranceBelow = 0;
    searchToleranceAbove = 0;
    pressButton("BUTTON2");
    const std::vector<int> found{0, 1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(selectedRows("LIST1"), found);

    click("LIST2", 9);
    std::vector<int> expected = found;
    expected.push_back(9);
    EXPECT_EQ(selectedRows("LIST1"), expected);
    EXPECT_EQ(selectedRows("LIST2"), expected);

    click("LIST1", 4);
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(selectedRows("LIST1"), expected);
    EXPECT_EQ(selectedRows("LIST2"), expected);
}

}  // namespace
