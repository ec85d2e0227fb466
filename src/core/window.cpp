/*
 * Keeps the main window at a usable size with its lists fitted to it, and switches its topmost
 * state from the menu.
 */
#include "window.h"

#include "globals.h"

void MAINFORM_RESIZE(fr::Form& form)
{
    fr::Control& list1 = fr::control(form, controlNames[LIST1]);
    fr::Control& list2 = fr::control(form, controlNames[LIST2]);
    int w = fr::outerWidth(form);
    const int h = fr::outerHeight(form);
    if (w < 400) fr::setOuterSize(form, 400, h);
    // Read again so that the height correction keeps the corrected width. A 300 by 100 window
    // becomes 400 by 100, then 400 by 132, and LIST2 gets 272 by 22.
    w = fr::outerWidth(form);
    if (h < 132) fr::setOuterSize(form, w, 132);
    const int listWidth = fr::outerWidth(form) - 128;
    const int listHeight = fr::outerHeight(form) - 110;
    // LIST2 stands for both lists here, as their heights are set together; LIST1 keeps its own
    // width.
    if (fr::controlWidth(list2) == listWidth && fr::controlHeight(list2) == listHeight) return;
    fr::setControlSize(list1, fr::controlWidth(list1), listHeight);
    fr::setControlSize(list2, listWidth, listHeight);
}

// The form takes the wheel so that it scrolls nothing; a list scrolls only while it has the focus.
void MAINFORM_MOUSEWHEEL(fr::Form&) {}

void MENUTOPMST_ON(fr::Form& form)
{
    const std::string& item = controlNames[MENUTOPMST];
    // The menu's check mark holds the state: it is flipped, then read back into alwaysOnTop as -1
    // for on and 0 for off.
    fr::setMenuChecked(form, item, !fr::menuChecked(form, item));
    alwaysOnTop = fr::menuChecked(form, item) ? -1 : 0;
    fr::setTopmost(form, alwaysOnTop == -1);
}
