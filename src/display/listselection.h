// LIST1 and LIST2 read as one table: a selection change in either list is copied, with its top
// row, to the other one.
#pragma once

#include "formruntime.h"

void LIST1_CHANGE(fr::Form& form);
void LIST2_CHANGE(fr::Form& form);
