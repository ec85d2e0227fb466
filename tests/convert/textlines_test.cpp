/*
 * Checks, mostly from tables of input and expected output, the steps that turn text into time-list
 * lines: cutting text into lines, giving a leading clock time two hour digits, and parsing
 * separated records. The last two tests chain the steps: splitRecords groups lines into records,
 * and timeListLines takes those records together with the same lines, because a record without a
 * time goes back out as its original lines.
 */
#include "textlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A line end closes a line and opens none, so "a\nb\n" gives two lines and empty text gives none.
// CR LF is matched as a pair first: in "a\r\r\nb" the lone CR ends "a" and the pair ends one empty
// line.
TEST(splitLines, EndsLinesAtCrLfCrAndLf)
{
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"  a\t \n", {"  a\t "}},
        {"a\r\n\x1A", {"a"}},  // a final Ctrl-Z is no line
        {"a\x1A"
         "b\n",
         {"a\x1A"
          "b"}},  // elsewhere it is text
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

// A time counts only if it has one or two hour digits, two-digit minutes and seconds, and neither
// a digit nor a colon after it. What follows is copied unchanged, double spaces included.
TEST(timeListLine, WritesALeadingClockTimeWithTwoDigitHours)
{
    const struct {
        const char* line;
        const char* timeList;
    } cases[] = {
        {"1:02:03 序曲", "01:02:03 序曲"},
        {"1:02:03", "01:02:03"},
        {"9:59:59題", "09:59:59題"},
        {"12:34:56  ワルツ", "12:34:56  ワルツ"},
        {"00:00:00", "00:00:00"},
        // not a clock time at the start: kept as it is
        {"", ""},
        {"第一部", "第一部"},
        {" 1:02:03 x", " 1:02:03 x"},
        {"1:2:03 x", "1:2:03 x"},
        {"1:02:3 x", "1:02:3 x"},
        {"123:00:00 x", "123:00:00 x"},
        {"1:02:034", "1:02:034"},
        {"1:02:03:04", "1:02:03:04"},
        {"3:05 x", "3:05 x"},
        {"１:02:03 x", "１:02:03 x"},
    };
    for (const auto& c : cases) EXPECT_EQ(timeListLine(c.line), c.timeList) << c.line;
}

TEST(splitRecords, ReadsQuotedFieldsAsRfc4180Says)
{
    using Fields = std::vector<std::string>;
    const struct {
        Lines lines;
        std::vector<Fields> fields;
        // How many input lines each record took; a quoted line break makes it more than one.
        std::vector<std::size_t> lineCounts;
    } cases[] = {
        {{"a,b,c"}, {{"a", "b", "c"}}, {1}},
        {{"", "a,"}, {{""}, {"a", ""}}, {1, 1}},
        {{"\"a,b\",c"}, {{"a,b", "c"}}, {1}},
        {{"\"say \"\"hi\"\"\",x"}, {{"say \"hi\"", "x"}}, {1}},
        {{"\"\",x"}, {{"", "x"}}, {1}},
        {{"\"two", "lines\",x", "next"}, {{"two\nlines", "x"}, {"next"}}, {2, 1}},
        {{"\"a\"b,c"}, {{"ab", "c"}}, {1}},       // text after the closing quote stays
        {{"a\"b\",c"}, {{"a\"b\"", "c"}}, {1}},   // a quote inside a field is text
        {{" \"a\",b"}, {{" \"a\"", "b"}}, {1}},   // only a quote that opens the field quotes
        {{"\"a\tb\"\tc"}, {{"a\tb", "c"}}, {1}},  // with tabs as separators
    };
    for (const auto& c : cases) {
        // A tab anywhere in the first line makes the whole case tab-separated.
        const char separator = c.lines[0].find('\t') != std::string::npos ? '\t' : ',';
        const Records r = splitRecords(c.lines, separator);
        EXPECT_EQ(r.unclosedQuoteLine, 0u);
        // Stops here on a mismatch, as the loop below indexes the expected values by record
        // number.
        ASSERT_EQ(r.records.size(), c.fields.size()) << c.lines[0];
        // Records must cover the input without gaps: firstLine counts from 0 and equals the sum of
        // the earlier line counts, so after the two-line record "next" starts at 2.
        std::size_t line = 0;
        for (std::size_t i = 0; i < r.records.size(); ++i) {
            EXPECT_EQ(r.records[i].fields, c.fields[i]) << c.lines[0];
            EXPECT_EQ(r.records[i].firstLine, line);
            EXPECT_EQ(r.records[i].lineCount, c.lineCounts[i]);
            line += c.lineCounts[i];
        }
    }
}

TEST(splitRecords, TellsTheLineOfAQuoteNeverClosed)
{
    // The reported line counts from 1, which leaves 0 to mean that all quotes closed. It is where
    // the quote opened, here 2, not where the input ran out.
    EXPECT_EQ(splitRecords({"a,b", "1:00:00,\"title", "more"}, ',').unclosedQuoteLine, 2u);
    // The first quote opens the field and the next two stand for one literal quote, so nothing
    // closes it.
    EXPECT_EQ(splitRecords({"\"\"\""}, ',').unclosedQuoteLine, 1u);
}

TEST(timeListLines, MakeTimedRecordsRowsAndKeepTheOthers)
{
    // One space follows the time and two separate the fields, so the empty title in "1:40:00,,終曲"
    // leaves three spaces. Empty fields at the end are dropped, blanks around the time are
    // trimmed, and a line break inside quotes becomes a space.
    const Lines lines = {
        "時刻,題名,作曲", "1:00:00,序曲,宮城,,", " 1:05:00 ,\"間奏曲",     "第1番\"", ",休憩",
        "1:30:00",        "1:40:00,,終曲",       "1:50:00,\"a,\"\"b\"\"\""};
    const Records records = splitRecords(lines, ',');
    ASSERT_EQ(records.unclosedQuoteLine, 0u);
    EXPECT_EQ(timeListLines(lines, records.records),
              (Lines{"時刻,題名,作曲", "01:00:00 序曲  宮城", "01:05:00 間奏曲 第1番", ",休憩",
                     "01:30:00", "01:40:00   終曲", "01:50:00 a,\"b\""}));
}

TEST(timeListLines, KeepAnUntimedRecordOnItsOwnLines)
{
    // The untimed record must come back as two lines with its quotes, which its parsed fields no
    // longer hold.
    const Lines lines = {"\"note", "on two lines\",x", "1:00:00,y"};
    EXPECT_EQ(timeListLines(lines, splitRecords(lines, ',').records),
              (Lines{"\"note", "on two lines\",x", "01:00:00 y"}));
}

}  // namespace
