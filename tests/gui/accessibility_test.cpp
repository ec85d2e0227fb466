// What assistive technology reads of the lists through the toolkit's accessibility interfaces. (The
// toolkit passes events on only to a bridge that is really active; what a screen reader hears is
// checked over the accessibility bus in the end-to-end tests.)
#include <QAccessible>
#include <QAccessibleEvent>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "program.h"
#include "testaccess.h"

namespace {

class AccessibilityTest : public ProgramTest {
protected:
    QAccessibleInterface* list(const std::string& name)
    {
        return QAccessible::queryAccessibleInterface(fr::widgetOf(control(name)));
    }
    void showTimes()
    {
        QTest::mouseClick(fr::widgetOf(control("BUTTON1")), Qt::LeftButton);
        deliverAll();
    }
};

TEST_F(AccessibilityTest, ListsAreNamedAndEveryRowReadsAsShown)
{
    loadRows({sjis("19:00:00  春の海"), sjis("19:03:10 ひまわり"), sjis("休憩"), "\x81",
              sjis("19:20:00 終")});
    showTimes();

    QAccessibleInterface* times = list("LIST1");
    QAccessibleInterface* lines = list("LIST2");
    ASSERT_NE(times, nullptr);
    EXPECT_EQ(times->role(), QAccessible::List);
    EXPECT_EQ(times->text(QAccessible::Name), QStringLiteral("演奏時間"));
    EXPECT_EQ(lines->text(QAccessible::Name), QStringLiteral("読み込んだ行"));
    EXPECT_TRUE(lines->state().multiSelectable);
    EXPECT_EQ(lines->childCount(), 5);
    ASSERT_NE(lines->tableInterface(), nullptr);
    EXPECT_EQ(lines->tableInterface()->rowCount(), 5);
    EXPECT_EQ(lines->tableInterface()->columnCount(), 1);

    struct Row {
        int row;
        const char16_t* line;
        const char16_t* description;
        const char16_t* time;
    };
    const Row rows[] = {
        {0, u"19:00:00  春の海", u"演奏時間 03:10", u"03:10"},
        {1, u"19:03:10 ひまわり", u"演奏時間 --:--", u"--:--"},
        {2, u"休憩", u"", u""},
        {3, u"\uFFFD", u"", u""},  // a byte that does not decode reads as on screen
        {4, u"19:20:00 終", u"演奏時間 --:--", u"--:--"},
    };
    for (const Row& r : rows) {
        QAccessibleInterface* row = lines->child(r.row);
        ASSERT_NE(row, nullptr) << r.row;
        EXPECT_EQ(row->role(), QAccessible::ListItem);
        EXPECT_EQ(row->text(QAccessible::Name), QString::fromUtf16(r.line)) << r.row;
        EXPECT_EQ(row->text(QAccessible::Description), QString::fromUtf16(r.description));
        EXPECT_EQ(times->child(r.row)->text(QAccessible::Name), QString::fromUtf16(r.time));
        EXPECT_EQ(row->parent(), lines);
        EXPECT_EQ(lines->indexOfChild(row), r.row);
        EXPECT_TRUE(row->state().selectable);
        EXPECT_FALSE(row->state().selected);
    }
    EXPECT_EQ(lines->child(5), nullptr);
    // A row in view is where the screen shows it.
    const QRect shown = fr::rowRect(control("LIST2"), 1);
    const QPoint centre = fr::viewportOf(control("LIST2"))->mapToGlobal(shown.center());
    EXPECT_EQ(lines->child(1)->rect().center(), centre);
    EXPECT_EQ(lines->childAt(centre.x(), centre.y()), lines->child(1));
}

TEST_F(AccessibilityTest, NewRowsReadAsTheyAre)
{
    loadRows({sjis("19:00:00 一"), sjis("19:05:00 二")});
    QAccessibleInterface* lines = list("LIST2");
    QAccessibleInterface* second = lines->child(1);
    EXPECT_TRUE(second->isValid());
    loadRows({sjis("19:00:00 三")});
    EXPECT_EQ(lines->childCount(), 1);
    EXPECT_EQ(lines->child(0)->text(QAccessible::Name), QStringLiteral("19:00:00 三"));
    EXPECT_EQ(lines->child(0)->text(QAccessible::Description), QString());  // no times shown
    EXPECT_EQ(lines->child(1), nullptr);
}

TEST_F(AccessibilityTest, SelectedRowsAreSeenAndTheAssistantSelectsAsTheUserDoes)
{
    loadRows({sjis("19:00:00 一"), sjis("19:03:00 二"), sjis("19:06:00 三"), sjis("19:10:00 四")});
    showTimes();
    clickRow("LIST2", 3);
    deliverAll();
    EXPECT_TRUE(list("LIST1")->child(3)->state().selected);  // the mirror
    EXPECT_TRUE(list("LIST2")->child(3)->tableCellInterface()->isSelected());

    // 検索 (3:00 by default) selects the two pieces of three minutes.
    QTest::mouseClick(fr::widgetOf(control("BUTTON2")), Qt::LeftButton);
    deliverAll();
    QAccessibleTableInterface* times = list("LIST1")->tableInterface();
    EXPECT_EQ(times->selectedRows(), (QList<int>{0, 1}));
    EXPECT_EQ(times->selectedRowCount(), 2);
    EXPECT_EQ(times->selectedCells().size(), 2);
    EXPECT_TRUE(times->isRowSelected(1));
    EXPECT_FALSE(list("LIST2")->child(3)->state().selected);

    // Selecting through the assistant is mirrored as a click is.
    EXPECT_TRUE(times->selectRow(2));
    deliverAll();
    EXPECT_EQ(selectedRows("LIST2"), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(times->unselectRow(0));
    deliverAll();
    EXPECT_EQ(selectedRows("LIST2"), (std::vector<int>{1, 2}));
    QAccessibleActionInterface* toggle = list("LIST2")->child(3)->actionInterface();
    ASSERT_NE(toggle, nullptr);
    toggle->doAction(QAccessibleActionInterface::toggleAction());
    deliverAll();
    EXPECT_EQ(selectedRows("LIST1"), (std::vector<int>{1, 2, 3}));
}

TEST_F(AccessibilityTest, TheCaretRowHasTheFocus)
{
    loadRows({sjis("19:00:00 一"), sjis("19:03:00 二"), sjis("19:06:00 三")});
    QWidget* widget = fr::widgetOf(control("LIST2"));
    QAccessibleInterface* lines = list("LIST2");
    EXPECT_EQ(lines->focusChild(), nullptr);
    widget->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(lines->focusChild(), lines->child(0));
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_TRUE(lines->child(1)->state().focused);
    EXPECT_FALSE(lines->child(0)->state().focused);
    EXPECT_EQ(lines->focusChild(), lines->child(1));
}

}  // namespace
