// The About form FORM9 and the two help commands.
#pragma once

#include "formruntime.h"

void MENUVER_ON(fr::Form& form);
void FORM9_START(fr::Form& form);
void FORM9_END(fr::Form& form);
void BUTTON6_ON(fr::Form& form);
void MENUTPIC_ON(fr::Form& form);
void MENUHHLP_ON(fr::Form& form);
