// The playing times: LIST1 gets, row for row, the gap from each LIST2 row's start time to the next.
#pragma once

#include <string>

#include "formruntime.h"

void BUTTON1_ON(fr::Form& form);

// Rebuilds LIST1 from LIST2.
void TIMPRNT();

// The LIST1 text of a timed row whose playing time cannot be told (the last row, an untimed
// successor, start times that do not follow one another within a day).
std::string placeholderRow();

// The last two characters of the decimal text of value padded with "00" on the left ("05", "59").
std::string twoDigitText(int value);
