// Splitting the bytes of a time-list file into rows.
#pragma once

#include <cstddef>
#include <string>

#include "rowblock.h"

// Rows are addressed with signed 16-bit indices: a list holds at most this many.
constexpr std::size_t maxListRows = 32767;

// The rows of a time-list file: one row per line, the bytes unchanged except that NUL bytes are
// dropped. A line ends at CR or CR LF; a lone LF stays in the row. A byte 26 as the very last byte
// marks the end of the file and is not read (anywhere else it is text). A final line end adds no
// empty row; an empty file gives no rows. The rows are split in the buffer the bytes came in, so a
// file is never held twice; the block keeps little more memory than its rows take. Splitting stops
// once the row after the first rowLimit has begun: a list too long to show is known as such without
// indexing the rest of it.
RowBlock splitTimeList(std::string bytes, std::size_t rowLimit);
