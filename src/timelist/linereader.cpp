#include "linereader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr char endOfFile = 26;

}  // namespace

std::string_view LineBlock::line(std::size_t i) const
{
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
    return std::string_view(bytes).substr(starts[i], end - starts[i]);
}

LineBlock splitIntoBlock(std::string_view bytes)
{
    if (!bytes.empty() && bytes.back() == endOfFile) bytes.remove_suffix(1);

    LineBlock block;
    block.bytes.reserve(bytes.size());
    // Every row takes at least one byte, and a list holds at most 32,767 rows: enough room for any
    // list the program can show, without reserving a slot per byte of a huge file.
    block.starts.reserve(std::min<std::size_t>(bytes.size(), 32768));
    std::size_t start = 0;
    while (start < bytes.size()) {
        const void* cr = std::memchr(bytes.data() + start, '\r', bytes.size() - start);
        const std::size_t end =
            cr == nullptr ? bytes.size() : static_cast<const char*>(cr) - bytes.data();
        block.starts.push_back(static_cast<std::uint32_t>(block.bytes.size()));
        const std::string_view line = bytes.substr(start, end - start);
        if (std::memchr(line.data(), '\0', line.size()) == nullptr) {
            block.bytes.append(line);
        } else {
            for (const char c : line)
                if (c != '\0') block.bytes += c;
        }
        start = end + 1;
        if (start < bytes.size() && bytes[start] == '\n') ++start;
    }
    return block;
}

std::vector<std::string> splitTimeList(std::string_view bytes)
{
    const LineBlock block = splitIntoBlock(bytes);
    std::vector<std::string> rows;
    rows.reserve(block.count());
    for (std::size_t i = 0; i < block.count(); ++i) rows.emplace_back(block.line(i));
    return rows;
}
