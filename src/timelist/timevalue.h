// Time texts to seconds. Both routines look at byte positions of the Shift-JIS text and answer -1
// for a text that is not in their form.
#pragma once

#include <cstdint>
#include <string_view>

// Clock time hh:mm:ss at the head of the text (colons at positions 3 and 6, counted from 1);
// anything from position 9 on is ignored. Fields are not range-checked.
std::int32_t TIMSEC(std::string_view text);

// Duration mm:ss at the head of the text (colon at position 3); anything from position 6 on is
// ignored.
std::int32_t TIMSED(std::string_view text);
