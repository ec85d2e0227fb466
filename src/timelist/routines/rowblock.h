// Rows back to back in one buffer, each starting at its offset: the rows a file is split into, the
// rows a list box holds and the rows the program reads of one, without a string per row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct RowBlock {
    std::string bytes;
    std::vector<std::uint32_t> starts;

    std::size_t count() const { return starts.size(); }
    // Inline: a search or a display reads every row of a long list.
    std::string_view operator[](std::size_t i) const
    {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
        return std::string_view(bytes).substr(starts[i], end - starts[i]);
    }
};
