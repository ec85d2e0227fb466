// korvane-convert's work, from the bytes read to the bytes to write:
//
//   bytes ─► decodeText (UTF-8, UTF-8 with BOM or Shift-JIS) ─► splitLines ─► problems
//         ─► time list: leading times as hh:mm:ss (or CSV/TSV records) ─► Shift-JIS, CR LF
//         ─► or UTF-8 with LF
//
// Nothing is written when a character cannot be carried over, unless it is to be replaced.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "encodings.h"
#include "problems.h"

enum class Layout { Lines, Csv, Tsv };

struct ConvertOptions {
    bool toUtf8 = false;                          // back to UTF-8 instead of to a time list
    std::optional<Encoding> from = std::nullopt;  // nothing: told from the bytes
    Layout layout = Layout::Lines;
    bool replace = false;
};

struct Conversion {
    Encoding inputEncoding = Encoding::Utf8;
    bool undecodable = false;           // a U+FFFD among the problems is a byte that did not decode
    std::vector<Problem> problems;      // in the order of the text
    std::size_t unclosedQuoteLine = 0;  // a CSV or TSV quote never closed: nothing to write
    bool complete = false;              // output holds the whole result
    std::string output;
    std::size_t lines = 0;
    std::size_t timedLines = 0;  // lines the program reads as timed
};

Conversion convert(std::string_view input, const ConvertOptions& options);
