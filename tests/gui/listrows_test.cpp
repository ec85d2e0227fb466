// The list boxes of the form runtime: what a change repaints, the scroll bar after the rows are
// replaced, and the bulk scans over the selection.
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWidget>
#include <string>
#include <vector>

#include "program.h"
#include "testaccess.h"

namespace {

// Collects what a widget paints.
class Painted : public QObject {
public:
    explicit Painted(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~Painted() override { widget_->removeEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* widget_;
};

class ListRowsTest : public ProgramTest {
protected:
    void fill(const std::string& list, int rows)
    {
        fr::clearRows(control(list));
        std::vector<std::string> texts;
        for (int i = 0; i < rows; ++i) texts.push_back("row " + std::to_string(i));
        fr::appendRows(control(list), std::move(texts));
        settle();
    }

    static void settle()
    {
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
    }

    // Qt's handling of what the call left behind, in the one pass that paints it.
    static void onePass() { QCoreApplication::processEvents(); }

    QScrollBar* bar(const std::string& list)
    {
        return static_cast<QAbstractScrollArea*>(fr::widgetOf(control(list)))->verticalScrollBar();
    }
};

TEST_F(ListRowsTest, ASelectionChangeRepaintsTheChangedRowsThatAreShown)
{
    fill("LIST2", 100);
    fr::Control& list = control("LIST2");
    Painted painted(fr::viewportOf(list));
    fr::setRowSelected(list, 2, true);
    fr::setRowSelected(list, 5, true);
    fr::setRowSelected(list, 90, true);  // not shown: nothing to paint
    onePass();
    EXPECT_TRUE((QRegion(fr::rowRect(list, 2)) + fr::rowRect(list, 5))
                    .subtracted(painted.region)
                    .isEmpty());
    EXPECT_FALSE(painted.region.contains(fr::rowRect(list, 3)));

    painted.region = QRegion();
    fr::deselectAll(list);
    onePass();
    EXPECT_TRUE((QRegion(fr::rowRect(list, 2)) + fr::rowRect(list, 5))
                    .subtracted(painted.region)
                    .isEmpty());
    EXPECT_EQ(fr::selectedCount(list), 0);
    EXPECT_FALSE(fr::rowSelected(list, 90));

    fr::setTopRow(list, 85);
    settle();
    painted.region = QRegion();
    fr::selectRows(list, {80, 90});
    onePass();
    EXPECT_TRUE(QRegion(fr::rowRect(list, 90)).subtracted(painted.region).isEmpty());
    EXPECT_EQ(fr::selectedCount(list), 2);
}

// The focus moves at every click into a list or onto a button and comes back to the form half a
// second later. Repainting the scroll bars each time would wake the toolkit's painting threads
// (it fills their grooves with a gradient in threads) for nothing the user sees change.
TEST_F(ListRowsTest, AFocusChangeRepaintsNoScrollBar)
{
    fill("LIST1", 100);
    fill("LIST2", 100);
    ASSERT_TRUE(bar("LIST1")->isVisible());
    ASSERT_TRUE(bar("LIST2")->isVisible());
    fr::focusForm(mainForm());
    settle();
    Painted list1Bar(bar("LIST1"));
    Painted list2Bar(bar("LIST2"));
    Painted rows(fr::viewportOf(control("LIST2")));
    fr::widgetOf(control("LIST2"))->setFocus(Qt::MouseFocusReason);
    settle();
    ASSERT_TRUE(fr::widgetOf(control("LIST2"))->hasFocus());
    EXPECT_FALSE(rows.region.isEmpty());  // the caret shows
    fr::focusForm(mainForm());
    settle();
    fr::widgetOf(control("BUTTON1"))->setFocus(Qt::TabFocusReason);
    settle();
    fr::focusForm(mainForm());
    settle();
    EXPECT_TRUE(list1Bar.region.isEmpty());
    EXPECT_TRUE(list2Bar.region.isEmpty());
}

TEST_F(ListRowsTest, RowsReplacedInOneGoArePaintedWithTheirScrollBar)
{
    fr::Control& list = control("LIST1");
    fill("LIST1", 0);
    QWidget* viewport = fr::viewportOf(list);
    const int emptyWidth = viewport->width();
    Painted painted(viewport);
    // As a display does it: the rows go, and come back in one block, within one procedure.
    fr::clearRows(list);
    fr::appendRows(list, std::string(200, 'x'), [] {
        std::vector<std::uint32_t> starts;
        for (std::uint32_t i = 0; i < 200; ++i) starts.push_back(i);
        return starts;
    }());
    onePass();
    EXPECT_TRUE(bar("LIST1")->isVisible());
    EXPECT_LT(viewport->width(), emptyWidth) << "the first paint had no room for the scroll bar";
    EXPECT_FALSE(painted.region.isEmpty());
    const int maximum = bar("LIST1")->maximum();
    EXPECT_GT(maximum, 0);

    fr::clearRows(list);
    onePass();
    EXPECT_FALSE(bar("LIST1")->isVisible());
    EXPECT_EQ(viewport->width(), emptyWidth);
    fr::setTopRow(list, 10);
    EXPECT_EQ(fr::topRow(list), 0);
}

TEST_F(ListRowsTest, TheTopRowIsClampedAtOnceAfterRowsWereAdded)
{
    fill("LIST2", 0);
    fr::Control& list = control("LIST2");
    std::vector<std::string> texts(50, "row");
    fr::appendRows(list, std::move(texts));
    fr::setTopRow(list, 1000);  // before Qt runs again
    EXPECT_EQ(fr::topRow(list), bar("LIST2")->maximum());
    EXPECT_GT(fr::topRow(list), 0);
}

TEST_F(ListRowsTest, BulkScansFindTheRowsARowByRowLoopWould)
{
    fill("LIST1", 1000);
    fill("LIST2", 1000);
    fr::Control& a = control("LIST1");
    fr::Control& b = control("LIST2");
    EXPECT_EQ(fr::nextSelectedRow(a, 0), -1);
    EXPECT_EQ(fr::nextDifferentRow(a, b, 0), -1);
    // Around the edges of the blocks the scan compares at a time, and the last row.
    for (const int row : {0, 254, 255, 256, 257, 511, 512, 999}) fr::setRowSelected(a, row, true);
    fr::setRowSelected(b, 256, true);
    std::vector<int> selected, different;
    for (int i = fr::nextSelectedRow(a, 0); i != -1; i = fr::nextSelectedRow(a, i + 1))
        selected.push_back(i);
    for (int i = fr::nextDifferentRow(a, b, 0); i != -1; i = fr::nextDifferentRow(a, b, i + 1))
        different.push_back(i);
    EXPECT_EQ(selected, (std::vector<int>{0, 254, 255, 256, 257, 511, 512, 999}));
    EXPECT_EQ(different, (std::vector<int>{0, 254, 255, 257, 511, 512, 999}));
    EXPECT_EQ(fr::nextDifferentRow(b, a, 300), 511);
    EXPECT_EQ(fr::nextSelectedRow(a, 1000), -1);

    // Rows the other list does not have count as not selected there.
    fill("LIST2", 300);
    different.clear();
    for (int i = fr::nextDifferentRow(a, b, 250); i != -1; i = fr::nextDifferentRow(a, b, i + 1))
        different.push_back(i);
    EXPECT_EQ(different, (std::vector<int>{254, 255, 256, 257, 511, 512, 999}));
    EXPECT_EQ(fr::nextDifferentRow(b, a, 0), 0);
}

}  // namespace
