// The main window: minimum size, lists that follow it, the wheel, staying on top, the menu bar.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include "formdefs.h"
#include "globals.h"
#include "program.h"
#include "testaccess.h"

namespace {

// Drives the main window and its menu, lists and pickers, and compares two views of them: the
// state the program reads through fr:: functions, and the Qt widgets behind it, reached with
// widgetOf. Input or a size change comes first, then deliverAll or processEvents where the effect
// needs messages handled, then the checks. Tests that depend on the keyboard focus activate the
// window and place the focus themselves beforehand. The menu definition test needs no window and
// reads the tables in fr::defs directly.
struct Size {
    int width, height;
};

Size sizeOf(fr::Control& c)
{
    return {fr::controlWidth(c), fr::controlHeight(c)};
}

}  // namespace

class WindowTest : public ProgramTest {};

TEST_F(WindowTest, ResizeKeepsTheMinimumAndStretchesTheLists)
{
    fr::Form& form = mainForm();
    // The later sizes are reckoned from this start state, 272 by 240 in a window of 400 by 350, so
    // the test stops here if it differs.
    ASSERT_EQ(fr::controlWidth(control("LIST2")), 272);
    ASSERT_EQ(fr::controlHeight(control("LIST2")), 240);

    fr::setOuterSize(form, 300, 100);
    deliverAll();
    // The request for 300 by 100 is held at 400 by 132. That is 218 less than the start height,
    // which leaves the lists 240 - 218 = 22 high.
    EXPECT_EQ(fr::outerWidth(form), 400);
    EXPECT_EQ(fr::outerHeight(form), 132);
    EXPECT_EQ(sizeOf(control("LIST2")).width, 272);
    EXPECT_EQ(sizeOf(control("LIST2")).height, 22);
    EXPECT_EQ(sizeOf(control("LIST1")).width, 72);
    EXPECT_EQ(sizeOf(control("LIST1")).height, 22);

    fr::setOuterSize(form, 500, 400);
    deliverAll();
    // The window is now 100 wider and 50 higher than at the start: LIST2 takes up both, 272 + 100
    // and 240 + 50, while LIST1 grows in height alone.
    EXPECT_EQ(sizeOf(control("LIST2")).width, 372);
    EXPECT_EQ(sizeOf(control("LIST2")).height, 290);
    EXPECT_EQ(sizeOf(control("LIST1")).width, 72);
    EXPECT_EQ(sizeOf(control("LIST1")).height, 290);
    EXPECT_EQ(fr::controlLeft(control("BUTTON3")), 320);
    EXPECT_EQ(fr::controlTop(control("COMBO2")), 16);
}

TEST_F(WindowTest, AlwaysOnTopTogglesWithItsCheckMark)
{
    // The action carries the program's name for the menu item as its object name, which is how
    // findChild gets at it.
    auto* item = fr::widgetOf(mainForm())->findChild<QAction*>("MENUTOPMST");
    ASSERT_NE(item, nullptr);
    item->trigger();
    deliverAll();
    EXPECT_TRUE(fr::menuChecked(mainForm(), "MENUTOPMST"));
    EXPECT_TRUE(item->isChecked());
    // On is -1 and off is 0, so code that reads this flag must not compare it with 1.
    EXPECT_EQ(alwaysOnTop, -1);
    EXPECT_TRUE(fr::isTopmost(mainForm()));
    // Qt hides a window when its flags are changed, so a switch done that way has to show it
    // again.
    EXPECT_TRUE(fr::widgetOf(mainForm())->isVisible());

    item->trigger();
    deliverAll();
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(alwaysOnTop, 0);
    EXPECT_FALSE(fr::isTopmost(mainForm()));
}

TEST_F(WindowTest, WheelScrollsAListOnlyWhileItHasTheFocus)
{
    // More rows than the list can show, or there would be nothing to scroll.
    for (int i = 0; i < 100; ++i) fr::appendRow(control("LIST2"), "row");
    QWidget* viewport = fr::viewportOf(control("LIST2"));
    QWidget* bar =
        qobject_cast<QAbstractScrollArea*>(fr::widgetOf(control("LIST2")))->verticalScrollBar();
    // Sends one notch towards the user straight to the given widget, wherever the real pointer is.
    // sendEvent returns after the event has been handled.
    const auto turn = [](QWidget* over) {
        QWheelEvent wheel(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), {}, {0, -120},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    };
    fr::widgetOf(mainForm())->activateWindow();
    fr::clientOf(mainForm())->setFocus();
    // The rows and the scroll bar are separate widgets that each receive wheel events, so both
    // have to hold still without the focus.
    for (QWidget* over : {viewport, bar}) {
        turn(over);
        deliverAll();
        EXPECT_EQ(fr::topRow(control("LIST2")), 0) << "over " << over->metaObject()->className();
    }

    fr::widgetOf(control("LIST2"))->setFocus();
    turn(viewport);
    const int afterRows = fr::topRow(control("LIST2"));
    EXPECT_GT(afterRows, 0);
    // The top row has already moved, so the bar's turn is measured against afterRows and not
    // against 0.
    turn(bar);
    EXPECT_GT(fr::topRow(control("LIST2")), afterRows);
}

TEST(MenuDefinition, CaptionsAccessKeysAndShortcutsAsTabled)
{
    const auto& bar = fr::defs::menuBar();
    ASSERT_EQ(bar.size(), 5u);
    struct Expected {
        const char* popup;
        const char* caption;
    };
    // In a caption \x1e stands before the Latin access key and \x1f before the kana one. Literals
    // are split where the letter after \x1e is a hex digit: unsplit, the F in "\x1eF" would become
    // part of the escape.
    const Expected popups[] = {{"MENUFILE",
                                "ﾌｧｲﾙ(\x1e"
                                "F\x1fﾊ)"},
                               {"MENUEDIT", "編集(&E)"},
                               {"MENUPRINT", "表示(\x1eV\x1fﾋ)"},
                               {"MENUOPSION", "ｵﾌﾟｼｮﾝ(\x1eO\x1fﾗ)"},
                               {"MENUHELP", "ﾍﾙﾌﾟ(\x1eH\x1fｸ)"}};
    for (std::size_t i = 0; i < bar.size(); ++i) {
        EXPECT_STREQ(bar[i].name, popups[i].popup);
        EXPECT_EQ(fr::defs::popupCaption(bar[i]), popups[i].caption);
    }
    const std::pair<const char*, const char*> items[] = {
        {"MENULOAD", "読み込み(\x1eL\x1fﾘ)  F4"},
        {"MENUSAVE", "書き込み(\x1eS\x1fﾄ)  F5"},
        {"MENUEND", "終了(\x1eX\x1fｻ)      Ctrl+Q"},
        {"MENUCOPY",
         "コピー(\x1e"
         "C\x1fｿ)    Ctrl+C"},
        {"MENUTOPMST",
         "常に手前に表示(\x1e"
         "A\x1fﾁ)"},
        {"MENUSCHSET", "検索範囲の設定(\x1eQ\x1fﾀ)    F8"},
        {"MENUTPIC",
         "ﾍﾙﾌﾟﾌｧｲﾙを開く(\x1e"
         "C\x1fｿ)    F1"},
        {"MENUHHLP", "ﾍﾙﾌﾟの使い方(\x1eH\x1fｸ)      Ctrl+F1"},
        {"MENUVER",
         "ﾊﾞｰｼﾞｮﾝ情報(\x1e"
         "A\x1fﾁ)       Ctrl+Z"},
    };
    // An item name that is absent from the menu would simply never be compared, so the matches are
    // counted and checked against the table. Entries with a null text are skipped.
    std::size_t found = 0;
    for (const auto& popup : bar)
        for (const auto& item : popup.items)
            for (const auto& [name, caption] : items)
                if (item.text != nullptr && std::string(item.name) == name) {
                    EXPECT_EQ(fr::defs::itemCaption(item), caption) << name;
                    ++found;
                }
    EXPECT_EQ(found, std::size(items));
    // For display the Latin key gets Qt's & mark, the kana key is dropped, and the spaces before
    // the shortcut become one tab, after which Qt menus show the shortcut in its own column. A
    // caption without a shortcut gets no tab.
    EXPECT_EQ(fr::defs::displayCaption("コピー(\x1e"
                                       "C\x1fｿ)    Ctrl+C"),
              "コピー(&C)\tCtrl+C");
    EXPECT_EQ(fr::defs::displayCaption("常に手前に表示(\x1e"
                                       "A\x1fﾁ)"),
              "常に手前に表示(&A)");
}

TEST_F(WindowTest, MenuBarShowsThePopupsWithTheirItems)
{
    auto* bar = fr::widgetOf(mainForm())->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList popups;
    for (QAction* a : bar->actions()) popups << a->text();
    EXPECT_EQ(popups, QStringList({"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "ｵﾌﾟｼｮﾝ(&O)", "ﾍﾙﾌﾟ(&H)"}));
    QMenu* file = bar->actions()[0]->menu();
    ASSERT_EQ(file->actions().size(), 4);
    EXPECT_EQ(file->actions()[0]->text(), "読み込み(&L)\tF4");
    EXPECT_TRUE(file->actions()[2]->isSeparator());
    for (QAction* popup : bar->actions())
        for (QAction* item : popup->menu()->actions()) {
            EXPECT_TRUE(item->isEnabled());
            EXPECT_FALSE(item->isChecked());
        }
}

TEST_F(WindowTest, MenuTitleChosenByKeyboardIsMarkedUntilEscLeavesTheBar)
{
    auto* bar = fr::widgetOf(mainForm())->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const QColor highlight = bar->palette().color(QPalette::Highlight);
    // Draws just the rectangle of one title and looks for a single pixel in the highlight colour.
    // This works as long as an unchosen title has no such pixel, which the assertion before the
    // first key establishes for title 0.
    const auto marked = [&](int title) {
        const QImage image = bar->grab(bar->actionGeometry(bar->actions()[title])).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == highlight) return true;
        return false;
    };
    // Keys go to the window, not to the bar, so they travel by way of the current focus as typed
    // ones do.
    QWindow* window = fr::widgetOf(mainForm())->windowHandle();
    fr::widgetOf(mainForm())->activateWindow();
    fr::clientOf(mainForm())->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_FALSE(marked(0));

    // Alt alone: the bar takes the keys with ﾌｧｲﾙ chosen, and shows it.
    QTest::keyClick(window, Qt::Key_Alt);
    ASSERT_TRUE(bar->hasFocus());
    EXPECT_TRUE(marked(0));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(bar->hasFocus());
    EXPECT_FALSE(marked(0));

    // Esc out of 表示's open menu: 表示 stays chosen and shown until a second Esc.
    QTest::keyClick(window, Qt::Key_V, Qt::AltModifier);
    // The next key is sent to this popup, so there must be one.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(bar->hasFocus());
    EXPECT_TRUE(marked(2));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(marked(2));
    EXPECT_EQ(fr::focusedWindow(), fr::handleOf(mainForm()));
}

TEST_F(WindowTest, PickersOpenBelowAsAListOfTheDefinedHeightThatScrolls)
{
    for (const char* name : {"COMBO1", "COMBO2"}) {
        SCOPED_TRACE(name);
        auto* picker = qobject_cast<QComboBox*>(fr::widgetOf(control(name)));
        ASSERT_NE(picker, nullptr);
        // Row 8 exists in both pickers, the shorter having 11 rows, and lies far enough down to
        // show whether the opened list scrolls to the current row.
        picker->setCurrentIndex(8);
        QTest::mouseClick(picker, Qt::LeftButton);
        QApplication::processEvents();
        QWidget* popup = picker->view()->window();
        ASSERT_TRUE(popup->isVisible());
        // 120 pixels from the top of the closed box to the bottom of the opened list.
        const QPoint boxTop = picker->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(popup->geometry().top(), boxTop.y() + picker->height());
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge: a
        // popup with top 20 and height 100 has its bottom at 119.
        EXPECT_EQ(popup->geometry().bottom() + 1 - boxTop.y(), 120);
        EXPECT_TRUE(picker->view()->verticalScrollBar()->isVisible());
        EXPECT_TRUE(picker->view()
                        ->visualRect(picker->model()->index(8, 0))
                        .intersects(picker->view()->viewport()->rect()));
        // An open popup would catch the mouse click meant for the next picker.
        picker->hidePopup();
    }
}

TEST_F(WindowTest, AFocusedPickerKeepsTheKeysAndWearsAFrame)
{
    auto* minutes = qobject_cast<QComboBox*>(fr::widgetOf(control("COMBO1")));
    auto* seconds = qobject_cast<QComboBox*>(fr::widgetOf(control("COMBO2")));
    fr::widgetOf(mainForm())->activateWindow();
    minutes->setFocus(Qt::MouseFocusReason);  // as a pick with the mouse leaves it
    QApplication::processEvents();
    QTimer waker;  // passes with nothing to do sleep until a message comes
    waker.start(5);
    // Twenty passes without input give the program the chance to move the focus; it has to stay on
    // the picker.
    pass(20);
    EXPECT_EQ(fr::focusedWindow(), fr::handleOf(control("COMBO1")));
    // The frame in the highlight colour marks the picker with the keys, not the other one.
    const auto edge = [](QComboBox* box) {
        return box->grab().toImage().pixelColor(1, box->height() / 2);
    };
    EXPECT_EQ(edge(minutes), minutes->palette().color(QPalette::Highlight));
    EXPECT_NE(edge(seconds), seconds->palette().color(QPalette::Highlight));
}
