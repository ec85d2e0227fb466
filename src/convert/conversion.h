// korvane-convert's work, from the bytes read to the bytes to write:
//
//   bytes ─► chooseEncoding (UTF-8, Shift-JIS, UTF-16; byte-order mark, NUL pattern, fewer
//            faults) ─► LineDecoder, a line at a time ─► carriedOver (U+FEFF, NFC, equivalents)
//         ─► time list: leading times as hh:mm:ss (or CSV/TSV records: time, title, the rest)
//            ─► Shift-JIS, CR LF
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
#include "inputbytes.h"
#include "problems.h"
#include "textlines.h"

enum class Layout { Lines, Csv, Tsv };

struct ConvertOptions {
    bool toUtf8 = false;                          // back to UTF-8 instead of to a time list
    std::optional<Encoding> from = std::nullopt;  // nothing: told from the bytes
    Layout layout = Layout::Lines;
    bool replace = false;
    char separator = '\0';  // of a CSV; nothing: told from its first line
    std::optional<std::size_t> timeColumn = std::nullopt;   // from 0; nothing: found
    std::optional<std::size_t> titleColumn = std::nullopt;  // from 0; nothing: after the time
};

struct Conversion {
    enum class Failure {
        None,
        NotText,         // refused whole: see verdict
        UnclosedQuote,   // a CSV or TSV quote never closed
        Undecodable,     // bytes that do not decode, not to be replaced
        UncertainGuess,  // more than a few of them, in an encoding nobody named
        NoShiftJisForm,  // characters without a Shift-JIS form, not to be replaced
        NoTimedRows,     // a time list in which the program would find no time
    } failure = Failure::None;
    EncodingChoice::Verdict verdict = EncodingChoice::Verdict::Text;
    Encoding inputEncoding = Encoding::Utf8;
    Findings<BadBytes> badBytes;
    Problems problems;
    Warnings warnings;
    std::size_t unclosedQuoteLine = 0, unclosedQuoteColumn = 0;
    std::optional<Columns> columns;  // of a CSV or TSV, when one held a time
    char separator = '\0';           // of a CSV or TSV, as read
    bool complete = false;           // output holds the whole result
    std::string output;
    std::size_t lines = 0;
    std::size_t timedLines = 0;       // lines the program reads as timed
    std::size_t collapsedTitles = 0;  // CSV titles whose runs of blanks became one blank
};

Conversion convert(std::string_view input, const ConvertOptions& options);

// The same, giving back the memory of the input as the conversion goes past it; the input's
// bytes are then gone.
Conversion convert(InputBytes& input, const ConvertOptions& options);
