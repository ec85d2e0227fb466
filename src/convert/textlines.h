// Lines of a list as users keep them, and the time-list lines made of them. Texts are UTF-8;
// every delimiter looked for is ASCII, so no byte of a longer character is ever taken for one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The lines of a text: CR LF, CR and LF each end a line; a final line end adds no empty line, and
// a Ctrl-Z as the very last character is dropped.
std::vector<std::string> splitLines(std::string_view text);

// Length (7 or 8) of the clock time h:mm:ss or hh:mm:ss at the start of text when no digit or
// colon follows it; 0 when text does not start with one.
std::size_t leadingClockTime(std::string_view text);

// The line with a leading h:mm:ss written hh:mm:ss; any other line as it is.
std::string timeListLine(std::string_view line);

// One CSV or tab-separated record: its fields, and the lines it stands on.
struct Record {
    std::vector<std::string> fields;
    std::size_t firstLine = 0;  // index into the lines
    std::size_t lineCount = 1;
};

struct Records {
    std::vector<Record> records;
    std::size_t unclosedQuoteLine = 0;  // 1-based line of a quote never closed; 0: none
};

// The records of lines whose fields are parted by separator. A field that starts with a double
// quote runs to the quote that closes it, "" inside standing for one quote, and may hold
// separators and line ends (RFC 4180); text after the closing quote is kept in the field, as is a
// quote inside an unquoted field.
Records splitRecords(const std::vector<std::string>& lines, char separator);

// The time-list lines of records: a record whose first field is a clock time (blanks around it
// allowed) gives the time as hh:mm:ss, then, when any other field has text, a blank and the other
// fields joined by two blanks (empty fields at the end left out, a line end inside a field made a
// blank). Every other record gives its lines as they stand.
std::vector<std::string> timeListLines(const std::vector<std::string>& lines,
                                       const std::vector<Record>& records);
