// The search settings form: opening, the two scroll bars with their numbers, accept and cancel.
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <functional>

#include "globals.h"
#include "program.h"
#include "testaccess.h"

namespace {

// Gives null when the named control is not a scroll bar. The callers use the result unchecked, so
// the name has to be that of one of the two bars.
QScrollBar* barOf(fr::Form& form, const char* name)
{
    return qobject_cast<QScrollBar*>(fr::widgetOf(fr::control(form, name)));
}

// Runs what the modal loop would run next: the CHANGE events the last move queued.
void settle()
{
    // Window messages go first because they can queue program events. The loop then runs until the
    // queue is empty, so events queued by a handler are delivered as well.
    fr::processWindowMessages();
    while (fr::eventWaiting()) fr::deliverEvent();
}

// Asks the style where a part of the bar lies, in the bar's own coordinates, so that clicks land
// right whatever the style. The option is filled by hand because QScrollBar's initStyleOption is
// protected. The places of thumb and trough depend on the current value, so a rectangle is out of
// date once the bar has moved.
QRect partOf(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    // Some styles read the direction from this flag and not from the orientation field, so both
    // are set.
    option.state |= QStyle::State_Horizontal;
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

void clickButton(fr::Form& form, const char* name)
{
    QTest::mouseClick(fr::widgetOf(fr::control(form, name)), Qt::LeftButton);
}

void closeBox(fr::Form& form)
{
    fr::widgetOf(form)->close();
}

std::string shown(fr::Form& form, const char* field)
{
    return fr::text(fr::control(form, field));
}

}  // namespace

// The settings are searchToleranceBelow, shown by HSCROLL1 and TEXT2, and searchToleranceAbove,
// shown by HSCROLL2 and TEXT3. They start at 10 and 1. BUTTON4 takes the bar positions over into
// them; BUTTON5 and the close box do not.
class SearchSettingsTest : public ProgramTest {
protected:
    // F8 on the main window, as the user opens the form; `inside` runs once it is shown.
    void openWith(const std::function<void(fr::Form&)>& inside)
    {
        // The form is modal, so `inside` has to close it before it returns; the checks after the
        // call then see the settings the form left behind.
        openModalWith(Qt::Key_F8, Qt::NoModifier, "FORM2", inside);
    }
};

TEST_F(SearchSettingsTest, OpensModalCentredWithStartValues)
{
    openWith([this](fr::Form& form) {
        EXPECT_TRUE(fr::widgetOf(form)->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), fr::widgetOf(form));
        // lround takes halves away from zero: 623 spare pixels give 311.5 and so a left edge of
        // 312, where integer division would give 311.
        EXPECT_EQ(fr::formLeft(form),
                  std::lround((fr::screenWidth() - fr::outerWidth(form)) / 2.0));
        EXPECT_EQ(fr::formTop(form),
                  std::lround((fr::screenHeight() - fr::outerHeight(form)) / 2.0));
        EXPECT_EQ(shown(form, "TEXT2"), "10");
        EXPECT_EQ(shown(form, "TEXT3"), "1");
        EXPECT_EQ(barOf(form, "HSCROLL1")->value(), 10);
        EXPECT_EQ(barOf(form, "HSCROLL2")->value(), 1);

        // The main window takes no keys meanwhile: its accelerators queue nothing.
        QTest::keyClick(fr::widgetOf(mainForm())->windowHandle(), Qt::Key_F8);
        // Sent to the native window and not to the widget, so the key takes the road of real
        // input, on which Qt holds back keys for a window blocked by a modal one.
        QTest::keyClick(fr::widgetOf(mainForm())->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        fr::processWindowMessages();
        EXPECT_FALSE(fr::eventWaiting());
        clickButton(form, "BUTTON5");
    });
}

TEST_F(SearchSettingsTest, StepsAndClampingOfBothBars)
{
    struct Case {
        const char* bar;
        const char* field;
        int start;
        std::vector<QAbstractSlider::SliderAction> moves;
        int expected;
    };
    using A = QAbstractSlider;
    // HSCROLL1 runs from 0 to 60 with steps of 1 and pages of 5; HSCROLL2 runs from 0 to 10, and
    // its page is 1 as well. A page from 58 would reach 63 and stops at 60. Where a move is
    // repeated at an end, the first one reaches it and the second must stay there.
    const std::vector<Case> cases = {
        {"HSCROLL1", "TEXT2", 10, {A::SliderSingleStepAdd}, 11},
        {"HSCROLL1", "TEXT2", 10, {A::SliderPageStepAdd}, 15},
        {"HSCROLL1", "TEXT2", 10, {A::SliderPageStepSub, A::SliderSingleStepSub}, 4},
        {"HSCROLL1", "TEXT2", 58, {A::SliderPageStepAdd}, 60},
        {"HSCROLL1", "TEXT2", 59, {A::SliderSingleStepAdd, A::SliderSingleStepAdd}, 60},
        {"HSCROLL1", "TEXT2", 3, {A::SliderPageStepSub}, 0},
        {"HSCROLL2", "TEXT3", 1, {A::SliderSingleStepAdd}, 2},
        {"HSCROLL2", "TEXT3", 5, {A::SliderPageStepAdd}, 6},
        {"HSCROLL2", "TEXT3", 9, {A::SliderSingleStepAdd, A::SliderSingleStepAdd}, 10},
        {"HSCROLL2", "TEXT3", 9, {A::SliderPageStepAdd, A::SliderPageStepAdd}, 10},
        {"HSCROLL2", "TEXT3", 1, {A::SliderSingleStepSub, A::SliderSingleStepSub}, 0},
        {"HSCROLL2", "TEXT3", 1, {A::SliderPageStepSub, A::SliderPageStepSub}, 0},
    };
    openWith([&](fr::Form& form) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.bar) + " from " + std::to_string(c.start));
            QScrollBar* bar = barOf(form, c.bar);
            // Every case sets its own start, so none depends on where the one before left the bar.
            fr::setScrollPosition(fr::control(form, c.bar), c.start);
            for (const auto move : c.moves) {
                bar->triggerAction(move);
                // Settled after each move, so that the field follows every single change and not
                // just the last of several.
                settle();
            }
            EXPECT_EQ(bar->value(), c.expected);
            EXPECT_EQ(shown(form, c.field), std::to_string(c.expected));
        }
        clickButton(form, "BUTTON5");
    });
}

TEST_F(SearchSettingsTest, AFocusedBarIsMarkedAndRaisesWithRightAndUpLowersWithLeftAndDown)
{
    // All start from 10. Page Up raises by a page to 15 and Page Down lowers to 5, in line with Up
    // and Down; Home and End go to the ends of the range.
    const std::vector<std::pair<Qt::Key, int>> keys = {
        {Qt::Key_Right, 11},  {Qt::Key_Up, 11},      {Qt::Key_Left, 9}, {Qt::Key_Down, 9},
        {Qt::Key_PageUp, 15}, {Qt::Key_PageDown, 5}, {Qt::Key_Home, 0}, {Qt::Key_End, 60},
    };
    openWith([&keys](fr::Form& form) {
        QScrollBar* bar = barOf(form, "HSCROLL1");
        bar->setFocus(Qt::TabFocusReason);
        // The focused bar wears a frame in the highlight colour, the other none.
        const QColor mark = bar->palette().color(QPalette::Highlight);
        // Takes the pixel one in from the left edge at half height, which is on the frame when
        // there is one. grab() paints the bar afresh, so the current focus state shows.
        const auto edge = [](QScrollBar* b) {
            return b->grab().toImage().pixelColor(1, b->height() / 2);
        };
        EXPECT_EQ(edge(bar), mark);
        EXPECT_NE(edge(barOf(form, "HSCROLL2")), mark);
        for (const auto& [key, expected] : keys) {
            SCOPED_TRACE(QKeySequence(key).toString().toStdString());
            // Back to 10 before each key, as the expected values are counted from there.
            fr::setScrollPosition(fr::control(form, "HSCROLL1"), 10);
            QTest::keyClick(bar, key);
            settle();
            EXPECT_EQ(bar->value(), expected);
            EXPECT_EQ(shown(form, "TEXT2"), std::to_string(expected));
        }
        clickButton(form, "BUTTON5");
    });
}

TEST_F(SearchSettingsTest, RealClicksOnArrowTroughAndThumb)
{
    openWith([](fr::Form& form) {
        QScrollBar* bar = barOf(form, "HSCROLL1");
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          partOf(bar, QStyle::SC_ScrollBarAddLine).center());
        settle();
        EXPECT_EQ(shown(form, "TEXT2"), "11");
        // The trough beyond the thumb moves by a page, from 11 to 16. The rectangle is asked for
        // again because the thumb has moved since the last click.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          partOf(bar, QStyle::SC_ScrollBarAddPage).center());
        settle();
        EXPECT_EQ(shown(form, "TEXT2"), "16");

        // Dragging the thumb shows the number once it is let go.
        const QPoint thumb = partOf(bar, QStyle::SC_ScrollBarSlider).center();
        const QPoint dropped = thumb - QPoint(30, 0);
        QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
        QTest::mouseMove(bar, dropped);
        // The value already follows the mouse while the button is down. It is read before the
        // release to show that letting go changes nothing but the field.
        const int dragged = bar->value();
        // How many steps 30 pixels make depends on the style and the width of the bar, so the
        // check asks only for a lower value.
        EXPECT_LT(dragged, 16);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, dropped);
        settle();
        EXPECT_EQ(shown(form, "TEXT2"), std::to_string(dragged));

        QScrollBar* upper = barOf(form, "HSCROLL2");
        // The bar stands at 1, so there is a little trough before the thumb to click on, and one
        // page down gives 0.
        QTest::mouseClick(upper, Qt::LeftButton, {},
                          partOf(upper, QStyle::SC_ScrollBarSubPage).center());
        settle();
        EXPECT_EQ(shown(form, "TEXT3"), "0");
        clickButton(form, "BUTTON4");
    });
    // BUTTON4 accepted the form, so the dragged value is now the setting; its exact number is not
    // known here.
    EXPECT_LT(searchToleranceBelow, 16);
    EXPECT_EQ(searchToleranceAbove, 0);
}

TEST_F(SearchSettingsTest, AcceptKeepsNewValuesForTheNextOpening)
{
    openWith([](fr::Form& form) {
        // One page up takes 10 to 15, and one step down takes 1 to 0.
        barOf(form, "HSCROLL1")->triggerAction(QAbstractSlider::SliderPageStepAdd);
        barOf(form, "HSCROLL2")->triggerAction(QAbstractSlider::SliderSingleStepSub);
        settle();
        clickButton(form, "BUTTON4");
    });
    EXPECT_EQ(searchToleranceBelow, 15);
    EXPECT_EQ(searchToleranceAbove, 0);

    openWith([](fr::Form& form) {
        EXPECT_EQ(barOf(form, "HSCROLL1")->value(), 15);
        EXPECT_EQ(barOf(form, "HSCROLL2")->value(), 0);
        EXPECT_EQ(shown(form, "TEXT2"), "15");
        EXPECT_EQ(shown(form, "TEXT3"), "0");
        // Closing without a move also shows that the accepted values outlast a cancelled opening.
        closeBox(form);
    });
    EXPECT_EQ(searchToleranceBelow, 15);
    EXPECT_EQ(searchToleranceAbove, 0);
}

TEST_F(SearchSettingsTest, CancelAndCloseBoxLeaveBothSettings)
{
    const std::vector<std::pair<const char*, std::function<void(fr::Form&)>>> closings = {
        {"cancel button", [](fr::Form& form) { clickButton(form, "BUTTON5"); }},
        {"close box", closeBox},
    };
    for (const auto& [how, closing] : closings) {
        SCOPED_TRACE(how);
        const auto& close = closing;  // clang 14 cannot capture a structured binding
        openWith([&close](fr::Form& form) {
            // Both bars move, 10 to 5 and 1 to 2, and the fields show it, so unchanged settings
            // afterwards mean that the form dropped the moves.
            barOf(form, "HSCROLL1")->triggerAction(QAbstractSlider::SliderPageStepSub);
            barOf(form, "HSCROLL2")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            settle();
            EXPECT_EQ(shown(form, "TEXT2"), "5");
            EXPECT_EQ(shown(form, "TEXT3"), "2");
            close(form);
        });
        EXPECT_EQ(searchToleranceBelow, 10);
        EXPECT_EQ(searchToleranceAbove, 1);
    }
    // Reopened, the form starts again from the settings, not from the abandoned positions.
    openWith([](fr::Form& form) {
        EXPECT_EQ(shown(form, "TEXT2"), "10");
        EXPECT_EQ(shown(form, "TEXT3"), "1");
        clickButton(form, "BUTTON5");
    });
}

TEST_F(SearchSettingsTest, KeysTypedRightAfterF8GoToTheForm)
{
    // Typed while the program is busy, or faster than it opens the form: End for the first bar,
    // then Tab and Home for the second.
    int below = -1;
    // -1 lies outside both ranges, so the checks fail if the form never opens.
    int above = -1;
    // Set directly and not through openWith, because here the keys have to be typed before the
    // form exists.
    user.onModalShown = [&] {
        fr::Form& form = fr::form("FORM2");
        // Several rounds, since handling one of the waiting keys can bring up further messages and
        // events.
        for (int i = 0; i < 3; ++i) settle();
        below = barOf(form, "HSCROLL1")->value();
        above = barOf(form, "HSCROLL2")->value();
        // Cancelled, so the settings must still be 10 and 1 at the end although the bars stood at
        // 60 and 0.
        clickButton(form, "BUTTON5");
    };
    QWidget* client = fr::clientOf(mainForm());
    fr::widgetOf(mainForm())->activateWindow();
    client->setFocus(Qt::OtherFocusReason);
    fr::processWindowMessages();
    // Nothing is delivered between the four keys, so the last three are typed while the main
    // window still has the focus. deliverAll then opens the form and comes back once the hook has
    // closed it.
    QTest::keyClick(client, Qt::Key_F8);
    QTest::keyClick(client, Qt::Key_End);
    QTest::keyClick(client, Qt::Key_Tab);
    QTest::keyClick(client, Qt::Key_Home);
    deliverAll();
    // End takes the first bar from 10 to 60. The second reaches 0 only if Tab and Home both
    // arrived, and in that order; without them it would still stand at 1.
    EXPECT_EQ(below, 60);
    EXPECT_EQ(above, 0);
    // And nothing of them is left for the window after the form.
    EXPECT_EQ(searchToleranceBelow, 10);
    EXPECT_EQ(searchToleranceAbove, 1);
}
