// What assistive technology reads of the forms and lists through the toolkit's accessibility
// interfaces: every control named, the painted texts, the dialogs, the Tab order. (The
// toolkit passes events on only to a bridge that is really active; what a screen reader hears is
// checked over the accessibility bus in the end-to-end tests.)
#include <QAccessible>
#include <QAccessibleEvent>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "program.h"
#include "testaccess.h"

namespace {

// Fixture for tests that drive the program as a user does and then read the result through the
// accessibility interfaces, so the two views of one state are compared.
class AccessibilityTest : public ProgramTest {
protected:
    // Asks the toolkit for the interface of the widget behind the named list. The result is null
    // when the widget has none, so the first test asserts on it before reading further.
    QAccessibleInterface* list(const std::string& name)
    {
        return QAccessible::queryAccessibleInterface(fr::widgetOf(control(name)));
    }
    // Presses the button that fills in the playing times. Until then the rows carry no
    // description, which NewRowsReadAsTheyAre relies on.
    void showTimes() { pressButton("BUTTON1"); }
};

TEST_F(AccessibilityTest, ListsAreNamedAndEveryRowReadsAsShown)
{
    // The five rows cover a time followed by a time, a time followed by a line without one, two
    // lines without a time, and a time on the last row. The lone 0x81 is the first half of a
    // two-byte character.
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
    // The list is also a table of one column, so its row count must equal its child count.
    EXPECT_EQ(lines->tableInterface()->rowCount(), 5);
    EXPECT_EQ(lines->tableInterface()->columnCount(), 1);

    struct Row {
        int row;
        const char16_t* line;
        const char16_t* description;
        const char16_t* time;
    };
    // A duration is the gap to the time on the very next row: 19:00:00 to 19:03:10 gives 03:10.
    // Row 1 is followed by a line without a time and row 4 by nothing, so both read --:--. Rows
    // without a time of their own stay empty.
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
        // Parent and index must lead back to where the row was reached from, or a reader walking
        // the tree would lose its place.
        EXPECT_EQ(row->parent(), lines);
        EXPECT_EQ(lines->indexOfChild(row), r.row);
        EXPECT_TRUE(row->state().selectable);
        EXPECT_FALSE(row->state().selected);
    }
    // One past the last row gives null rather than a stale or empty row.
    EXPECT_EQ(lines->child(5), nullptr);
    // A row in view is where the screen shows it.
    const QRect shown = fr::rowRect(control("LIST2"), 1);
    // The row's rectangle is relative to the viewport, while accessibility rectangles are in
    // screen coordinates, so the centre is mapped before comparing.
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
    // The list shrinks from two rows to one while its interface is held. The same list interface
    // must follow the new content, and the row that went away must no longer be found.
    loadRows({sjis("19:00:00 三")});
    EXPECT_EQ(lines->childCount(), 1);
    EXPECT_EQ(lines->child(0)->text(QAccessible::Name), QStringLiteral("19:00:00 三"));
    EXPECT_EQ(lines->child(0)->text(QAccessible::Description), QString());  // no times shown
    EXPECT_EQ(lines->child(1), nullptr);
}

TEST_F(AccessibilityTest, SelectedRowsAreSeenAndTheAssistantSelectsAsTheUserDoes)
{
    // The gaps are 3:00, 3:00 and 4:00, and the last row has none, so a search for three minutes
    // finds rows 0 and 1 only.
    loadRows({sjis("19:00:00 一"), sjis("19:03:00 二"), sjis("19:06:00 三"), sjis("19:10:00 四")});
    showTimes();
    clickRow("LIST2", 3);
    deliverAll();
    EXPECT_TRUE(list("LIST1")->child(3)->state().selected);  // the mirror
    EXPECT_TRUE(list("LIST2")->child(3)->tableCellInterface()->isSelected());

    // 検索 (3:00 by default) selects the two pieces of three minutes.
    pressButton("BUTTON2");
    QAccessibleTableInterface* times = list("LIST1")->tableInterface();
    EXPECT_EQ(times->selectedRows(), (QList<int>{0, 1}));
    EXPECT_EQ(times->selectedRowCount(), 2);
    // With a single column, two selected rows are two selected cells.
    EXPECT_EQ(times->selectedCells().size(), 2);
    EXPECT_TRUE(times->isRowSelected(1));
    // The search replaces the earlier selection: row 3, clicked before, is no longer selected.
    EXPECT_FALSE(list("LIST2")->child(3)->state().selected);

    // Selecting through the assistant is mirrored as a click is.
    EXPECT_TRUE(times->selectRow(2));
    // The other list is compared only after the pending events are delivered. Selecting row 2 adds
    // to rows 0 and 1 instead of replacing them.
    deliverAll();
    EXPECT_EQ(selectedRows("LIST2"), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(times->unselectRow(0));
    deliverAll();
    EXPECT_EQ(selectedRows("LIST2"), (std::vector<int>{1, 2}));
    // The opposite direction: row 3 is toggled in LIST2 and the result is read in LIST1.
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
    // Without keyboard focus the list reports no focused row; once focused, it reports row 0
    // before any key is pressed.
    EXPECT_EQ(lines->focusChild(), nullptr);
    widget->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(lines->focusChild(), lines->child(0));
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_TRUE(lines->child(1)->state().focused);
    EXPECT_FALSE(lines->child(0)->state().focused);
    EXPECT_EQ(lines->focusChild(), lines->child(1));
}

// The interfaces below a form's client area, with their roles and names: "role:name".
std::vector<std::string> readOut(fr::Form& form)
{
    std::vector<std::string> seen;
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(fr::clientOf(form));
    for (int i = 0; i < client->childCount(); ++i) {
        QAccessibleInterface* child = client->child(i);
        seen.push_back(std::to_string(child->role()) + ":" +
                       child->text(QAccessible::Name).toStdString());
    }
    return seen;
}

// Builds an expected entry in the format of readOut, with the role as a decimal number, so whole
// vectors can be compared.
std::string item(QAccessible::Role role, const char* name)
{
    return std::to_string(role) + ":" + name;
}

TEST_F(AccessibilityTest, EveryControlOfTheMainWindowIsNamedAndThePaintedColonReads)
{
    pass();
    // The order counts too: the controls come first, and the colon, which is painted and has no
    // widget, comes last.
    const std::vector<std::string> expected = {
        item(QAccessible::Button, "時間"),       item(QAccessible::Button, "検索"),
        item(QAccessible::Button, "終了"),       item(QAccessible::List, "演奏時間"),
        item(QAccessible::List, "読み込んだ行"), item(QAccessible::ComboBox, "分"),
        item(QAccessible::ComboBox, "秒"),       item(QAccessible::StaticText, "："),
    };
    EXPECT_EQ(readOut(mainForm()), expected);
    QAccessibleInterface* minutes =
        QAccessible::queryAccessibleInterface(fr::widgetOf(control("COMBO1")));
    // The value keeps the padding in front of the digit, a narrow space and then a wide one,
    // exactly as in the list entry.
    EXPECT_EQ(minutes->text(QAccessible::Value), QStringLiteral(" 　３"));
    EXPECT_EQ(minutes->child(0)->role(), QAccessible::List);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(fr::widgetOf(mainForm()))->role(),
              QAccessible::Window);
}

TEST_F(AccessibilityTest, TabGoesAsTheScreenReads)
{
    std::vector<std::string> order;
    QWidget* first = fr::widgetOf(control("BUTTON1"));
    QWidget* w = first;
    // Walks the focus chain once round from BUTTON1, keeping only widgets that Tab stops at. The
    // test comes after the step because the walk starts on the widget that ends it; the limit of
    // 20 counts collected names, not steps.
    do {
        if (w->focusPolicy() & Qt::TabFocus) order.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
    } while (w != first && order.size() < 20);
    const std::vector<std::string> expected = {"BUTTON1", "COMBO1", "COMBO2", "BUTTON2",
                                               "BUTTON3", "LIST1",  "LIST2"};
    // The chain goes on through the form window itself and the menu bar.
    order.resize(std::min(order.size(), expected.size()));
    EXPECT_EQ(order, expected);
}

TEST_F(AccessibilityTest, TheSettingsFormIsADialogWhoseBarsAreLabelled)
{
    openModalWith(Qt::Key_F8, Qt::NoModifier, "FORM2", [](fr::Form& form) {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(fr::widgetOf(form));
        EXPECT_EQ(window->role(), QAccessible::Dialog);
        EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("検索時間"));
        // Each entry holds the scroll bar, the text control that labels it, and the name the bar
        // must take.
        for (const auto& [bar, label, name] :
             {std::tuple{"HSCROLL1", "TEXT4", u"許容誤差範囲 ［秒］以上"},
              std::tuple{"HSCROLL2", "TEXT5", u"許容誤差範囲 ［秒］以下"}}) {
            QAccessibleInterface* b =
                QAccessible::queryAccessibleInterface(fr::widgetOf(fr::control(form, bar)));
            EXPECT_EQ(b->text(QAccessible::Name), QString::fromUtf16(name));
            // The label is reached through the relation, so the bar is tied to the visible text
            // control and does not merely repeat its words.
            const auto labels = b->relations(QAccessible::Label);
            ASSERT_EQ(labels.size(), 1) << bar;
            EXPECT_EQ(labels[0].first->object(), fr::widgetOf(fr::control(form, label)));
            EXPECT_NE(b->valueInterface(), nullptr);
        }
        QWidget* w = fr::widgetOf(fr::control(form, "HSCROLL1"));
        // Neighbours are read directly here, so no other widget may stand between the two bars and
        // the button.
        EXPECT_EQ(w->nextInFocusChain()->objectName(), QStringLiteral("HSCROLL2"));
        EXPECT_EQ(w->nextInFocusChain()->nextInFocusChain()->objectName(),
                  QStringLiteral("BUTTON4"));
        fr::closeModal(form, 0);
    });
}

TEST_F(AccessibilityTest, TheAboutFormReadsItsLinesAndPicture)
{
    openModalWith(Qt::Key_Z, Qt::ControlModifier, "FORM9", [](fr::Form& form) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(fr::widgetOf(form))->role(),
                  QAccessible::Dialog);
        const std::vector<std::string> seen = readOut(form);
        // One button, one picture and five painted lines.
        ASSERT_EQ(seen.size(), 7u);
        EXPECT_EQ(seen[0], item(QAccessible::Button, "ＯＫ"));
        EXPECT_EQ(seen[1], item(QAccessible::Graphic, "ストップウォッチ"));
        for (std::size_t i = 2; i < seen.size(); ++i) {
            // A search from position 0 backwards can match only at the start, so this tests for
            // the role prefix.
            EXPECT_EQ(seen[i].rfind(std::to_string(QAccessible::StaticText) + ":", 0), 0u);
            // The prefix "41:" takes three bytes, so more than four means a name of at least two
            // bytes.
            EXPECT_GT(seen[i].size(), 4u) << "an empty line";
        }
        QAccessibleInterface* client = QAccessible::queryAccessibleInterface(fr::clientOf(form));
        QAccessibleInterface* picture = client->child(1);
        EXPECT_EQ(client->indexOfChild(picture), 1);
        EXPECT_EQ(picture->rect().size(), QSize(40, 40));
        // The rectangle is already in screen coordinates, as childAt expects, so no mapping is
        // needed.
        const QPoint centre = picture->rect().center();
        EXPECT_EQ(client->childAt(centre.x(), centre.y()), picture);
        fr::closeModal(form, 0);
    });
}

}  // namespace
