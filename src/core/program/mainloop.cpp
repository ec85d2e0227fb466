#include "mainloop.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "globals.h"
#include "sjis.h"

namespace {

using Clock = std::chrono::steady_clock;

// A pass waits at least this long for window messages, so that the passes of the focus
// return never take less than half a second, however many messages arrive meanwhile (a screen
// reader reading the window sends many).
constexpr Clock::duration passTime = std::chrono::milliseconds(1);

// When the last pass's IVNTSCAN ended.
std::optional<Clock::time_point> lastPassEnd;
// Passes that went by while IVNTSCAN slept before this pass, each like the pass before it: no
// event, no scroll, the focus where it was. countedAsleep: the focus was where the countdown runs;
// cycledAsleep: and a focus request would have changed nothing.
std::int64_t passesAsleep = 0;
bool countedAsleep = false;
bool cycledAsleep = false;

fr::Form& mainForm()
{
    return fr::form(formNames[MAINFORM]);
}

// Whether the countdown runs: the focus is neither on the window itself nor on a picker (nor, so,
// on any window of the program while another application is active).
bool countdownRuns(fr::Form& form)
{
    const fr::WindowHandle focused = fr::focusedWindow();
    return focused != fr::handleOf(form) &&
           focused != fr::handleOf(fr::control(form, controlNames[COMBO1])) &&
           focused != fr::handleOf(fr::control(form, controlNames[COMBO2]));
}

// The countdown after `passes` passes in which it ran and nothing else happened. Where a focus
// request would change nothing (the form keeps the focus for when the program is active again) it
// cycles as the passes would have run it; otherwise the sleep ends in the pass of the request, and
// a late wake-up leaves it at 0 for this pass to make it.
std::int16_t countedDown(std::int64_t passes, bool requestChangesNothing)
{
    if (passes <= focusReturnCountdown)
        return static_cast<std::int16_t>(focusReturnCountdown - passes);
    if (!requestChangesNothing) return 0;
    return static_cast<std::int16_t>(focusReturnPasses -
                                     (passes - focusReturnCountdown - 1) % (focusReturnPasses + 1));
}

void returnFocus(fr::Form& form)
{
    const bool assisted = fr::takeAssistedKeyPress();
    if (!countdownRuns(form)) return;
    if (assisted) {
        // A screen-reader user moves through the controls at speech speed: each key gives them
        // the whole countdown again.
        focusReturnCountdown = focusReturnPasses;
        return;
    }
    if (focusReturnCountdown == 0) {
        focusReturnCountdown = focusReturnPasses;
        fr::focusForm(form);
    } else {
        --focusReturnCountdown;
    }
}

void synchroniseScroll(fr::Control& list1, fr::Control& list2)
{
    const int t1 = fr::topRow(list1);
    const int t2 = fr::topRow(list2);
    if (t1 == t2) return;
    if (fr::rowCount(list1) == 0) return;
    if (t1 == syncedTopIndex)
        fr::setTopRow(list1, t2);
    else
        fr::setTopRow(list2, t1);
    syncedTopIndex = static_cast<std::int16_t>(fr::topRow(list1));
}

// Whether the next passes can change nothing but the countdown until a window message arrives:
// no event and no end request waiting, and the lists in step.
bool nothingCanHappen(fr::Form& form)
{
    if (endRequest != 0 || fr::eventWaiting()) return false;
    fr::Control& list1 = fr::control(form, controlNames[LIST1]);
    fr::Control& list2 = fr::control(form, controlNames[LIST2]);
    return fr::topRow(list1) == fr::topRow(list2) || fr::rowCount(list1) == 0;
}

// Sleeps while nothing can happen: until a window message arrives, or until the pass in which the
// countdown gives the focus back. `from` is when this pass began.
void sleepUntilSomethingHappens(fr::Form& form, Clock::time_point from)
{
    countedAsleep = false;
    passesAsleep = 0;
    if (!nothingCanHappen(form)) return;
    Clock::time_point until = Clock::time_point::max();
    if (countdownRuns(form)) {
        countedAsleep = true;
        cycledAsleep = fr::focusRequestChangesNothing(form);
        if (!cycledAsleep) until = from + (focusReturnCountdown + 1) * passTime;
    }
    fr::waitForWindowMessages(until);
}

}  // namespace

void runMainLoop()
{
    for (;;) {
        IVNTSCAN();
        MODESCAN();
        ENDSCAN();
    }
}

void IVNTSCAN()
{
    const Clock::time_point start = Clock::now();
    fr::processWindowMessages();
    // The pass began where the last one ended; the time the loop was paused after it (a message
    // box of the end request) is not the loop's.
    const Clock::time_point from =
        lastPassEnd ? std::max(*lastPassEnd, start - passTime) : start - passTime;
    // A sleep paces the pass by itself, so the pacing below costs a wake-up only where a message
    // ends the sleep, or something was waiting, within a pass's time.
    sleepUntilSomethingHappens(mainForm(), from);
    const Clock::time_point paced = from + passTime;
    while (Clock::now() < paced) fr::waitForWindowMessages(paced);
    if (countedAsleep) passesAsleep = (Clock::now() - from) / passTime - 1;
    if (fr::eventWaiting()) fr::deliverEvent();
    lastPassEnd = Clock::now();
}

void MODESCAN()
{
    fr::Form& form = mainForm();
    fr::Control& list1 = fr::control(form, controlNames[LIST1]);
    fr::Control& list2 = fr::control(form, controlNames[LIST2]);
    if (countedAsleep && passesAsleep > 0)
        focusReturnCountdown = countedDown(passesAsleep, cycledAsleep);
    countedAsleep = false;
    returnFocus(form);
    synchroniseScroll(list1, list2);
}

void ENDSCAN()
{
    if (endRequest == 0) return;
    if (endRequest == 1) {
        const fr::Answer answer = fr::messageBox(mainForm(), appTitle, fr::toSjis("終了します。"),
                                                 fr::Buttons::OkCancel, fr::Icon::Question);
        if (answer != fr::Answer::Ok) {
            endRequest = 0;
            return;
        }
    }
    SENDSET();
    fr::endProgram(0);
}

void GAMRESET()
{
    fr::Form& form = mainForm();
    fr::setWaitPointer(form, true);
    fr::hideForm(form);
    fr::setCaption(form, appTitle);
    fr::setOuterSize(form, mainStartWidth, mainStartHeight);
    centreOnScreen(form, mainStartWidth, mainStartHeight);
    CRTCLR();
    fr::Control& minutes = fr::control(form, controlNames[COMBO1]);
    GRHPRINT(static_cast<std::int16_t>(fr::controlLeft(minutes) + 50),
             static_cast<std::int16_t>(fr::controlTop(minutes)), 0, fr::toSjis("："));
    fr::showForm(form);
    fr::setWaitPointer(form, false);
}

void SENDSET()
{
    CRTCLR();
}

void GRHPRINT(std::int16_t x, std::int16_t y, std::int16_t colour, const std::string& text)
{
    fr::Form& form = mainForm();
    fr::setTextColour(form, fr::paletteColour(colour));
    fr::printAtPixel(form, x, y, text);
}

void CRTCLR()
{
    fr::clearDrawing(mainForm());
}

void BUTTON3_ON(fr::Form&)
{
    endRequest = 1;
}

void MENUEND_ON(fr::Form&)
{
    endRequest = 1;
}

void MAINFORM_QUERYCLOSE(fr::Form& form, std::int16_t& cancel, std::int16_t)
{
    cancel = 1;
    MAINFORM_END(form);
}

void MAINFORM_END(fr::Form&)
{
    endRequest = 2;
}
