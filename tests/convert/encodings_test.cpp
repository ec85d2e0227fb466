// Reading UTF-8 and Shift-JIS, and finding the characters a time list cannot hold.
#include "encodings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problems.h"

namespace {

TEST(decodeText, TellsUtf8FromShiftJis)
{
    const std::string sjis = toShiftJis("序曲");
    // With no encoding asked, bytes that are not UTF-8 are read as Shift-JIS, and plain ASCII
    // counts as UTF-8. A byte order mark is dropped from the text and settles on UTF-8 even when
    // the rest does not decode. Each bad byte gets its own U+FFFD: the four bytes of sjis give
    // four, the cut-short E6 9B two.
    const struct {
        std::string bytes;
        std::optional<Encoding> from;
        std::string utf8;
        Encoding encoding;
        bool replaced;
    } cases[] = {
        {"\xEF\xBB\xBF序曲", std::nullopt, "序曲", Encoding::Utf8, false},
        {"序曲", std::nullopt, "序曲", Encoding::Utf8, false},
        {"19:00:00 a\r\n", std::nullopt, "19:00:00 a\r\n", Encoding::Utf8, false},
        {sjis, std::nullopt, "序曲", Encoding::ShiftJis, false},
        {sjis + "\x81", std::nullopt, "序曲\uFFFD", Encoding::ShiftJis, true},
        {"序曲", Encoding::ShiftJis, "蠎乗峇", Encoding::ShiftJis, false},  // as asked
        {sjis, Encoding::Utf8, "\uFFFD\uFFFD\uFFFD\uFFFD", Encoding::Utf8, true},
        {"序\xE6\x9B", Encoding::Utf8, "序\uFFFD\uFFFD", Encoding::Utf8, true},  // cut short
        {"\xEF\xBB\xBF" + sjis, std::nullopt, "\uFFFD\uFFFD\uFFFD\uFFFD", Encoding::Utf8, true},
    };
    for (const auto& c : cases) {
        const DecodedText d = decodeText(c.bytes, c.from);
        EXPECT_EQ(d.utf8, c.utf8) << c.bytes;
        EXPECT_EQ(d.encoding, c.encoding) << c.bytes;
        EXPECT_EQ(d.replaced, c.replaced) << c.bytes;
    }
}

TEST(withCodePage932Names, GivesTheJisNamesTheNamesOfTheConverter)
{
    // Unicode has two characters for some Shift-JIS codes, and the converter knows one of them:
    // the wave dash U+301C has to become U+FF5E.
    EXPECT_EQ(withCodePage932Names("〜−‖¢£¬—"), "～－∥￠￡￢―");
    EXPECT_EQ(withCodePage932Names("ラプソディ〜イン"), "ラプソディ～イン");
    // Names that are right already stay, and so does ü, which has no Shift-JIS form under any
    // name.
    EXPECT_EQ(withCodePage932Names("a～－―ü"), "a～－―ü");
    EXPECT_TRUE(hasShiftJisForm(withCodePage932Names("〜−‖¢£¬—")));
}

TEST(hasShiftJisForm, HoldsForWhatTheConverterWritesAndReadsBack)
{
    for (const char* yes : {"", "A\\~", "序曲「春」", "ｱｲｳ", "㈱", "髙", "﨑", "①", "～"})
        EXPECT_TRUE(hasShiftJisForm(yes)) << yes;
    // The wave dash is refused here while its fullwidth twin passes above, so text must go through
    // withCodePage932Names before it is tested.
    for (const char* no : {"ü", "😀", "𠮷", "\uFFFD", "〜", "é", "\u0308", "€"})
        EXPECT_FALSE(hasShiftJisForm(no)) << no;
}

TEST(withoutShiftJisForm, FindsEveryCharacterWithItsLineAndColumn)
{
    // Columns count characters from 1: seven of the time, a blank, two of 開演 and a blank put the
    // violin at 12, though it is the 16th byte. The empty line still counts, and 序 in column 3 is
    // passed over.
    const std::vector<std::string> lines = {"9:00:00 開演 🎻", "", "ok", "üé序😀"};
    const std::vector<Problem> found = withoutShiftJisForm(lines);
    const struct {
        std::size_t line, column;
        const char* character;
    } expected[] = {{1, 12, "🎻"}, {4, 1, "ü"}, {4, 2, "é"}, {4, 4, "😀"}};
    // Fatal, because the loop below indexes expected by the size of found.
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].line, expected[i].line);
        EXPECT_EQ(found[i].column, expected[i].column);
        EXPECT_EQ(found[i].character, expected[i].character);
    }
}

TEST(replaceProblems, WritesGetaForFullWidthAndAQuestionMarkForTheRest)
{
    EXPECT_EQ(standIn("😀"), "〓");
    EXPECT_EQ(standIn("𠮷"), "〓");
    EXPECT_EQ(standIn("ü"), "?");
    EXPECT_EQ(standIn("\u0308"), "?");
    std::vector<std::string> lines = {"9:00:00 開演 🎻", "üé序😀"};
    replaceProblems(lines, withoutShiftJisForm(lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"9:00:00 開演 〓", "??序〓"}));
}

TEST(codePoint, ReadsOneCharacterOfEachLength)
{
    // One, two, three and four bytes of UTF-8 in turn.
    EXPECT_EQ(codePoint("A"), U'A');
    EXPECT_EQ(codePoint("ü"), U'\u00FC');
    EXPECT_EQ(codePoint("序"), U'\u5E8F');
    EXPECT_EQ(codePoint("😀"), U'\U0001F600');
}

}  // namespace
