#include "listselection.h"

#include "globals.h"

namespace {

// The list the user acted in is the master; only rows whose state differs are touched, first to
// last.
void copySelection(fr::Control& master, fr::Control& other)
{
    if (fr::selectedCount(master) == fr::selectedCount(other)) return;
    for (int i = fr::nextDifferentRow(master, other, 0); i != -1;
         i = fr::nextDifferentRow(master, other, i + 1))
        fr::setRowSelected(other, i, fr::rowSelected(master, i));
}

}  // namespace

void LIST1_CHANGE(fr::Form& form)
{
    fr::Control& list1 = fr::control(form, controlNames[LIST1]);
    fr::Control& list2 = fr::control(form, controlNames[LIST2]);
    if (fr::topRow(list1) != fr::topRow(list2)) fr::setTopRow(list2, fr::topRow(list1));
    copySelection(list1, list2);
}

void LIST2_CHANGE(fr::Form& form)
{
    fr::Control& list1 = fr::control(form, controlNames[LIST1]);
    fr::Control& list2 = fr::control(form, controlNames[LIST2]);
    if (fr::topRow(list2) != fr::topRow(list1)) fr::setTopRow(list1, fr::topRow(list2));
    // Before the times are shown LIST2's selection is its own.
    if (fr::rowCount(list1) == 0) return;
    copySelection(list2, list1);
}
