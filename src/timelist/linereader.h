// Splitting the bytes of a time-list file into rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One row per line, the bytes unchanged except that NUL bytes are dropped. A line ends at CR or
// CR LF; a lone LF stays in the row. A byte 26 as the very last byte marks the end of the file and
// is not read (anywhere else it is text). A final line end adds no empty row; an empty file gives
// no rows.
std::vector<std::string> splitTimeList(std::string_view bytes);
