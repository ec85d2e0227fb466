#include "linereader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr char endOfFile = 26;

std::string withoutNul(std::string_view line)
{
    if (std::memchr(line.data(), '\0', line.size()) == nullptr) return std::string(line);
    std::string row;
    row.reserve(line.size());
    for (const char c : line)
        if (c != '\0') row += c;
    return row;
}

}  // namespace

std::vector<std::string> splitTimeList(std::string_view bytes)
{
    if (!bytes.empty() && bytes.back() == endOfFile) bytes.remove_suffix(1);

    std::vector<std::string> rows;
    // Every row takes at least one byte, and a list holds at most 32,767 rows: enough room for any
    // list the program can show, without reserving a slot per byte of a huge file.
    rows.reserve(std::min<std::size_t>(bytes.size(), 32768));
    std::size_t start = 0;
    while (start < bytes.size()) {
        const void* cr = std::memchr(bytes.data() + start, '\r', bytes.size() - start);
        const std::size_t end =
            cr == nullptr ? bytes.size() : static_cast<const char*>(cr) - bytes.data();
        rows.push_back(withoutNul(bytes.substr(start, end - start)));
        start = end + 1;
        if (start < bytes.size() && bytes[start] == '\n') ++start;
    }
    return rows;
}
