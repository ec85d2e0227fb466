#include "linereader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr char endOfFile = 26;

}  // namespace

RowBlock splitTimeList(std::string bytes, std::size_t rowLimit)
{
    std::size_t size = bytes.size();
    if (size > 0 && bytes[size - 1] == endOfFile) --size;

    RowBlock block;
    // Every row takes at least one byte, and a list holds at most maxListRows rows: enough room
    // for any list the program can show, without reserving a slot per byte of a huge file.
    block.starts.reserve(std::min({size, rowLimit, maxListRows}) + 1);
    char* const data = bytes.data();
    // NULs are rare: one search of the whole file spares a search of every row for them.
    const bool hasNul = std::memchr(data, '\0', size) != nullptr;
    std::size_t kept = 0;  // the rows so far stand at the front of the buffer
    std::size_t start = 0;
    while (start < size && block.starts.size() <= rowLimit) {
        const void* cr = std::memchr(data + start, '\r', size - start);
        const std::size_t end = cr == nullptr ? size : static_cast<const char*>(cr) - data;
        block.starts.push_back(static_cast<std::uint32_t>(kept));
        // A row moves forward over the line ends and NULs before it, never past its own bytes.
        if (!hasNul || std::memchr(data + start, '\0', end - start) == nullptr) {
            std::memmove(data + kept, data + start, end - start);
            kept += end - start;
        } else {
            for (std::size_t i = start; i < end; ++i)
                if (data[i] != '\0') data[kept++] = data[i];
        }
        start = end + 1;
        if (start < size && data[start] == '\n') ++start;
    }
    bytes.resize(kept);
    // What the rows do not keep (NULs, line ends, the rows past the limit) is given back where it
    // is much: a file of NULs must not hold its size in memory as one empty row. A copy of the
    // rows is the price, paid only then.
    if (bytes.capacity() - kept > kept / 8 + 4096) bytes.shrink_to_fit();
    if (block.starts.capacity() > 2 * block.starts.size() + 1024) block.starts.shrink_to_fit();
    block.bytes = std::move(bytes);
    return block;
}
