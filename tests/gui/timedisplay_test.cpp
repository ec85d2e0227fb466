// The time display: BUTTON1 fills LIST1 with the playing time of every LIST2 row.
#include <QWidget>
#include <string>
#include <vector>

#include "globals.h"
#include "program.h"
#include "testaccess.h"

namespace {

// Puts rows into LIST2, presses BUTTON1 and compares what LIST1 then holds. loadRows makes the
// rows count as a loaded file, which the button requires; rows added with appendRow alone lead to
// a message instead. A row's playing time is the gap to the start time in the next row, so the
// last timed row has none and shows the placeholder.
class TimeDisplayTest : public ProgramTest {
protected:
    void pressTimes() { pressButton("BUTTON1"); }
};

// Both lists have the same length, since row i of list1 is the expected time of row i of list2.
struct DisplayCase {
    const char* what;
    std::vector<std::string> list2;
    std::vector<std::string> list1;
};

TEST_F(TimeDisplayTest, ShowsTheGapToTheNextStartTimeRowByRow)
{
    // Gaps under an hour carry a leading space, longer ones show their hours. A negative gap gets
    // one day added: 23:59:30 to 00:00:15 is -86355 + 86400 = 45 seconds. From 99:00:00 to
    // 00:00:00 it is still negative after that, hence the placeholder. A line without a valid time
    // shows one space, and the timed line before it a placeholder. In the eight-byte case the
    // cut-off 19:02:3 reads as 19:02:03, so the gaps are 2:03 and 0:37.
    const DisplayCase cases[] = {
        {"one valid line", {"19:00:00 A"}, {" --:--"}},
        {"same start time", {"19:00:00 A", "19:00:00 B"}, {" 00:00", " --:--"}},
        {"minutes and seconds", {"19:00:00 A", "19:03:05 B"}, {" 03:05", " --:--"}},
        {"past midnight", {"23:59:30 A", "00:00:15 B"}, {" 00:45", " --:--"}},
        {"wrapped once only", {"23:00:00 A", "01:00:00 B"}, {"2:00:00", " --:--"}},
        {"just under an hour", {"00:00:00 A", "00:59:59 B"}, {" 59:59", " --:--"}},
        {"exactly one hour", {"00:10:00 A", "01:10:00 B"}, {"1:00:00", " --:--"}},
        {"ten hours and more", {"08:00:00 A", "20:05:00 B"}, {"12:05:00", " --:--"}},
        {"gap of 10:05:00", {"00:00:00 A", "10:05:00 B"}, {"10:05:00", " --:--"}},
        {"longer than a day", {"00:00:00 A", "30:00:00 B"}, {"30:00:00", " --:--"}},
        {"negative after the wrap",
         {"99:00:00 A", "00:00:00 B", "00:01:00 C"},
         {" --:--", " 01:00", " --:--"}},
        {"untimed line between timed lines",
         {"19:00:00 A", sjis("休憩"), "19:30:00 B", "19:34:10 C"},
         {" --:--", " ", " 04:10", " --:--"}},
        {"untimed last line", {"19:00:00 A", ""}, {" --:--", " "}},
        {"invalid own time of the first line", {" 19:00:00 A", "19:05:00 B"}, {" ", " --:--"}},
        {"start time in the first eight bytes only",
         {sjis("19:00:00序曲"), sjis("19:02:3あ ワルツ"), "19:02:40 C"},
         {" 02:03", " 00:37", " --:--"}},
        {"empty list", {}, {}},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one running program, so loading has to replace the rows of the case
        // before.
        loadRows(c.list2);
        pressTimes();
        EXPECT_EQ(rowsOf("LIST1"), c.list1);
        EXPECT_EQ(rowsOf("LIST2"), c.list2);
    }
}

TEST_F(TimeDisplayTest, WithoutALoadedFileSaysSoAndChangesNothing)
{
    fr::appendRow(control("LIST2"), "19:00:00 A");
    fr::appendRow(control("LIST2"), "19:03:00 B");
    fr::setRowSelected(control("LIST2"), 1, true);
    pressTimes();
    expectOnlyMessage("ファイルが読み込まれていません。", fr::Icon::Information);
    EXPECT_EQ(fr::rowCount(control("LIST1")), 0);
    // A successful press clears the selection; this refused one must leave it alone.
    EXPECT_TRUE(fr::rowSelected(control("LIST2"), 1));
}

TEST_F(TimeDisplayTest, PressingAgainRebuildsTheSameRowsWithoutSelection)
{
    loadRows({"19:00:00 A", "19:03:00 B", "19:07:30 C", "19:08:00 D"});
    fr::setRowSelected(control("LIST2"), 0, true);
    fr::setRowSelected(control("LIST2"), 2, true);
    pressTimes();
    const std::vector<std::string> first = rowsOf("LIST1");
    EXPECT_EQ(first, (std::vector<std::string>{" 03:00", " 04:30", " 00:30", " --:--"}));
    EXPECT_EQ(fr::selectedCount(control("LIST2")), 0);

    // LIST1 has rows to select only after the first press, so this second press covers clearing in
    // both lists.
    fr::setRowSelected(control("LIST1"), 1, true);
    fr::setRowSelected(control("LIST2"), 1, true);
    pressTimes();
    EXPECT_EQ(rowsOf("LIST1"), first);
    EXPECT_EQ(fr::selectedCount(control("LIST1")), 0);
    EXPECT_EQ(fr::selectedCount(control("LIST2")), 0);
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(TimeDisplayTest, AListOfLongGapsIsShownWhole)
{
    // Gaps of twelve hours, each row longer than a usual one: the rows outgrow the buffer that
    // usual rows fill.
    std::vector<std::string> list2;
    list2.reserve(500);
    // From 12:00:05 back to 00:00:00 is -43205 seconds, plus a day 43195, which is 11:59:55.
    for (int i = 0; i < 500; ++i) list2.emplace_back(i % 2 == 0 ? "00:00:00 A" : "12:00:05 B");
    loadRows(list2);
    pressTimes();
    const std::vector<std::string> list1 = rowsOf("LIST1");
    ASSERT_EQ(list1.size(), 500u);
    // The last row has no following start time and is checked on its own below.
    for (std::size_t i = 0; i + 1 < list1.size(); ++i)
        ASSERT_EQ(list1[i], i % 2 == 0 ? "12:00:05" : "11:59:55") << "row " << i;
    EXPECT_EQ(list1.back(), " --:--");
}

}  // namespace
