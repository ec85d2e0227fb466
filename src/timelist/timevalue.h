// Time texts to seconds. Both routines look at byte positions of the Shift-JIS text and answer -1
// for a text that is not in their form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Clock time hh:mm:ss at the head of the text (colons at positions 3 and 6, counted from 1);
// anything from position 9 on is ignored. Fields are not range-checked.
std::int32_t TIMSEC(std::string_view text);

// Whether TIMSEC reads text as a clock time rather than answering -1. The usual time of eight
// digits and colons is told from its bytes alone; a row's title is taken this way for every row.
inline bool readsAsClockTime(std::string_view text)
{
    const auto digit = [text](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() >= 8 && text[2] == ':' && text[5] == ':' && digit(0) && digit(1) && digit(3) &&
        digit(4) && digit(6) && digit(7))
        return true;
    return TIMSEC(text) != -1;
}

// Duration mm:ss at the head of the text (colon at position 3); anything from position 6 on is
// ignored.
std::int32_t TIMSED(std::string_view text);
