// The row title of any row, and of the same bytes behind a clock time, against its oracle: an
// untimed row is its own title; a timed row gives the bytes after its first eight, without blank
// characters at both ends, with two neighbouring blanks taken out and the rest cut at the next two.
#include <cstddef>
#include <cstdint>
#include <string>

#include "property.h"
#include "textoracles.h"
#include "textroutines.h"
#include "timevalue.h"

namespace {

void checkRow(const std::string& row)
{
    std::string title;
    rowTitle(title, row);
    if (TIMSEC(row) == -1) {
        require(title == row, "an untimed row is not its own title");
        return;
    }
    const std::string afterTime = row.size() > 8 ? row.substr(8) : std::string();
    require(title.size() <= afterTime.size(), "a title longer than the row after its time");
    require(title == oracle::rowTitle(row), "a title differs from its oracle");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string row(reinterpret_cast<const char*>(data), size);
    checkRow(row);
    checkRow("19:05:30" + row);
    return 0;
}
