// rowTitle on any row, and on the same bytes behind a clock time: an untimed row is its own
// title; a timed row gives the bytes after its first eight, without blank characters at both
// ends, with two neighbouring blanks taken out and the rest cut at the next two.
#include <cstddef>
#include <cstdint>
#include <string>

#include "property.h"
#include "sjischars.h"
#include "textroutines.h"
#include "timevalue.h"

namespace {

bool isBlank(const std::string& c)
{
    return c == " " || c == "\x81\x40";
}

std::string withoutOuterBlanks(const std::string& s)
{
    const Chars chars = toChars(s);
    std::size_t begin = 0;
    std::size_t end = chars.size();
    while (begin < end && isBlank(chars[begin])) ++begin;
    while (end > begin && isBlank(chars[end - 1])) --end;
    return join(chars, begin, end);
}

void checkRow(const std::string& row)
{
    const std::string title = rowTitle(row);
    if (TIMSEC(row) == -1) {
        require(title == row, "an untimed row is not its own title");
        return;
    }
    const std::string afterTime = row.size() > 8 ? row.substr(8) : std::string();
    require(title.size() <= afterTime.size(), "a title longer than the row after its time");
    require(title == spaceCut(withoutOuterBlanks(afterTime)), "a title differs from its rule");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string row(reinterpret_cast<const char*>(data), size);
    checkRow(row);
    checkRow("19:05:30" + row);
    return 0;
}
