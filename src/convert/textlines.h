// Lines of a list as users keep them, and the time-list lines made of them. Texts are UTF-8;
// every delimiter looked for is ASCII, so no byte of a longer character is ever taken for one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "problems.h"

// A clock time h:mm:ss or hh:mm:ss as users type it: digits and colons half- or full-width
// (１９：０５：００), frames after the seconds (h:mm:ss:ff), AM or PM after it (blanks between
// allowed), and no further digit or colon after it all.
struct TypedTime {
    std::size_t bytes = 0;       // it takes at the start of the text; 0: the text starts with none
    std::size_t characters = 0;  // the same in characters
    int hours = 0, minutes = 0, seconds = 0;  // hours on the 24-hour clock
    std::vector<Warning> warnings;            // columns counted from 0 in the time, line 0
};

TypedTime readTypedTime(std::string_view text);

// hh:mm:ss of a time read, appended to out.
void appendClockText(std::string& out, const TypedTime& time);

// Warnings of a time moved to where it stands: line, and column of its first character.
void placeWarnings(const TypedTime& time, std::size_t line, std::size_t column, Warnings& warnings);

// Characters (UTF-8) in s.
std::size_t characterCount(std::string_view s);

// One CSV or tab-separated record: its fields, and the lines it stands on.
struct Record {
    std::vector<std::string> fields;
    std::vector<std::size_t> fieldColumns;  // 1-based, on the line where each field starts
    std::vector<std::size_t> fieldLines;    // index into the lines
    std::size_t firstLine = 0;              // index into the lines
    std::size_t lineCount = 1;
    std::vector<std::size_t> swallowedLines;  // lines inside a quote that start with a time
};

struct Records {
    std::vector<Record> records;
    std::size_t unclosedQuoteLine = 0;  // 1-based line of a quote never closed; 0: none
    std::size_t unclosedQuoteColumn = 0;
};

// The records of lines whose fields are parted by separator. A field that starts with a double
// quote runs to the quote that closes it, "" inside standing for one quote, and may hold
// separators and line ends (RFC 4180); text after the closing quote is kept in the field, as is a
// quote inside an unquoted field.
Records splitRecords(const std::vector<std::string>& lines, char separator);

// The separator of a CSV: a semicolon when the first line holds more of them than commas, as
// lists from locales that write a decimal comma do; a comma otherwise.
char csvSeparator(const std::vector<std::string>& lines);

// Which fields of the records become the time and the title, counted from 0.
struct Columns {
    std::size_t time = 0;
    std::size_t title = 1;
};

// The column that holds a time in the most records (the first of them when several do); nothing
// when no record holds a time.
std::optional<std::size_t> timeColumnOf(const std::vector<Record>& records);

struct TimeListRows {
    std::vector<std::string> rows;
    std::size_t timed = 0;
    std::size_t collapsedTitles = 0;  // titles whose runs of blanks were made one blank
    Warnings warnings;
};

// The time-list rows of records: a record with a clock time in the time column gives the time as
// hh:mm:ss, two blanks, the title field and four blanks before the other fields that hold text
// (parted by two blanks), so that the program's title of the row is the title field; a line end
// in a field becomes a blank, blanks around the title are dropped, and a run of blanks inside it,
// where the program would cut it, becomes one blank. A record of empty fields gives an empty line;
// every other record gives its lines as they stand.
TimeListRows timeListLines(const std::vector<std::string>& lines,
                           const std::vector<Record>& records, Columns columns);
