/*
 * Cuts a text into lines, groups lines into separated records and writes time-list lines. A line
 * can go straight through timeListLine, or lines can pass through splitRecords and then
 * timeListLines; both ways recognise a time with leadingClockTime and pad it with clockTime. A
 * record keeps only the indexes of the lines it came from, so timeListLines needs the very lines
 * that splitRecords was given.
 */
#include "textlines.h"

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view withoutBlanksAround(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// hh:mm:ss of a clock time that leadingClockTime measured.
std::string clockTime(std::string_view time)
{
    // "1:02:03" has 7 characters and gets one 0 in front; a time of 8 characters gets none.
    std::string text(time.size() == 7 ? 1 : 0, '0');
    return text.append(time);
}

}  // namespace

std::vector<std::string> splitLines(std::string_view text)
{
    // Done before the split, so that "a", CR LF and Ctrl-Z give one line and not a second one
    // holding the Ctrl-Z.
    if (!text.empty() && text.back() == '\x1A') text.remove_suffix(1);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::size_t leadingClockTime(std::string_view text)
{
    // Two digits are taken as the hours when they are there, otherwise one. The length test below
    // then covers every index up to rest[5].
    const std::size_t hours = text.size() >= 2 && isDigit(text[0]) && isDigit(text[1]) ? 2 : 1;
    if (text.size() < hours + 6 || !isDigit(text[0])) return 0;
    const std::string_view rest = text.substr(hours);
    if (rest[0] != ':' || !isDigit(rest[1]) || !isDigit(rest[2]) || rest[3] != ':' ||
        !isDigit(rest[4]) || !isDigit(rest[5]))
        return 0;
    if (rest.size() > 6 && (isDigit(rest[6]) || rest[6] == ':')) return 0;
    return hours + 6;
}

std::string timeListLine(std::string_view line)
{
    const std::size_t time = leadingClockTime(line);
    if (time == 0) return std::string(line);
    return clockTime(line.substr(0, time)) + std::string(line.substr(time));
}

Records splitRecords(const std::vector<std::string>& lines, char separator)
{
    Records result;
    std::size_t next = 0;
    while (next < lines.size()) {
        Record record;
        record.firstLine = next;
        std::size_t at = next;  // the line being read
        std::size_t pos = 0;
        std::string field;
        bool fieldStart = true, quoted = false;
        std::size_t quoteLine = 0;
        for (;;) {
            const std::string& line = lines[at];
            if (pos == line.size()) {
                if (!quoted) break;
                if (at + 1 == lines.size()) {
                    // The record still open is dropped; those finished before it stay in the
                    // result.
                    result.unclosedQuoteLine = quoteLine + 1;
                    return result;
                }
                field += '\n';
                ++at;
                pos = 0;
                continue;
            }
            const char c = line[pos++];
            if (quoted) {
                if (c != '"')
                    field += c;
                else if (pos < line.size() && line[pos] == '"')
                    field += line[pos++];
                else
                    quoted = false;
            } else if (c == separator) {
                record.fields.push_back(std::move(field));
                field.clear();
                // The continue passes over the reset at the end of the loop, so a quote right
                // after the separator still opens a quoted field.
                fieldStart = true;
                continue;
            } else if (c == '"' && fieldStart) {
                quoted = true;
                quoteLine = at;
            } else {
                field += c;
            }
            fieldStart = false;
        }
        // The last field has no separator after it. Pushing it here gives even an empty line one
        // field, which timeListLines relies on when it reads fields[0].
        record.fields.push_back(std::move(field));
        record.lineCount = at - next + 1;
        result.records.push_back(std::move(record));
        next = at + 1;
    }
    return result;
}

std::vector<std::string> timeListLines(const std::vector<std::string>& lines,
                                       const std::vector<Record>& records)
{
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const Record& r : records) {
        const std::string_view time = withoutBlanksAround(r.fields[0]);
        // The whole field has to be the time: in "1:02:03 x" the time measures 7 of 9 characters,
        // so the record's lines are copied as they stand.
        if (time.empty() || leadingClockTime(time) != time.size()) {
            out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(r.firstLine),
                       lines.begin() + static_cast<std::ptrdiff_t>(r.firstLine + r.lineCount));
            continue;
        }
        std::size_t end = r.fields.size();
        while (end > 1 && r.fields[end - 1].empty()) --end;
        // The fields 1:02:03, A, empty, B, empty give 01:02:03, a blank, A, four blanks and B: the
        // last field is cut off, but the empty one in the middle still brings its two blanks.
        std::string line = clockTime(time);
        for (std::size_t i = 1; i < end; ++i) {
            line += i == 1 ? " " : "  ";
            for (const char c : r.fields[i]) line += c == '\n' ? ' ' : c;
        }
        out.push_back(std::move(line));
    }
    return out;
}
