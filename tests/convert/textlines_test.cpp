/*
 * Checks how lines of text become the rows of a time list: typed times are read and written out
 * again as hh:mm:ss, and separated text is split into records. The records from splitRecords go on
 * to timeColumnOf, which picks a column, and to timeListLines, which builds the rows and also
 * takes the source lines to keep untimed text as it stood. Two ways of counting meet here:
 * warnings and unclosed quotes number lines from 1, while the line indices inside a record start
 * at 0.
 */
#include "textlines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(readTypedTime, ReadsTimesAsTheyAreTypedAndWarnsOfWhatItCannotKeep)
{
    using Kind = Warning::Kind;
    const struct {
        const char* text;
        const char* time;  // hh:mm:ss, or nothing when the text starts with no time
        // The length of all that was read as the time, with any AM, PM or frames, and 0 when there
        // is none. In full width the eight characters of 19:05:00 take three bytes each, so 24.
        std::size_t bytes;
        // Values out of range are warned of and kept: 99:99:99 gives warnings at columns 4 and 7,
        // for the minutes and the seconds, but none for the hours.
        std::vector<std::pair<Kind, std::size_t>> warnings;  // with their columns
    } cases[] = {
        {"1:02:03 序曲", "01:02:03", 7, {}},
        {"12:34:56  ワルツ", "12:34:56", 8, {}},
        {"9:59:59題", "09:59:59", 7, {}},
        {"１９：０５：００ 序曲", "19:05:00", 24, {}},  // as an input method types it
        {"9：05：00", "09:05:00", 11, {}},
        {"9:05:00 PM 夜", "21:05:00", 10, {}},
        {"9:05:00pm", "21:05:00", 9, {}},
        {"12:00:00 AM", "00:00:00", 11, {}},
        {"12:30:00 p.m.", "12:30:00", 13, {}},
        {"9:05:00 Pmusic", "09:05:00", 7, {}},  // a word, not PM
        {"13:00:00 PM", "13:00:00", 11, {{Kind::Meridiem, 1}}},
        {"9:65:00 x", "09:65:00", 7, {{Kind::OutOfRange, 3}}},
        {"99:99:99", "99:99:99", 8, {{Kind::OutOfRange, 4}, {Kind::OutOfRange, 7}}},
        {"1:02:03:04 x", "01:02:03", 10, {{Kind::Frames, 9}}},
        // not a time at the start
        {"", nullptr, 0, {}},
        {"第一部", nullptr, 0, {}},
        {" 1:02:03 x", nullptr, 0, {}},
        {"1:2:03 x", nullptr, 0, {}},
        {"1:02:3 x", nullptr, 0, {}},
        {"123:00:00 x", nullptr, 0, {}},
        {"1:02:034", nullptr, 0, {}},
        {"1:02:03:4", nullptr, 0, {}},
        {"1:02:03:", nullptr, 0, {}},
        {"3:05 x", nullptr, 0, {}},
    };
    for (const auto& c : cases) {
        const TypedTime t = readTypedTime(c.text);
        EXPECT_EQ(t.bytes, c.bytes) << c.text;
        if (c.time != nullptr) {
            std::string text;
            appendClockText(text, t);
            EXPECT_EQ(text, c.time) << c.text;
            // Characters and bytes differ for full-width times, 8 against 24, and columns count
            // characters.
            EXPECT_EQ(t.characters, characterCount(std::string_view(c.text).substr(0, c.bytes)))
                << c.text;
        }
        Warnings warnings;
        placeWarnings(t, 7, 1, warnings);
        const std::vector<Warning>& placed = warnings.kept();
        ASSERT_EQ(placed.size(), c.warnings.size()) << c.text;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].kind, c.warnings[i].first) << c.text;
            EXPECT_EQ(placed[i].line, 7u) << c.text;
            EXPECT_EQ(placed[i].column, c.warnings[i].second) << c.text;
        }
    }
}

TEST(splitRecords, ReadsQuotedFieldsAsRfc4180Says)
{
    using Fields = std::vector<std::string>;
    const struct {
        Lines lines;
        std::vector<Fields> fields;
        // How many source lines each record takes; more than one when a quoted field holds a line
        // break.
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
        // The tab case is known by the tab in its first line; the others are split at commas.
        const char separator = c.lines[0].find('\t') != std::string::npos ? '\t' : ',';
        const Records r = splitRecords(c.lines, separator);
        EXPECT_EQ(r.unclosedQuoteLine, 0u);
        ASSERT_EQ(r.records.size(), c.fields.size()) << c.lines[0];
        std::size_t line = 0;
        for (std::size_t i = 0; i < r.records.size(); ++i) {
            EXPECT_EQ(r.records[i].fields, c.fields[i]) << c.lines[0];
            // Each record starts where the one before it ended: with counts of 2 and 1 the second
            // starts at index 2.
            EXPECT_EQ(r.records[i].firstLine, line);
            EXPECT_EQ(r.records[i].lineCount, c.lineCounts[i]);
            line += c.lineCounts[i];
        }
    }
}

TEST(splitRecords, TellsWhereAQuoteNeverClosedOpensAndWhichTimedLinesAQuoteHolds)
{
    Records r = splitRecords({"a,b", "1:00:00,\"title", "more"}, ',');
    EXPECT_EQ(r.unclosedQuoteLine, 2u);
    // The time fills columns 1 to 7 and the comma 8, so the quote opens in column 9.
    EXPECT_EQ(r.unclosedQuoteColumn, 9u);
    // The first quote opens the field and the next two are one quote of text, so nothing closes
    // it.
    r = splitRecords({"\"\"\""}, ',');
    EXPECT_EQ(r.unclosedQuoteLine, 1u);
    EXPECT_EQ(r.unclosedQuoteColumn, 1u);
    r = splitRecords({"序曲,\"a", "9:10:00,b", "c\",d"}, ',');
    ASSERT_EQ(r.records.size(), 1u);
    // Line index 1 starts with a time but lies inside the quoted field, a sign that the quote may
    // have taken in a row of its own.
    EXPECT_EQ(r.records[0].swallowedLines, (std::vector<std::size_t>{1}));
    // A column counts within the line its field starts on: "d" is the fourth character of the
    // third line, and a quoted field starts at its quote.
    EXPECT_EQ(r.records[0].fieldColumns, (std::vector<std::size_t>{1, 4, 4}));
    EXPECT_EQ(r.records[0].fieldLines, (std::vector<std::size_t>{0, 0, 2}));
}

TEST(csvSeparator, IsASemicolonWhenTheFirstLineHasMoreOfThem)
{
    // Only the first line is counted, so the decimal comma in 3,5 has no say.
    EXPECT_EQ(csvSeparator({"Zeit;Titel;Dauer", "9:00:00;a;3,5"}), ';');
    EXPECT_EQ(csvSeparator({"時刻,題名;副題,作曲"}), ',');
    EXPECT_EQ(csvSeparator({}), ',');
}

TEST(timeColumnOf, FindsTheColumnWithTheMostTimes)
{
    const auto column = [](const Lines& lines) {
        return timeColumnOf(splitRecords(lines, ',').records);
    };
    EXPECT_EQ(column({"No.,開始,曲名", "1,19:00:00,春", "2,19:05:00,夏"}), 1u);
    // The first column holds one time and the second two, so the first row alone does not decide.
    EXPECT_EQ(column({"9:00:00,a", "x,9:05:00", "y,9:10:00"}), 1u);
    EXPECT_EQ(column({"9:00:00,9:00:00", "9:05:00,9:05:00"}), 0u);  // the first of equals
    // 3:05 has no seconds and is no time, so no column is found.
    EXPECT_EQ(column({"a,b", "3:05,c"}), std::nullopt);
}

TEST(timeListLines, GiveTheTitleFieldAsTheProgramsTitleAndKeepTheOtherFieldsAfterIt)
{
    const Lines lines = {"時刻,題名,作曲",
                         "1:00:00,序曲,宮城,,指揮",
                         " 1:05:00 ,\"間奏曲",
                         "第1番\"",
                         ",休憩",
                         "1:30:00",
                         "1:40:00,,終曲",
                         "1:50:00,\"a,\"\"b\"\"\"",
                         ",,",
                         "2:00:00, さくら  さくら ,山田"};
    const Records records = splitRecords(lines, ',');
    ASSERT_EQ(records.unclosedQuoteLine, 0u);
    const TimeListRows rows = timeListLines(lines, records.records, {});
    // A timed row is the time, two spaces and the title, then four spaces before each further
    // field that is not empty. An empty title keeps its place, so 1:40:00 is followed by six
    // spaces. A line break in a title becomes one space, as does a run of spaces.
    EXPECT_EQ(rows.rows, (Lines{"時刻,題名,作曲", "01:00:00  序曲    宮城    指揮",
                                "01:05:00  間奏曲 第1番", ",休憩", "01:30:00", "01:40:00      終曲",
                                "01:50:00  a,\"b\"", "", "02:00:00  さくら さくら    山田"}));
    EXPECT_EQ(rows.timed, 6u);
    EXPECT_EQ(rows.collapsedTitles, 1u);
    ASSERT_EQ(rows.warnings.count(), 1u);
    // Only 1:40:00 is warned of: it has an empty title with text after it, while 1:30:00 has no
    // further fields at all.
    EXPECT_EQ(rows.warnings.kept()[0].kind, Warning::Kind::EmptyTitle);
    EXPECT_EQ(rows.warnings.kept()[0].line, 7u);

    // Columns named: the time in the third, the title in the first.
    const Lines named = {"序曲,宮城,9:00:00"};
    // Columns are numbered from 0. The fields left over follow the title in their own order.
    EXPECT_EQ(timeListLines(named, splitRecords(named, ',').records, {.time = 2, .title = 0}).rows,
              Lines{"09:00:00  序曲    宮城"});
}

TEST(timeListLines, KeepAnUntimedRecordOnItsOwnLines)
{
    // The first record has no time, so its two source lines come out as two rows with their quotes
    // and comma, not joined into one.
    const Lines lines = {"\"note", "on two lines\",x", "1:00:00,y"};
    EXPECT_EQ(timeListLines(lines, splitRecords(lines, ',').records, {}).rows,
              (Lines{"\"note", "on two lines\",x", "01:00:00  y"}));
}

}  // namespace
