#include "window.h"

#include "globals.h"

namespace {

// The smallest outer size of the main window.
constexpr int minimumWidth = 400;
constexpr int minimumHeight = 132;
// What the window keeps beside LIST2 and above and below the lists, as at its start size.
constexpr int besideLists = 128;
constexpr int aroundLists = 110;

}  // namespace

void MAINFORM_RESIZE(fr::Form& form)
{
    fr::Control& list1 = fr::control(form, controlNames[LIST1]);
    fr::Control& list2 = fr::control(form, controlNames[LIST2]);
    int w = fr::outerWidth(form);
    const int h = fr::outerHeight(form);
    if (w < minimumWidth) fr::setOuterSize(form, minimumWidth, h);
    w = fr::outerWidth(form);
    if (h < minimumHeight) fr::setOuterSize(form, w, minimumHeight);
    const int listWidth = fr::outerWidth(form) - besideLists;
    const int listHeight = fr::outerHeight(form) - aroundLists;
    if (fr::controlWidth(list2) == listWidth && fr::controlHeight(list2) == listHeight) return;
    fr::setControlSize(list1, fr::controlWidth(list1), listHeight);
    fr::setControlSize(list2, listWidth, listHeight);
}

// The form takes the wheel so that it scrolls nothing; a list scrolls only while it has the focus.
void MAINFORM_MOUSEWHEEL(fr::Form&) {}

void MENUTOPMST_ON(fr::Form& form)
{
    const std::string& item = controlNames[MENUTOPMST];
    fr::setMenuChecked(form, item, !fr::menuChecked(form, item));
    alwaysOnTop = fr::menuChecked(form, item) ? -1 : 0;
    fr::setTopmost(form, alwaysOnTop == -1);
}
