// Whole conversions of the small lists in tests/data/convert, one for each kind of input and each
// error.
#include "conversion.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Binary mode keeps line ends and a byte order mark as they are on disk. A file that cannot be
// opened fails the test but still gives an empty string, so the caller runs on.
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
    for (const auto& r : rows) bytes += toShiftJis(r) + "\r\n";
    return bytes;
}

// Eight rows, five of which begin with a time. The empty row counts as a row too, so the tests
// expect 8 lines and 5 timed ones.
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
    // The inputs differ in encoding, byte order mark and line ends, and none of that may show in
    // the output: each must give the same Shift-JIS bytes with CR LF.
    for (const auto& c : cases) {
        const Conversion result = convert(fixture(c.file), {});
        EXPECT_TRUE(result.complete) << c.file;
        EXPECT_TRUE(result.problems.empty()) << c.file;
        EXPECT_EQ(result.inputEncoding, c.encoding) << c.file;
        EXPECT_EQ(result.output, timeList(orderRows)) << c.file;
        EXPECT_EQ(result.lines, 8u);
        EXPECT_EQ(result.timedLines, 5u);
    }
}

TEST(convert, MakesRowsOfSpreadsheetExports)
{
    const Conversion csv = convert(fixture("export.csv"), {.layout = Layout::Csv});
    ASSERT_TRUE(csv.complete);
    // In a row that begins with a time, one blank follows the time and two blanks part the title
    // from the composer. The heading and the interval have no time and keep their commas. A comma
    // or quote inside a field stays part of its text.
    EXPECT_EQ(csv.output,
              timeList({"時刻,題名,作曲", "09:00:00 序曲「春」  宮城",
                        "09:03:10 ワルツ, 第2番  J. \"Jo\" Strauss",
                        "09:12:05 ラプソディ イン・ブルー", ",休憩,,", "09:40:00 アンコール"}));
    EXPECT_EQ(csv.timedLines, 4u);

    const Conversion tsv = convert(fixture("export.tsv"), {.layout = Layout::Tsv});
    ASSERT_TRUE(tsv.complete);
    EXPECT_EQ(tsv.output,
              timeList({"時刻\t題名", "09:00:00 序曲", "09:05:00 間奏曲  第1番", "10:00:00 終演"}));
    EXPECT_EQ(tsv.timedLines, 3u);
}

TEST(convert, WritesNothingWhileACharacterHasNoShiftJisForm)
{
    // Without replace the conversion does not stop at the first bad character: it reports both,
    // and gives no output.
    const Conversion refused = convert(fixture("emoji.txt"), {});
    EXPECT_FALSE(refused.complete);
    EXPECT_TRUE(refused.output.empty());
    ASSERT_EQ(refused.problems.size(), 2u);
    EXPECT_EQ(refused.problems[0].line, 1u);
    EXPECT_EQ(refused.problems[0].column, 12u);
    EXPECT_EQ(refused.problems[0].character, "🎻");
    EXPECT_EQ(refused.problems[1].line, 2u);
    EXPECT_EQ(refused.problems[1].column, 9u);
    // The input itself was read without loss; it is the output encoding that lacks the characters.
    EXPECT_FALSE(refused.undecodable);

    const Conversion replaced = convert(fixture("emoji.txt"), {.replace = true});
    EXPECT_TRUE(replaced.complete);
    // Replacing does not silence the problems: a complete conversion can still have some to
    // report.
    EXPECT_EQ(replaced.problems.size(), 2u);
    EXPECT_EQ(replaced.output, timeList({"09:00:00 開演 〓", "09:05:00 ?"}));
}

TEST(convert, RefusesBytesThatAreNotTheEncodingAsked)
{
    // The encoding asked for overrules detection, which takes this same file for Shift-JIS in the
    // first test.
    const Conversion c = convert(fixture("order_sjis_lf.txt"), {.from = Encoding::Utf8});
    EXPECT_FALSE(c.complete);
    EXPECT_TRUE(c.undecodable);
    ASSERT_FALSE(c.problems.empty());
    EXPECT_EQ(c.problems[0].line, 1u);
    EXPECT_EQ(c.problems[0].character, "\uFFFD");
}

TEST(convert, WritesNothingForAQuoteNeverClosed)
{
    const Conversion c = convert(fixture("unclosed_quote.csv"), {.layout = Layout::Csv});
    EXPECT_FALSE(c.complete);
    EXPECT_EQ(c.unclosedQuoteLine, 1u);
}

TEST(convert, TakesATitleFileBackToUtf8)
{
    const Conversion c = convert(fixture("titles_sjis.txt"), {.toUtf8 = true});
    EXPECT_TRUE(c.complete);
    EXPECT_EQ(c.inputEncoding, Encoding::ShiftJis);
    // Towards UTF-8 the lines end in LF alone, and the empty line is kept and counted.
    EXPECT_EQ(c.output, "序曲「春」\nワルツ\n\n休憩\n");
    EXPECT_EQ(c.lines, 4u);

    // A time list comes back as it was written, under the converter's names.
    const Conversion list =
        convert(convert(fixture("order_utf8_lf.txt"), {}).output, {.toUtf8 = true});
    std::string utf8;
    for (const auto& r : orderRows) utf8 += r + "\n";
    EXPECT_EQ(list.output, utf8);
}

TEST(convert, NamesTheBytesOfATitleFileThatDoNotDecode)
{
    const Conversion refused = convert(fixture("broken_sjis.txt"), {.toUtf8 = true});
    EXPECT_FALSE(refused.complete);
    EXPECT_TRUE(refused.undecodable);
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_EQ(refused.problems[0].line, 2u);
    // The column counts decoded characters, not bytes: the two characters of 休憩 take four bytes,
    // and what follows them is in column 3.
    EXPECT_EQ(refused.problems[0].column, 3u);

    const Conversion replaced =
        convert(fixture("broken_sjis.txt"), {.toUtf8 = true, .replace = true});
    EXPECT_TRUE(replaced.complete);
    EXPECT_EQ(replaced.output, "序曲\n休憩\uFFFD 中\n");
}

}  // namespace
