// Splitting the bytes of a time-list file into rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The rows of a file back to back in one buffer, each starting at its offset: a list takes them
// over without a string per row.
struct LineBlock {
    std::string bytes;
    std::vector<std::uint32_t> starts;

    std::size_t count() const { return starts.size(); }
    std::string_view line(std::size_t i) const;
};

// One row per line, the bytes unchanged except that NUL bytes are dropped. A line ends at CR or
// CR LF; a lone LF stays in the row. A byte 26 as the very last byte marks the end of the file and
// is not read (anywhere else it is text). A final line end adds no empty row; an empty file gives
// no rows.
std::vector<std::string> splitTimeList(std::string_view bytes);
LineBlock splitIntoBlock(std::string_view bytes);  // the same rows, in one block
