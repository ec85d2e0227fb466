/*
 * Turns lists as users type them into the rows of a time list. splitRecords cuts the lines into
 * records and fields, timeColumnOf finds the column that holds the times, and timeListLines builds
 * a row from each record that has one. All three rest on readTypedTime, which reads a time in
 * half- or full-width characters and collects warnings with columns relative to that time;
 * placeWarnings moves them to their place in the file. Text is UTF-8 and is walked by bytes, while
 * the columns reported are counted in characters. No state is kept between calls.
 */
#include "textlines.h"

#include <algorithm>

namespace {

// Three bytes in UTF-8, hence the uses of size() when it is cut off.
constexpr std::string_view fullWidthBlank = "\u3000";

// True for the second and later bytes of a UTF-8 character, 10xxxxxx in binary: of あ (E3 81 82)
// for 81 and 82 but not for E3. Counting the other bytes therefore counts characters.
bool continues(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The digit at text[i] (half- or full-width) and the bytes it takes; 0 bytes when there is none.
std::size_t digitAt(std::string_view text, std::size_t i, int& value)
{
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = text[i] - '0';
        return 1;
    }
    // i may equal text.size() but not exceed it, or substr throws. The third byte is looked at
    // only when it is there, so a character cut short is no digit; １ is EF BC 91 and gives 1.
    if (text.substr(i, 2) == "\xEF\xBC" && i + 2 < text.size()) {
        const auto last = static_cast<unsigned char>(text[i + 2]);
        if (last >= 0x90 && last <= 0x99) {  // ０ U+FF10 to ９ U+FF19
            value = last - 0x90;
            return 3;
        }
    }
    return 0;
}

// Returns the bytes taken, 1 or 3, and 0 for no colon. As in digitAt, i must not lie past the end.
std::size_t colonAt(std::string_view text, std::size_t i)
{
    if (i < text.size() && text[i] == ':') return 1;
    return text.substr(i, 3) == "\uFF1A" ? 3 : 0;  // ：
}

// ASCII only, so Japanese text directly after AM or PM does not stop it from being read as such.
bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The bytes of AM or PM (also a.m., p.m., in either case) at text[i]; after it no letter or
// digit may follow. pm tells which.
std::size_t meridiemAt(std::string_view text, std::size_t i, bool& pm)
{
    // Setting bit 0x20 makes an ASCII capital small. Past the end it gives NUL, which matches no
    // letter, so the tests below need no length check of their own.
    const auto lower = [&](std::size_t k) {
        return k < text.size() ? static_cast<char>(text[k] | 0x20) : '\0';
    };
    const char first = lower(i);
    if (first != 'a' && first != 'p') return 0;
    std::size_t n = 0;
    if (lower(i + 1) == 'm')
        n = 2;
    else if (text.substr(i + 1, 1) == "." && lower(i + 2) == 'm' && text.substr(i + 3, 1) == ".")
        n = 4;
    if (n == 0) return 0;
    int digit = 0;
    // Keeps a title that merely begins with these letters: in "9:05:00 Amy" the y follows, and
    // nothing is taken as AM.
    if (i + n < text.size() && (isLetter(text[i + n]) || digitAt(text, i + n, digit) != 0))
        return 0;
    pm = first == 'p';
    return n;
}

// The result is a view into s, which lets timeListLines work out how many blanks were skipped by
// subtracting pointers. For blanks alone it is an empty view that points nowhere, so that must be
// checked first.
std::string_view withoutBlanksAround(std::string_view s)
{
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// s without half- and full-width blanks at both ends, as the program trims a title.
std::string_view trimmedTitle(std::string_view s)
{
    // One blank is removed on each turn, because the two widths may be mixed in any order. An
    // emptied view matches none of the tests and ends the loop. Tabs are kept.
    for (;;) {
        if (s.starts_with(' '))
            s.remove_prefix(1);
        else if (s.starts_with(fullWidthBlank))
            s.remove_prefix(fullWidthBlank.size());
        else if (s.ends_with(' '))
            s.remove_suffix(1);
        else if (s.ends_with(fullWidthBlank))
            s.remove_suffix(fullWidthBlank.size());
        else
            return s;
    }
}

// The time must fill the field: "9:05:00 " counts, "9:05:00 会議" does not. The test for empty is
// needed because no time is also reported as 0 bytes.
bool isTimeField(std::string_view field)
{
    const std::string_view time = withoutBlanksAround(field);
    return !time.empty() && readTypedTime(time).bytes == time.size();
}

// splitRecords puts a '\n' in a field for each line end inside quotes, and a row of the time list
// must stay on one line.
std::string withBlanksForLineEnds(std::string_view field)
{
    std::string text(field);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

// The time as most lists write it, ASCII h:mm:ss or hh:mm:ss within range, with nothing after it
// that could continue it, read into time; false for any other text, which the whole reading then
// takes.
bool plainTime(std::string_view text, TypedTime& time)
{
    const auto digit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    // Does not check the length, so it may be used only where digit() has already said yes.
    const auto value = [&](std::size_t i) { return text[i] - '0'; };
    // The number of hour digits. The size test in the next condition comes before text[h] and
    // text[h + 3], which are read unchecked; h + 6 is the length of the whole time.
    const std::size_t h = digit(0) && digit(1) ? 2 : 1;
    if (!digit(0) || text.size() < h + 6 || text[h] != ':' || !digit(h + 1) || !digit(h + 2) ||
        text[h + 3] != ':' || !digit(h + 4) || !digit(h + 5))
        return false;
    time.hours = h == 2 ? value(0) * 10 + value(1) : value(0);
    time.minutes = value(h + 1) * 10 + value(h + 2);
    time.seconds = value(h + 4) * 10 + value(h + 5);
    std::size_t next = h + 6;
    // \xEF is the first byte of full-width digits and colons. It begins other characters too,
    // which costs no more than the slower reading.
    const bool continues =
        digit(next) || (next < text.size() && (text[next] == ':' || text[next] == '\xEF'));
    while (next < text.size() && text[next] == ' ') ++next;
    const char word = next < text.size() ? static_cast<char>(text[next] | 0x20) : '\0';
    // frames, full-width digits or colons, AM or PM: the whole reading
    const bool mayContinue = continues || word == 'a' || word == 'p';
    // Values above 59 are left to readTypedTime, which accepts them with a warning. The parts
    // already stored in time do no harm there, as it sets all three again.
    if (mayContinue || time.minutes > 59 || time.seconds > 59) return false;
    // All ASCII, so one count serves for both.
    time.bytes = time.characters = h + 6;
    return true;
}

// Reads a time at the very start of text and leaves what follows it alone; bytes is 0 when there
// is none. "９：０５：３０ PM" gives 21:05:30 with 24 bytes and 10 characters.
TypedTime readTypedTime(std::string_view text)
{
    TypedTime time;
    if (plainTime(text, time)) return time;
    std::size_t at = 0, characters = 0;
    int digit = 0;
    // One part of the time: digits (at least one, at most two) after a colon unless it is the
    // first; their value, or -1 when they are not there.
    const auto part = [&](bool first, std::size_t minDigits) {
        std::size_t n = 0;
        if (!first) {
            n = colonAt(text, at);
            if (n == 0) return -1;
            // at and characters move on even if the digits then turn out to be missing, so a
            // caller that wants to go on after -1 must put them back.
            at += n;
            ++characters;
        }
        int value = 0;
        std::size_t digits = 0;
        // A third digit is left unread. After the hour or the minutes it stands where the colon
        // should be, and after the seconds the check further down refuses it.
        while (digits < 2 && (n = digitAt(text, at, digit)) != 0) {
            value = value * 10 + digit;
            at += n;
            ++characters;
            ++digits;
        }
        return digits >= minDigits ? value : -1;
    };
    time.hours = part(true, 1);
    // The hour digits, the colon and one more for counting from 1: in "9:75:00" the minutes are at
    // column 3.
    const std::size_t minuteColumn = characters + 2;  // past the colon
    time.minutes = time.hours < 0 ? -1 : part(false, 2);
    const std::size_t secondColumn = characters + 2;
    time.seconds = time.minutes < 0 ? -1 : part(false, 2);
    if (time.seconds < 0) return {};
    const std::size_t afterSeconds = at, charactersAfterSeconds = characters;
    bool frames = false;
    // A fourth part is optional. When it is incomplete the position goes back to just after the
    // seconds, so the colon is seen again below and "9:05:30:1" is refused as a whole.
    if (part(false, 2) >= 0) {
        frames = true;
    } else {
        at = afterSeconds;
        characters = charactersAfterSeconds;
    }
    if (digitAt(text, at, digit) != 0 || colonAt(text, at) != 0) return {};
    if (time.minutes > 59)
        time.warnings.push_back({Warning::Kind::OutOfRange, 0, minuteColumn,
                                 "分 " + std::to_string(time.minutes) + " が 59 を超えています"});
    if (time.seconds > 59)
        time.warnings.push_back({Warning::Kind::OutOfRange, 0, secondColumn,
                                 "秒 " + std::to_string(time.seconds) + " が 59 を超えています"});
    // The value of the frames is not kept; only the warning tells that they were there.
    if (frames)
        time.warnings.push_back(
            {Warning::Kind::Frames, 0, charactersAfterSeconds + 2, "秒の後のフレームは書きません"});

    // Looks ahead without moving at, so blanks not followed by AM or PM are not counted as part of
    // the time.
    std::size_t blanks = at;
    while (blanks < text.size() && text[blanks] == ' ') ++blanks;
    bool pm = false;
    if (const std::size_t n = meridiemAt(text, blanks, pm); n != 0) {
        // The remainder makes 12 the start of its half of the day: 12 AM becomes 0, 12 PM stays 12
        // and 9 PM becomes 21. An hour such as 15 is kept and warned about.
        if (time.hours >= 1 && time.hours <= 12)
            time.hours = time.hours % 12 + (pm ? 12 : 0);
        else
            time.warnings.push_back({Warning::Kind::Meridiem, 0, 0,
                                     "AM や PM の付いた時刻の時は 1 から 12 です (時はそのまま)"});
        characters += blanks - at + n;  // all ASCII
        at = blanks + n;
    }
    time.bytes = at;
    time.characters = characters;
    return time;
}

// Always adds eight characters, an hour of 9 as 09. Each part has at most two digits, so nothing
// is cut off; 75 minutes are written as 75, not carried into the hour.
void appendClockText(std::string& out, const TypedTime& time)
{
    char text[8] = {'0', '0', ':', '0', '0', ':', '0', '0'};
    const auto two = [&](std::size_t at, int value) {
        text[at] = static_cast<char>('0' + value / 10 % 10);
        text[at + 1] = static_cast<char>('0' + value % 10);
    };
    two(0, time.hours);
    two(3, time.minutes);
    two(6, time.seconds);
    out.append(text, sizeof text);
}

// column is where the time starts. A warning at column 3 of a time that starts at column 5 lands
// on 7; one with column 0 concerns the whole time and lands on its start. The warnings are copied,
// as time stays unchanged.
void placeWarnings(const TypedTime& time, std::size_t line, std::size_t column, Warnings& warnings)
{
    for (Warning w : time.warnings) {
        w.line = line;
        w.column = column + (w.column == 0 ? 0 : w.column - 1);
        warnings.add(std::move(w));
    }
}

std::size_t characterCount(std::string_view s)
{
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return !continues(c); }));
}

// A quoted field may run over line ends, so one record can take several lines. fieldLines and
// fieldColumns get an entry when a field begins and fields when it ends; after a finished record
// the three have the same length.
Records splitRecords(const std::vector<std::string>& lines, char separator)
{
    Records result;
    std::size_t next = 0;
    while (next < lines.size()) {
        Record record;
        record.firstLine = next;
        std::size_t at = next;  // the line being read
        std::size_t pos = 0;
        std::size_t characters = 0;  // of the line read
        std::string field;
        bool fieldStart = true, quoted = false;
        std::size_t quoteLine = 0, quoteColumn = 0;
        record.fieldLines.push_back(at);
        record.fieldColumns.push_back(1);
        for (;;) {
            const std::string& line = lines[at];
            if (pos == line.size()) {
                if (!quoted) break;
                // The quote never closes: the result holds the records before this one and the
                // place of the opening quote, counted from 1.
                if (at + 1 == lines.size()) {
                    result.unclosedQuoteLine = quoteLine + 1;
                    result.unclosedQuoteColumn = quoteColumn;
                    return result;
                }
                field += '\n';
                ++at;
                pos = 0;
                characters = 0;
                // A line inside quotes that starts with a time hints at a stray quote; it is noted
                // here and becomes a warning in timeListLines.
                if (readTypedTime(lines[at]).bytes != 0) record.swallowedLines.push_back(at);
                continue;
            }
            const char c = line[pos++];
            if (!continues(c)) ++characters;
            // Inside quotes a doubled quote stands for one and a single one ends the quoting,
            // while separators are plain text: "a""b,c" gives a"b,c. Text after the closing quote
            // is added to the same field.
            if (quoted) {
                if (c != '"')
                    field += c;
                else if (pos < line.size() && line[pos] == '"')
                    field += line[pos++];
                else
                    quoted = false;
            } else if (c == separator) {
                record.fields.push_back(std::move(field));
                record.fieldLines.push_back(at);
                record.fieldColumns.push_back(characters + 1);
                // A moved-from string has no promised content, so it is cleared before the next
                // field. The continue then skips the line that would set fieldStart back to false.
                field.clear();
                fieldStart = true;
                // A quote opens quoting only as the first character of a field; in 5" it is kept
                // as it stands.
                continue;
            } else if (c == '"' && fieldStart) {
                quoted = true;
                quoteLine = at;
                quoteColumn = characters;
            } else {
                field += c;
            }
            fieldStart = false;
        }
        // The last field has no separator after it. An empty line thus gives a record with one
        // empty field.
        record.fields.push_back(std::move(field));
        record.lineCount = at - next + 1;
        result.records.push_back(std::move(record));
        next = at + 1;
    }
    return result;
}

// Judged by the first line alone, quoted parts included; a tie, also none of either, gives the
// comma.
char csvSeparator(const std::vector<std::string>& lines)
{
    if (lines.empty()) return ',';
    const std::string& first = lines.front();
    return std::count(first.begin(), first.end(), ';') > std::count(first.begin(), first.end(), ',')
               ? ';'
               : ',';
}

std::optional<std::size_t> timeColumnOf(const std::vector<Record>& records)
{
    std::vector<std::size_t> timed;
    for (const Record& r : records) {
        // Records may differ in length, so the counters grow with the longest one seen.
        if (timed.size() < r.fields.size()) timed.resize(r.fields.size());
        for (std::size_t i = 0; i < r.fields.size(); ++i)
            if (isTimeField(r.fields[i])) ++timed[i];
    }
    // max_element gives the first of equal columns, so the leftmost wins a tie. Without any record
    // it gives end(), which must be ruled out before *most is read.
    const auto most = std::max_element(timed.begin(), timed.end());
    if (most == timed.end() || *most == 0) return std::nullopt;
    return static_cast<std::size_t>(most - timed.begin());
}

// With time column 0 and title column 1, the fields 9:05:00, 会議 and A室 become "09:05:00  会議
// A室": two blanks before the title, four before each further field.
TimeListRows timeListLines(const std::vector<std::string>& lines,
                           const std::vector<Record>& records, Columns columns)
{
    TimeListRows result;
    result.rows.reserve(lines.size());
    for (const Record& r : records) {
        for (const std::size_t swallowed : r.swallowedLines)
            result.warnings.add({Warning::Kind::SwallowedLine, swallowed + 1, 1,
                                 "時刻で始まるこの行は、" + std::to_string(r.firstLine + 1) +
                                     " 行目で開いた引用符の中にあります"});
        // A line of separators alone, such as ",,", becomes an empty row.
        if (std::all_of(r.fields.begin(), r.fields.end(),
                        [](const std::string& f) { return f.empty(); })) {
            result.rows.emplace_back();
            continue;
        }
        const std::string_view field =
            columns.time < r.fields.size() ? std::string_view(r.fields[columns.time]) : "";
        const std::string_view timeText = withoutBlanksAround(field);
        const TypedTime time = readTypedTime(timeText);
        // Without a time filling its field the record is copied as its original lines, quotes and
        // separators included, so a heading is not lost. A record too short to have the column
        // comes here too.
        if (timeText.empty() || time.bytes != timeText.size()) {
            result.rows.insert(
                result.rows.end(), lines.begin() + static_cast<std::ptrdiff_t>(r.firstLine),
                lines.begin() + static_cast<std::ptrdiff_t>(r.firstLine + r.lineCount));
            continue;
        }
        const std::size_t timeLine = r.fieldLines[columns.time];
        // The field may begin with blanks; their number is added so that the column points at the
        // time itself.
        placeWarnings(time, timeLine + 1,
                      r.fieldColumns[columns.time] +
                          characterCount(field.substr(
                              0, static_cast<std::size_t>(timeText.data() - field.data()))),
                      result.warnings);

        std::string title;
        if (columns.title < r.fields.size()) {
            const std::string text = withBlanksForLineEnds(r.fields[columns.title]);
            const std::string_view trimmed = trimmedTitle(text);
            // Runs of half-width blanks shrink to one, so no gap inside the title looks like those
            // that separate the parts of a row. The sizes differ only if a run was shortened,
            // which counts the title once.
            for (const char c : trimmed)
                if (c != ' ' || !title.ends_with(' ')) title += c;
            if (title.size() != trimmed.size()) ++result.collapsedTitles;
        }
        std::string others;
        for (std::size_t i = 0; i < r.fields.size(); ++i) {
            // Empty fields are skipped and leave no gap behind. The others keep their order, and
            // blanks inside them are not shortened.
            if (i == columns.time || i == columns.title || r.fields[i].empty()) continue;
            if (!others.empty()) others += "    ";
            others += withBlanksForLineEnds(r.fields[i]);
        }
        std::string row;
        appendClockText(row, time);
        if (!title.empty() || !others.empty()) row += "  " + title;
        if (!others.empty()) row += "    " + others;
        // The row then has six blanks after the time, with no title between the two gaps.
        if (title.empty() && !others.empty())
            result.warnings.add({Warning::Kind::EmptyTitle, timeLine + 1,
                                 r.fieldColumns[columns.time],
                                 "題名の列 (" + std::to_string(columns.title + 1) +
                                     " 列目) が空なので、korvane は次の列を題名にします"});
        result.rows.push_back(std::move(row));
        ++result.timed;
    }
    return result;
}
