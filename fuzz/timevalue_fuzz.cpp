// TIMSEC and TIMSED on any text: the result is -1 or within the range three (two) fields of two
// bytes can give, it depends on the first eight (five) bytes only, and it matches a reading of
// each field written out case by case.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "property.h"
#include "timevalue.h"

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A field of at most two bytes: blanks first, then a number of the forms d, dd, d., +d, -d, .d;
// anything else reads as 0. .d rounds to the nearest whole number with the tie .5 going to 0.
std::int32_t fieldValue(std::string_view field)
{
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    if (field.empty()) return 0;
    const char first = field[0];
    const bool secondIsDigit = field.size() == 2 && isDigit(field[1]);
    if (isDigit(first)) return secondIsDigit ? (first - '0') * 10 + (field[1] - '0') : first - '0';
    if (!secondIsDigit) return 0;
    if (first == '+') return field[1] - '0';
    if (first == '-') return -(field[1] - '0');
    if (first == '.') return field[1] > '5' ? 1 : 0;
    return 0;
}

std::string_view fieldAt(std::string_view text, std::size_t position)
{
    return position - 1 < text.size() ? text.substr(position - 1, 2) : std::string_view();
}

std::int32_t clockTime(std::string_view text)
{
    if (text.size() < 6 || text[2] != ':' || text[5] != ':') return -1;
    return fieldValue(fieldAt(text, 1)) * 3600 + fieldValue(fieldAt(text, 4)) * 60 +
           fieldValue(fieldAt(text, 7));
}

std::int32_t duration(std::string_view text)
{
    if (text.size() < 3 || text[2] != ':') return -1;
    return fieldValue(fieldAt(text, 1)) * 60 + fieldValue(fieldAt(text, 4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::int32_t clock = TIMSEC(text);
    require(clock == -1 || (clock >= -32'949 && clock <= 362'439), "TIMSEC out of range");
    require(clock == TIMSEC(text.substr(0, 8)), "TIMSEC looks beyond position 8");
    require(clock == clockTime(text), "TIMSEC misreads a field");

    const std::int32_t length = TIMSED(text);
    require(length == -1 || (length >= -549 && length <= 6'039), "TIMSED out of range");
    require(length == TIMSED(text.substr(0, 5)), "TIMSED looks beyond position 5");
    require(length == duration(text), "TIMSED misreads a field");
    return 0;
}
