// Whole conversions of the small lists in tests/data/convert, one for each kind of input and each
// error.
#include "conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sjis.h"
#include "textroutines.h"
#include "timevalue.h"

namespace {

// Reads in binary mode, so that line ends, byte order marks and NUL bytes reach the conversion
// unchanged. The data folder's macro must expand to a string literal, as it is joined to the
// literal after it. A file that does not open records a failure, but the test goes on with an
// empty string.
std::string fixture(const std::string& name)
{
    std::ifstream in(KORVANE_TEST_DATA "/convert/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// The Shift-JIS time list of UTF-8 rows, each with CR LF.
std::string timeList(const std::vector<std::string>& rows)
{
    std::string bytes;
    for (const auto& r : rows) bytes += fr::toSjis(r) + "\r\n";
    return bytes;
}

// Also the expected text of the way back to UTF-8 further down. Five of these eight rows start
// with a clock time, the other three being a heading, an empty row and a break; the counts 8 and 5
// in the next test follow from that and change with the rows.
const std::vector<std::string> orderRows = {
    "第一部 オープニング",
    "09:00:00 序曲「春」",
    "09:03:10  ワルツ　ＮＯ．２  ひまわり",
    "09:12:05 ラプソディ～イン・ブルー",
    "",
    "休憩（15分）",
    "09:40:00 アンコール",
    "10:05:30 終演",
};

// The files must give the same bytes whichever encoding they were read in. Rows without a time,
// the empty one included, are kept in their places.
TEST(convert, GivesOneTimeListForEveryKindOfPlainList)
{
    const struct {
        const char* file;
        Encoding encoding;
    } cases[] = {
        {"order_utf8_lf.txt", Encoding::Utf8},
        {"order_bom_crlf.txt", Encoding::Utf8},
        {"order_sjis_lf.txt", Encoding::ShiftJis},
    };
    for (const auto& c : cases) {
        const Conversion result = convert(fixture(c.file), {});
        EXPECT_TRUE(result.complete) << c.file;
        EXPECT_TRUE(result.problems.empty()) << c.file;
        EXPECT_TRUE(result.badBytes.empty()) << c.file;
        EXPECT_EQ(result.inputEncoding, c.encoding) << c.file;
        EXPECT_EQ(result.output, timeList(orderRows)) << c.file;
        EXPECT_EQ(result.lines, 8u);
        EXPECT_EQ(result.timedLines, 5u);
    }
}

TEST(convert, MakesRowsOfSpreadsheetExportsWhoseProgramTitleIsTheTitleField)
{
    // A row with a time is written as the time, two blanks, the title, then four blanks before
    // each further field; a record without one keeps its separators, as the headings do. An empty
    // title leaves its gap: in "19:30:00      4    山田" two and four blanks meet, so the program
    // takes 4 as the title. That is why titles are listed apart from rows.
    const struct {
        const char* file;
        Layout layout;
        Encoding encoding;
        std::vector<std::string> rows;
        std::vector<std::string> titles;  // of the timed rows, as the program takes them
        std::size_t collapsed, warnings;
    } cases[] = {
        {"export.csv",
         Layout::Csv,
         Encoding::Utf8,
         {"時刻,題名,作曲", "09:00:00  序曲「春」    宮城",
          "09:03:10  ワルツ, 第2番    J. \"Jo\" Strauss", "09:12:05  ラプソディ イン・ブルー",
          ",休憩,,", "09:40:00  アンコール"},
         {"序曲「春」", "ワルツ, 第2番", "ラプソディ イン・ブルー", "アンコール"},
         0,
         0},
        {"export.tsv",
         Layout::Tsv,
         Encoding::Utf8,
         {"時刻\t題名", "09:00:00  序曲", "09:05:00  間奏曲    第1番", "10:00:00  終演"},
         {"序曲", "間奏曲", "終演"},
         0,
         0},
        // the time in the second column; a title with a run of blanks; a record of empty fields
        {"numbered.csv",
         Layout::Csv,
         Encoding::Utf8,
         {"番号,開始,曲名,演奏", "19:00:00  春の海    1    宮城道雄",
          "19:08:30  さくら さくら    2    箏：山田", "19:20:00  荒城の月    3", "",
          "19:30:00      4    山田"},
         {"春の海", "さくら さくら", "荒城の月", "4"},
         1,
         1},
        {"semicolon.csv",
         Layout::Csv,
         Encoding::Utf8,
         {"Zeit;Titel;Dauer", "09:00:00  Ouverture    3,5",
          "09:05:00  Walzer 9:10:00;Polka    4,0"},
         {"Ouverture", "Walzer 9:10:00;Polka"},
         0,
         1},
        {"unicode_text.txt",
         Layout::Tsv,
         Encoding::Utf16Le,
         {"時刻\t題名\t作曲", "09:00:00  序曲    宮城", "09:05:00  間奏曲    山田"},
         {"序曲", "間奏曲"},
         0,
         0},
        {"utf16be_nomark.txt",
         Layout::Tsv,
         Encoding::Utf16Be,
         {"時刻\t題名", "09:00:00  序曲", "09:05:00  間奏曲"},
         {"序曲", "間奏曲"},
         0,
         0},
    };
    for (const auto& c : cases) {
        const Conversion result = convert(fixture(c.file), {.layout = c.layout});
        // Ends the whole test, not just this round, so the files after a failing one are not
        // tried.
        ASSERT_TRUE(result.complete) << c.file;
        EXPECT_EQ(result.inputEncoding, c.encoding) << c.file;
        EXPECT_EQ(result.output, timeList(c.rows)) << c.file;
        EXPECT_EQ(result.timedLines, c.titles.size()) << c.file;
        EXPECT_EQ(result.collapsedTitles, c.collapsed) << c.file;
        EXPECT_EQ(result.warnings.count(), c.warnings) << c.file;
        std::vector<std::string> titles;
        for (const std::string& row : c.rows) {
            // The titles are read from the expected rows, which the check above ties to the
            // output, and in Shift-JIS, the form in which the program meets them.
            const std::string bytes = fr::toSjis(row);
            // Headings and breaks have no entry in c.titles; without this skip the two lists would
            // not line up.
            if (!readsAsClockTime(bytes)) continue;
            std::string title;
            rowTitle(title, bytes);
            titles.push_back(title);
        }
        std::vector<std::string> expected;
        for (const std::string& t : c.titles) expected.push_back(fr::toSjis(t));
        EXPECT_EQ(titles, expected) << c.file;
    }
}

TEST(convert, TakesTheColumnsAndTheSeparatorItIsGiven)
{
    const std::string list = "曲名;開始;演奏\n春の海;19:00:00;宮城\n";
    // The options count columns from 0: time 1 is the second field and title 2 the third. So 宮城
    // follows the time, and 春の海, first in the input, goes to the end as a further field.
    const Conversion c =
        convert(list, {.layout = Layout::Csv, .separator = ';', .timeColumn = 1, .titleColumn = 2});
    ASSERT_TRUE(c.complete);
    EXPECT_EQ(c.output, timeList({"曲名;開始;演奏", "19:00:00  宮城    春の海"}));

    // The third field holds 宮城, which is no clock time, so a wrongly chosen column ends in a
    // refusal and not in a list without times.
    const Conversion none = convert(list, {.layout = Layout::Csv, .timeColumn = 2});
    EXPECT_EQ(none.failure, Conversion::Failure::NoTimedRows);
}

TEST(convert, DropsEveryByteOrderMarkAndReadsTimesAsTyped)
{
    const Conversion joined = convert(fixture("joined.txt"), {});
    ASSERT_TRUE(joined.complete);
    EXPECT_EQ(joined.output, timeList({"09:00:00 序曲", "09:05:00 終演"}));

    const Conversion typed = convert(fixture("typed_times.txt"), {});
    ASSERT_TRUE(typed.complete);  // a warning is no failure
    // Times out of range are written as they were typed and only warned of: 09:65:00 and 99:99:99
    // stay. The latter gives two warnings, at columns 4 and 7 where its minutes and seconds start,
    // and none for the hour.
    EXPECT_EQ(typed.output, timeList({"19:05:00 序曲", "09:10:00 ワルツ", "21:05:00 夜想曲",
                                      "09:65:00 間奏曲", "99:99:99 終曲", "10:00:00 アンコール"}));
    const struct {
        std::size_t line, column;
        Warning::Kind kind;
    } warned[] = {{4, 3, Warning::Kind::OutOfRange},
                  {5, 4, Warning::Kind::OutOfRange},
                  {5, 7, Warning::Kind::OutOfRange},
                  {6, 10, Warning::Kind::Frames}};
    // Asserted, since the loop below reads kept() by index. Four warnings are well under the
    // number kept of each kind, so kept() holds them all.
    ASSERT_EQ(typed.warnings.count(), std::size(warned));
    for (std::size_t i = 0; i < std::size(warned); ++i) {
        EXPECT_EQ(typed.warnings.kept()[i].line, warned[i].line);
        EXPECT_EQ(typed.warnings.kept()[i].column, warned[i].column);
        EXPECT_EQ(typed.warnings.kept()[i].kind, warned[i].kind);
    }

    const Conversion plain = convert(fixture("equivalents.txt"), {});
    ASSERT_TRUE(plain.complete);
    EXPECT_EQ(plain.output, timeList({"09:00:00 ￥500 ￣￤", "09:05:00 ガーデン"}));
}

TEST(convert, GivesTheSameTimeListWhileGivingBackTheInputsMemory)
{
    // Memory is given back 4 MB at a time, each time before the line it stands on is read.
    std::string list;
    // Over 10 MB, so that memory is given back more than once on the way. The running number makes
    // each line different: a piece lost or read twice would change the output.
    for (int i = 0; list.size() < (std::size_t{10} << 20); ++i)
        list += std::to_string(9 + i % 12) + ":00:00,序曲 第" + std::to_string(i) + "番\r\n";
    for (const Layout layout : {Layout::Lines, Layout::Csv}) {
        // Made anew for each layout, because the conversion gives back the memory of the input it
        // reads.
        InputBytes input;
        // The order matters: room() provides the space, the copy fills it, and grew() then counts
        // those bytes as input.
        std::memcpy(input.room(list.size()), list.data(), list.size());
        input.grew(list.size());
        const Conversion released = convert(input, {.layout = layout});
        const Conversion kept = convert(list, {.layout = layout});
        ASSERT_TRUE(kept.complete);
        EXPECT_EQ(released.lines, kept.lines);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, many megabytes, on
        // a failure.
        EXPECT_TRUE(released.output == kept.output);
    }
}

TEST(convert, KeepsTheFirstTwentyFindingsOfEachKindAndCountsTheRest)
{
    std::string list;
    // Each line gives one problem, the character without a Shift-JIS form, and two warnings: 65
    // minutes are out of range and :12 is a frame count. Thirty lines thus make 30 problems and 60
    // warnings, of which 20 of each of the two kinds, 40 in all, are kept.
    for (int i = 0; i < 30; ++i) list += "9:65:00:12 曲🎻\n";
    const Conversion c = convert(list, {.replace = true});
    ASSERT_TRUE(c.complete);
    EXPECT_EQ(c.problems.count(), 30u);
    EXPECT_EQ(c.problems.kept().size(), 20u);
    EXPECT_EQ(c.problems.kept().back().line, 20u);
    EXPECT_EQ(c.warnings.count(), 60u);
    EXPECT_EQ(c.warnings.count(static_cast<std::size_t>(Warning::Kind::Frames)), 30u);
    EXPECT_EQ(c.warnings.kept().size(), 40u);
}

TEST(convert, ReadsAListWithAFewBadBytesInTheEncodingOfTheRest)
{
    const struct {
        const char* file;
        std::size_t line, column;
        const char* bytes;
    } cases[] = {
        {"cut_utf8.txt", 41, 10, "\xE6"},
        {"latin1_among_utf8.txt", 2, 12, "\xE9"},
    };
    for (const auto& c : cases) {
        const Conversion refused = convert(fixture(c.file), {});
        EXPECT_EQ(refused.failure, Conversion::Failure::Undecodable) << c.file;
        // One stray byte does not turn the guess away from UTF-8, so the finding can name the byte
        // and its place instead of the whole list being read in another encoding.
        EXPECT_EQ(refused.inputEncoding, Encoding::Utf8) << c.file;
        EXPECT_TRUE(refused.output.empty()) << c.file;
        ASSERT_EQ(refused.badBytes.count(), 1u) << c.file;
        EXPECT_EQ(refused.badBytes.kept()[0].line, c.line) << c.file;
        EXPECT_EQ(refused.badBytes.kept()[0].column, c.column) << c.file;
        EXPECT_EQ(refused.badBytes.kept()[0].bytes, c.bytes) << c.file;

        const Conversion replaced = convert(fixture(c.file), {.replace = true});
        EXPECT_TRUE(replaced.complete) << c.file;
        EXPECT_NE(replaced.output.find(fr::toSjis("〓")), std::string::npos) << c.file;
    }

    // More than a few: the guess may be wrong, so --replace alone writes nothing.
    const std::string sjis = fixture("order_sjis_lf.txt");
    EXPECT_EQ(convert(sjis, {.from = Encoding::Utf8}).failure, Conversion::Failure::Undecodable);
    // Four stray bytes are already too many for a guess to be trusted with replacing. The last
    // check converts the same bytes once the encoding is named, so it is the guess that is refused
    // and not the number of replacements.
    const std::string mixed = fixture("order_utf8_lf.txt") + "9:50:00 \xE9\xE9 \xE9 \xE9\n";
    const Conversion guessed = convert(mixed, {.replace = true});
    EXPECT_EQ(guessed.inputEncoding, Encoding::Utf8);
    EXPECT_EQ(guessed.failure, Conversion::Failure::UncertainGuess);
    EXPECT_TRUE(convert(mixed, {.from = Encoding::Utf8, .replace = true}).complete);
}

TEST(convert, RefusesWhatIsNotAListWithAReason)
{
    const Conversion binary = convert(fixture("binary.bin"), {});
    EXPECT_EQ(binary.failure, Conversion::Failure::NotText);
    EXPECT_EQ(binary.verdict, EncodingChoice::Verdict::NulBytes);

    // 3:05 has only two parts and does not count as a clock time here. A list without any timed
    // row is refused, and so is an empty input; neither gives an empty success.
    EXPECT_EQ(convert("第一部\n3:05 曲\n", {}).failure, Conversion::Failure::NoTimedRows);
    EXPECT_EQ(convert("", {}).failure, Conversion::Failure::NoTimedRows);
    const Conversion noColumn = convert("a,b\n3:05,c\n", {.layout = Layout::Csv});
    EXPECT_EQ(noColumn.failure, Conversion::Failure::NoTimedRows);
    EXPECT_FALSE(noColumn.columns);
}

TEST(convert, WritesNothingWhileACharacterHasNoShiftJisForm)
{
    const Conversion refused = convert(fixture("emoji.txt"), {});
    EXPECT_FALSE(refused.complete);
    EXPECT_EQ(refused.failure, Conversion::Failure::NoShiftJisForm);
    EXPECT_TRUE(refused.output.empty());
    ASSERT_EQ(refused.problems.count(), 2u);
    EXPECT_EQ(refused.problems.kept()[0].line, 1u);
    // Columns are places in the input, not in the output: the 〓 written for this character below
    // stands thirteenth in its row, while the finding says 12.
    EXPECT_EQ(refused.problems.kept()[0].column, 12u);
    EXPECT_EQ(refused.problems.kept()[0].character, "🎻");
    EXPECT_EQ(refused.problems.kept()[1].line, 2u);
    EXPECT_EQ(refused.problems.kept()[1].column, 9u);
    EXPECT_TRUE(refused.badBytes.empty());

    const Conversion replaced = convert(fixture("emoji.txt"), {.replace = true});
    EXPECT_TRUE(replaced.complete);
    EXPECT_EQ(replaced.problems.count(), 2u);
    EXPECT_EQ(replaced.output, timeList({"09:00:00 開演 〓", "09:05:00 ?"}));
}

TEST(convert, WritesNothingForAQuoteNeverClosedAndReplacesNothingFirst)
{
    for (const bool replace : {false, true}) {
        const Conversion c = convert(fixture("unclosed_quote.csv") + "9:10:00,🎻\n",
                                     {.layout = Layout::Csv, .replace = replace});
        EXPECT_EQ(c.failure, Conversion::Failure::UnclosedQuote);
        EXPECT_EQ(c.unclosedQuoteLine, 1u);
        EXPECT_EQ(c.unclosedQuoteColumn, 9u);
        EXPECT_TRUE(c.problems.empty());
    }
}

TEST(convert, TakesATitleFileBackToUtf8)
{
    // This direction asks for no timed rows: a file of titles alone is complete. The empty line is
    // kept and counted, which makes four.
    const Conversion c = convert(fixture("titles_sjis.txt"), {.toUtf8 = true});
    EXPECT_TRUE(c.complete);
    EXPECT_EQ(c.inputEncoding, Encoding::ShiftJis);
    EXPECT_EQ(c.output, "序曲「春」\nワルツ\n\n休憩\n");
    EXPECT_EQ(c.lines, 4u);

    // A time list comes back as it was written, under the converter's names.
    const Conversion list =
        convert(convert(fixture("order_utf8_lf.txt"), {}).output, {.toUtf8 = true});
    // Joined with LF alone, not through timeList: the way back to UTF-8 drops the CR that the time
    // list has at each line end.
    std::string utf8;
    for (const auto& r : orderRows) utf8 += r + "\n";
    EXPECT_EQ(list.output, utf8);
}

TEST(convert, NamesTheBytesOfATitleFileThatDoNotDecode)
{
    const Conversion refused = convert(fixture("broken_sjis.txt"), {.toUtf8 = true});
    EXPECT_EQ(refused.failure, Conversion::Failure::Undecodable);
    EXPECT_EQ(refused.inputEncoding, Encoding::ShiftJis);
    ASSERT_EQ(refused.badBytes.count(), 1u);
    EXPECT_EQ(refused.badBytes.kept()[0].line, 2u);
    EXPECT_EQ(refused.badBytes.kept()[0].column, 3u);
    // 0x81 is the first byte of a two-byte character in Shift-JIS. Only that byte is reported, and
    // the blank after it survives in the replaced text below. Column 3 counts characters: 休憩
    // before it takes four bytes but two columns.
    EXPECT_EQ(refused.badBytes.kept()[0].bytes, "\x81");

    const Conversion replaced =
        convert(fixture("broken_sjis.txt"), {.toUtf8 = true, .replace = true});
    EXPECT_TRUE(replaced.complete);
    // Towards UTF-8 the mark is U+FFFD and not 〓.
    EXPECT_EQ(replaced.output, "序曲\n休憩\uFFFD 中\n");
}

}  // namespace
