// Time texts to seconds. Both routines look at byte positions of the Shift-JIS text and answer -1
// for a text that is not in their form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// TIMSEC of a text with its colons in place that is not the usual eight digits and colons.
std::int32_t readClockTime(std::string_view text);

// Clock time hh:mm:ss at the head of the text (colons at positions 3 and 6, counted from 1);
// anything from position 9 on is ignored. Fields are not range-checked. The usual time of eight
// digits and colons is read on the spot: the display and the export read one for every row.
inline std::int32_t TIMSEC(std::string_view text)
{
    if (text.size() < 6 || text[2] != ':' || text[5] != ':') return -1;
    const auto digit = [text](std::size_t i) { return static_cast<std::int32_t>(text[i] - '0'); };
    const auto isDigit = [text](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() >= 8 && isDigit(0) && isDigit(1) && isDigit(3) && isDigit(4) && isDigit(6) &&
        isDigit(7))
        return (digit(0) * 10 + digit(1)) * 3600 + (digit(3) * 10 + digit(4)) * 60 + digit(6) * 10 +
               digit(7);
    return readClockTime(text);
}

// Whether TIMSEC reads text as a clock time rather than answering -1.
inline bool readsAsClockTime(std::string_view text)
{
    return TIMSEC(text) != -1;
}

// Duration mm:ss at the head of the text (colon at position 3); anything from position 6 on is
// ignored.
std::int32_t TIMSED(std::string_view text);
