#include "timevalue.h"

#include <cstddef>
#include <string_view>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One field of two byte positions, counted from 1 like the separators. Positions beyond the end of
// the text hold nothing.
std::string_view fieldAt(std::string_view text, std::size_t position)
{
    const std::size_t start = position - 1;
    if (start >= text.size()) return {};
    return text.substr(start, 2);
}

// The number at the start of a field (blanks skipped; optional sign, digits, optional decimal
// point and digits), rounded to the nearest whole number with ties to even. Anything that does not
// start such a number reads as 0.
std::int32_t readNumber(std::string_view field)
{
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;

    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    const bool startsWithPoint = i < field.size() && field[i] == '.';
    if (startsWithPoint && (i + 1 >= field.size() || !isDigit(field[i + 1]))) return 0;

    std::int32_t whole = 0;
    while (i < field.size() && isDigit(field[i])) whole = whole * 10 + (field[i++] - '0');

    if (i < field.size() && field[i] == '.') {
        ++i;
        // Only the fraction's relation to one half matters for the rounding.
        const std::size_t fractionStart = i;
        bool beyondHalf = false;
        while (i < field.size() && isDigit(field[i])) {
            if (i > fractionStart && field[i] != '0') beyondHalf = true;
            ++i;
        }
        if (i > fractionStart) {
            const char first = field[fractionStart];
            const bool roundUp = first > '5' || (first == '5' && (beyondHalf || whole % 2 == 1));
            if (roundUp) ++whole;
        }
    }
    return negative ? -whole : whole;
}

// readNumber, with the usual field of two digits read on the spot.
std::int32_t readField(std::string_view field)
{
    if (field.size() == 2 && isDigit(field[0]) && isDigit(field[1]))
        return (field[0] - '0') * 10 + (field[1] - '0');
    return readNumber(field);
}

}  // namespace

std::int32_t readClockTime(std::string_view text)
{
    return readField(fieldAt(text, 1)) * 3600 + readField(fieldAt(text, 4)) * 60 +
           readField(fieldAt(text, 7));
}

std::int32_t TIMSED(std::string_view text)
{
    if (text.size() < 3 || text[2] != ':') return -1;
    return readField(fieldAt(text, 1)) * 60 + readField(fieldAt(text, 4));
}
