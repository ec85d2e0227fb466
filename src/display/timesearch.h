// The time search: selects, in both lists, the rows whose playing time lies within the tolerance
// window around the minutes and seconds picked in COMBO1 and COMBO2.
#pragma once

#include "formruntime.h"

void BUTTON2_ON(fr::Form& form);

// Selects the matching rows and brings the first of them to the top of both lists.
void TIMSRCH();
