// The time search: BUTTON2 selects, in both lists, the rows whose playing time lies in the window
// around the picked minutes and seconds, and brings the first of them to the top.
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "globals.h"
#include "program.h"
#include "testaccess.h"

namespace {

constexpr int untimed = -1;

std::string clock(int seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

// LIST2 rows whose playing times are the given gaps in seconds. Each gap is a timed row that the
// next timed row follows by that many seconds; `untimed` is a line without a time, so the timed
// row before it shows the placeholder (its gap is not used). A last timed row ends the list.
std::vector<std::string> fromGaps(const std::vector<int>& gaps)
{
    std::vector<std::string> rows;
    int start = 19 * 3600;
    for (int gap : gaps) {
        if (gap == untimed) {
            rows.push_back(sjis("　休憩"));
            continue;
        }
        rows.push_back(clock(start) + " Piece");
        start += gap;
    }
    rows.push_back(clock(start) + " Finale");
    return rows;
}

class TimeSearchTest : public ProgramTest {
protected:
    void showTimes(const std::vector<std::string>& rows)
    {
        loadRows(rows);
        pressButton("BUTTON1");
    }

    void search(int minutes, int seconds)
    {
        fr::setCurrentRow(control("COMBO1"), minutes);
        fr::setCurrentRow(control("COMBO2"), seconds);
        pressButton("BUTTON2");
    }
};

struct SearchCase {
    const char* what;
    std::vector<int> gaps;
    int minutes, seconds;
    std::int16_t below, above;
    std::vector<int> selected;
};

TEST_F(TimeSearchTest, SelectsEveryRowInsideTheWindowInBothLists)
{
    const SearchCase cases[] = {
        {"start-up window 170 to 181", {169, 170, 180, 181, 182}, 3, 0, 10, 1, {1, 2, 3}},
        {"both tolerances 0", {179, 180, 181, 180}, 3, 0, 0, 0, {1, 3}},
        // Window -5 to 6: placeholders (rows 3 and 6) read as 0 but are no playing times.
        {"target 0:05 with placeholders", {0, 6, 7, 0, untimed, 5}, 0, 5, 10, 1, {0, 1, 5}},
        {"placeholders with the window's lower end at 0",
         {10, 0, untimed, 3},
         0,
         10,
         10,
         1,
         {0, 3}},
        // The 10:05:00 row reads as 10:05 but is ten hours long.
        {"row of ten hours", {605, 36300, 605}, 10, 5, 10, 1, {0, 2}},
        {"rows of an hour and blank rows", {3600, 3780, 0, untimed, 180}, 3, 0, 10, 1, {4}},
        {"largest target and tolerances", {599, 598, 669, 670}, 10, 59, 60, 10, {0, 2}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        showTimes(fromGaps(c.gaps));
        searchToleranceBelow = c.below;
        searchToleranceAbove = c.above;
        search(c.minutes, c.seconds);
        EXPECT_EQ(selectedRows("LIST1"), c.selected);
        EXPECT_EQ(selectedRows("LIST2"), c.selected);
        EXPECT_TRUE(user.shown.empty());
        user.shown.clear();
    }
}

TEST_F(TimeSearchTest, FirstMatchBecomesTheTopRowOfBothLists)
{
    std::vector<int> gaps(60, 100);
    gaps[25] = gaps[30] = gaps[50] = 175;
    showTimes(fromGaps(gaps));
    fr::setRowSelected(control("LIST1"), 3, true);
    fr::setRowSelected(control("LIST2"), 3, true);
    search(3, 0);
    EXPECT_EQ(selectedRows("LIST1"), (std::vector<int>{25, 30, 50}));
    EXPECT_EQ(selectedRows("LIST2"), (std::vector<int>{25, 30, 50}));
    EXPECT_EQ(fr::topRow(control("LIST1")), 25);
    EXPECT_EQ(fr::topRow(control("LIST2")), 25);
    EXPECT_EQ(syncedTopIndex, 25);

    search(3, 0);
    EXPECT_EQ(selectedRows("LIST1"), (std::vector<int>{25, 30, 50}));
    EXPECT_EQ(selectedRows("LIST2"), (std::vector<int>{25, 30, 50}));
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(TimeSearchTest, MatchNearTheEndRecordsTheTopRowReallyShown)
{
    std::vector<int> gaps(60, 100);
    gaps[58] = 180;
    showTimes(fromGaps(gaps));
    search(3, 0);
    ASSERT_EQ(selectedRows("LIST1"), std::vector<int>{58});
    const int top = fr::topRow(control("LIST1"));
    ASSERT_LT(top, 58) << "the list shows too many rows for this case";
    EXPECT_EQ(fr::topRow(control("LIST2")), top);
    EXPECT_EQ(syncedTopIndex, top);

    // The user then scrolls LIST2: LIST1 follows instead of pulling LIST2 back.
    fr::setTopRow(control("LIST2"), 20);
    pass();
    EXPECT_EQ(fr::topRow(control("LIST1")), 20);
    EXPECT_EQ(fr::topRow(control("LIST2")), 20);
}

TEST_F(TimeSearchTest, NoMatchSaysSoWithoutSelectingOrScrolling)
{
    showTimes(fromGaps(std::vector<int>(40, 100)));
    fr::setTopRow(control("LIST1"), 10);
    fr::setTopRow(control("LIST2"), 10);
    fr::setRowSelected(control("LIST1"), 12, true);
    fr::setRowSelected(control("LIST2"), 12, true);
    search(3, 0);
    expectOnlyMessage("指定時間の題名曲は見つかりませんでした。", fr::Icon::Information);
    EXPECT_TRUE(selectedRows("LIST1").empty());
    EXPECT_TRUE(selectedRows("LIST2").empty());
    EXPECT_EQ(fr::topRow(control("LIST1")), 10);
    EXPECT_EQ(fr::topRow(control("LIST2")), 10);
}

TEST_F(TimeSearchTest, WithoutRowsOrTimesSaysWhatIsMissing)
{
    search(3, 0);
    expectOnlyMessage("ファイルが読み込まれていません。", fr::Icon::Information);
    user.shown.clear();

    loadRows(fromGaps({180, 180}));
    fr::setRowSelected(control("LIST2"), 1, true);
    search(3, 0);
    expectOnlyMessage("時間が表示されていません。", fr::Icon::Information);
    EXPECT_EQ(fr::rowCount(control("LIST1")), 0);
    EXPECT_EQ(selectedRows("LIST2"), std::vector<int>{1});
}

}  // namespace
