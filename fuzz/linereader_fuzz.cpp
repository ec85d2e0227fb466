// splitTimeList on any bytes: no row holds a CR or a NUL, and walking the input along the rows
// accounts for every byte, the only ones left over being NULs, line ends (CR, or CR LF) and a
// final byte 26. A split with a row limit (the first byte's value) gives the same rows up to the
// one after the limit, and no more.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "linereader.h"
#include "property.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RowBlock rows = splitTimeList(std::string(bytes), SIZE_MAX);

    if (!bytes.empty() && bytes.back() == 26) bytes.remove_suffix(1);
    std::size_t at = 0;
    const auto skipNuls = [&] {
        while (at < bytes.size() && bytes[at] == '\0') ++at;
    };
    for (std::size_t r = 0; r < rows.count(); ++r) {
        const std::string_view row = rows[r];
        // Every row stands for at least one byte: its text, a NUL or its line end.
        require(at < bytes.size(), "a row without input behind it");
        for (const char c : row) {
            require(c != '\r' && c != '\0', "a row holds a CR or a NUL");
            skipNuls();
            require(at < bytes.size() && bytes[at] == c, "a row differs from its line");
            ++at;
        }
        skipNuls();
        if (at == bytes.size()) continue;  // the last line, without a line end
        require(bytes[at] == '\r', "a row ends before its CR");
        ++at;
        if (at < bytes.size() && bytes[at] == '\n') ++at;
    }
    require(at == bytes.size(), "input left over after the last row");

    if (size == 0) return 0;
    const std::size_t limit = data[0];
    const RowBlock block =
        splitTimeList(std::string(reinterpret_cast<const char*>(data), size), limit);
    require(block.count() == std::min(rows.count(), limit + 1),
            "the limit keeps another number of rows");
    for (std::size_t i = 0; i < block.count(); ++i)
        require(block[i] == rows[i], "a split with a limit gives another row");
    return 0;
}
