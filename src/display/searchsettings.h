// The search settings form FORM2: how far below and above the picked time a playing time may lie.
#pragma once

#include "formruntime.h"

void MENUSCHSET_ON(fr::Form& form);
void FORM2_START(fr::Form& form);
void HSCROLL1_CHANGE(fr::Form& form);
void HSCROLL2_CHANGE(fr::Form& form);
void BUTTON4_ON(fr::Form& form);
void BUTTON5_ON(fr::Form& form);
void FORM2_END(fr::Form& form);
