// The main window's own behaviour: its minimum size and the lists that follow it, the wheel, and
// staying on top.
#pragma once

#include "formruntime.h"

void MAINFORM_RESIZE(fr::Form& form);
void MAINFORM_MOUSEWHEEL(fr::Form& form);
void MENUTOPMST_ON(fr::Form& form);
