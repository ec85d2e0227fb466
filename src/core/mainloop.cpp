/*
 * Runs the program as an endless loop of three steps: take in messages and deliver a waiting
 * event, keep focus and scrolling in order, then act on a request to end. The event procedures
 * here end nothing themselves; they set endRequest, which ENDSCAN reads later in the pass. The
 * message step sleeps until a message comes only if loopIsSteady finds nothing left to do, and
 * otherwise waits briefly.
 */
#include "mainloop.h"

#include "globals.h"

namespace {

fr::Form& mainForm()
{
    return fr::form(formNames[MAINFORM]);
}

void returnFocus(fr::Form& form)
{
    const fr::WindowHandle focused = fr::focusedWindow();
    if (focused == fr::handleOf(form)) return;
    const fr::WindowHandle minutes = fr::handleOf(fr::control(form, controlNames[COMBO1]));
    const fr::WindowHandle seconds = fr::handleOf(fr::control(form, controlNames[COMBO2]));
    if (focused == minutes || focused == seconds) return;
    // With the count at 0, a pass that finds the focus elsewhere asks for it back at once and sets
    // 500; the next 500 such passes count down, and the one after asks again. The count is left as
    // it stands when the focus returns.
    if (focusReturnCountdown == 0) {
        focusReturnCountdown = 500;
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
    // LIST1 still being where the last sync left it means that LIST2 has moved, so LIST1 follows.
    // Otherwise LIST2 follows LIST1: with 0 remembered, tops 0 and 5 send LIST1 to 5, while tops 3
    // and 5 send LIST2 to 3.
    if (t1 == syncedTopIndex)
        fr::setTopRow(list1, t2);
    else
        fr::setTopRow(list2, t1);
    syncedTopIndex = static_cast<std::int16_t>(fr::topRow(list1));
}

// Whether the next pass would change nothing until a window message arrives: no event and no end
// request waiting, the lists in step, and the focus on the window or a picker — or on no window
// of the program at all, when another application is active and a focus request would do nothing
// the user could see. Then the pass may sleep until that message instead of counting down.
bool loopIsSteady()
{
    // These tests mirror returnFocus and synchroniseScroll. Work added to a pass needs its test
    // here too, or the loop could sleep with it undone.
    if (endRequest != 0 || fr::eventWaiting()) return false;
    fr::Form& form = mainForm();
    fr::Control& list1 = fr::control(form, controlNames[LIST1]);
    fr::Control& list2 = fr::control(form, controlNames[LIST2]);
    if (fr::topRow(list1) != fr::topRow(list2) && fr::rowCount(list1) != 0) return false;
    const fr::WindowHandle focused = fr::focusedWindow();
    return focused == 0 || focused == fr::handleOf(form) ||
           focused == fr::handleOf(fr::control(form, controlNames[COMBO1])) ||
           focused == fr::handleOf(fr::control(form, controlNames[COMBO2]));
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
    fr::processWindowMessages(loopIsSteady() ? fr::Wait::UntilMessage : fr::Wait::Briefly);
    if (fr::eventWaiting()) fr::deliverEvent();
}

void MODESCAN()
{
    fr::Form& form = mainForm();
    fr::Control& list1 = fr::control(form, controlNames[LIST1]);
    fr::Control& list2 = fr::control(form, controlNames[LIST2]);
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
            // Without this the question would come back in the next pass.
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
    fr::setOuterSize(form, 400, 350);
    centreOnScreen(form, 400, 350);
    CRTCLR();
    fr::Control& minutes = fr::control(form, controlNames[COMBO1]);
    // Drawn after CRTCLR, which would wipe it, and placed from the position of COMBO1, so it moves
    // along if that picker is laid out elsewhere.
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
    // The close itself is cancelled; the 2 set next makes ENDSCAN end the program without asking.
    cancel = 1;
    MAINFORM_END(form);
}

void MAINFORM_END(fr::Form&)
{
    endRequest = 2;
}
