// Reading UTF-8, Shift-JIS and UTF-16, and finding the characters a time list cannot hold.
#include "encodings.h"

#include <gtest/gtest.h>

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "problems.h"
#include "sjis.h"

namespace {

// Lays the UTF-16 units out as bytes in the order asked for and adds no byte order mark, so 序
// (U+5E8F) becomes 8F 5E little-endian and 5E 8F big-endian. Units are not checked: a lone
// surrogate passes through as it is, which the broken-text cases rely on.
std::string utf16(std::u16string_view text, bool littleEndian)
{
    std::string bytes;
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

TEST(chooseEncoding, ReadsTheWholeTextAndTakesTheReadingWithFewerFaults)
{
    using Verdict = EncodingChoice::Verdict;
    // The same text in two encodings, so the rows that use them differ in their bytes and not in
    // what they say.
    const std::string sjis = fr::toSjis("9:00:00 序曲「春」\n9:05:00 ワルツ\n");
    const std::string utf8 = "9:00:00 序曲「春」\n9:05:00 ワルツ\n";
    const struct {
        const char* name;
        std::string bytes;
        // The encoding the caller names, or nullopt to have it found from the bytes. A named
        // encoding stands even against the content: EF BB BF before text named Shift-JIS is no
        // mark there, so markBytes stays 0.
        std::optional<Encoding> from;
        Encoding encoding;
        // The length of the byte order mark at the start: 3 for UTF-8, 2 for UTF-16, 0 without
        // one.
        std::size_t markBytes;
        // A few bad bytes do not change the reading. "UTF-8 cut" ends in E6 9B, the first two of
        // the three bytes of 曲, and is still UTF-8 text. In the unmarked UTF-16 rows 一 is U+4E00,
        // so its zero byte stands on the other side from those of the digits. Rows holding NUL
        // give their length, as a string built from a bare pointer would end at the first NUL.
        Verdict verdict;
    } cases[] = {
        {"UTF-8", utf8, std::nullopt, Encoding::Utf8, 0, Verdict::Text},
        {"ASCII", "19:00:00 a\r\n", std::nullopt, Encoding::Utf8, 0, Verdict::Text},
        {"UTF-8 mark", "\xEF\xBB\xBF" + utf8, std::nullopt, Encoding::Utf8, 3, Verdict::Text},
        {"Shift-JIS", sjis, std::nullopt, Encoding::ShiftJis, 0, Verdict::Text},
        {"Shift-JIS cut", sjis + "\x81", std::nullopt, Encoding::ShiftJis, 0, Verdict::Text},
        {"UTF-8 cut", utf8 + "序\xE6\x9B", std::nullopt, Encoding::Utf8, 0, Verdict::Text},
        {"Latin-1 among UTF-8", utf8 + "Caf\xE9 ワルツ\n", std::nullopt, Encoding::Utf8, 0,
         Verdict::Text},
        {"as named", utf8, Encoding::ShiftJis, Encoding::ShiftJis, 0, Verdict::Text},
        {"named, mark kept", "\xEF\xBB\xBF" + sjis, Encoding::ShiftJis, Encoding::ShiftJis, 0,
         Verdict::Text},
        {"UTF-16LE mark", "\xFF\xFE" + utf16(u"9:00:00\t序曲\r\n", true), std::nullopt,
         Encoding::Utf16Le, 2, Verdict::Text},
        {"UTF-16BE mark", "\xFE\xFF" + utf16(u"9:00:00\t序曲\r\n", false), std::nullopt,
         Encoding::Utf16Be, 2, Verdict::Text},
        {"UTF-16LE", utf16(u"9:00:00\t一曲\r\n", true), std::nullopt, Encoding::Utf16Le, 0,
         Verdict::Text},
        {"UTF-16BE", utf16(u"9:00:00\t一曲\r\n", false), std::nullopt, Encoding::Utf16Be, 0,
         Verdict::Text},
        {"UTF-16 broken", utf16(u"9:00:00 a title \xD800\xD800\xD800\xD800 x\r\n", true),
         std::nullopt, Encoding::Utf16Le, 0, Verdict::BrokenUtf16},
        {"NUL bytes", std::string("ELF\0\0\1\0\2\0\0x", 11), std::nullopt, Encoding::Utf8, 0,
         Verdict::NulBytes},
        {"a NUL among 8-bit lines", std::string("19:00:00 a\0b\n19:01:00 c\n", 24), std::nullopt,
         Encoding::Utf8, 0, Verdict::NulBytes},
        {"UTF-16 of one line", utf16(u"9:00:00\t一曲", true), std::nullopt, Encoding::Utf16Le, 0,
         Verdict::Text},
        {"undecodable", std::string(40, '\x80'), std::nullopt, Encoding::Utf8, 0,
         Verdict::Undecodable},
    };
    for (const auto& c : cases) {
        const EncodingChoice choice = chooseEncoding(c.bytes, c.from);
        EXPECT_EQ(choice.verdict, c.verdict) << c.name;
        // With these two verdicts no encoding was settled on, so the Utf8 and 0 in their rows only
        // fill the fields. BrokenUtf16 goes on, because there the byte order must still be right.
        if (c.verdict == Verdict::NulBytes || c.verdict == Verdict::Undecodable) continue;
        EXPECT_EQ(choice.encoding, c.encoding) << c.name;
        EXPECT_EQ(choice.markBytes, c.markBytes) << c.name;
    }
}

// Every line of the text in the encoding, and the bad bytes found.
std::vector<std::string> decodedLines(std::string_view bytes, Encoding encoding,
                                      Findings<BadBytes>& bad)
{
    LineDecoder decoder(bytes, encoding);
    std::vector<std::string> lines;
    // Each view is copied into a string of its own, so the lines outlive the decoder.
    for (std::string_view line; decoder.next(line, bad);) lines.emplace_back(line);
    return lines;
}

// A line end closes a line and opens none: "a\nb\n" is two lines, "\n" is one empty line and empty
// input has none. In "a\r\r\nb" the first CR ends "a" and the CR LF after it ends an empty line.
TEST(LineDecoder, EndsLinesAtCrLfCrAndLfInEveryEncoding)
{
    using Lines = std::vector<std::string>;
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
        {"\n", {""}},
        {"  a\t \n", {"  a\t "}},
        {"序曲\r\n\x1A", {"序曲"}},  // a final Ctrl-Z is no line
        {"a\x1A"
         "b\n",
         {"a\x1A"
          "b"}},  // elsewhere it is text
    };
    for (const auto& c : cases) {
        Findings<BadBytes> bad;
        EXPECT_EQ(decodedLines(c.text, Encoding::Utf8, bad), c.lines) << c.text;
        EXPECT_EQ(decodedLines(fr::toSjis(c.text), Encoding::ShiftJis, bad), c.lines) << c.text;
        const QString text = QString::fromStdString(c.text);
        // size() counts UTF-16 units, which is the length the pointer needs. The cast is there
        // because QString hands its units out as ushort.
        const std::u16string units(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
        EXPECT_EQ(decodedLines(utf16(units, true), Encoding::Utf16Le, bad), c.lines) << c.text;
        EXPECT_EQ(decodedLines(utf16(units, false), Encoding::Utf16Be, bad), c.lines) << c.text;
        // One collection serves all four decodings, so a fault in any of them fails the case.
        EXPECT_TRUE(bad.empty()) << c.text;
    }
}

TEST(LineDecoder, NamesTheBytesThatDoNotDecodeWhereTheyStand)
{
    const struct {
        const char* name;
        std::string bytes;
        Encoding encoding;
        std::vector<std::string> lines;
        // Line, column and raw bytes of each fault. Lines and columns count from 1, and columns
        // count characters: in "Shift-JIS lead alone" the stray 81 follows two characters of two
        // bytes each and stands in column 3. A sequence cut short is one fault with one U+FFFD,
        // while ED A0 80, a surrogate, gives three, one for each byte.
        std::vector<std::tuple<std::size_t, std::size_t, std::string>> bad;
    } cases[] = {
        {"UTF-8 cut", "ok\n序\xE6\x9B", Encoding::Utf8, {"ok", "序\uFFFD"}, {{2, 2, "\xE6\x9B"}}},
        {"Latin-1 é", "Caf\xE9 x\n", Encoding::Utf8, {"Caf\uFFFD x"}, {{1, 4, "\xE9"}}},
        {"a U+FFFD of the file", "a\uFFFDb", Encoding::Utf8, {"a\uFFFDb"}, {{1, 2, "\uFFFD"}}},
        {"a U+FFFD of UTF-16",
         utf16(u"a\uFFFD", true),
         Encoding::Utf16Le,
         {"a\uFFFD"},
         {{1, 2, "\xFD\xFF"}}},
        {"surrogate in UTF-8",
         "\xED\xA0\x80",
         Encoding::Utf8,
         {"\uFFFD\uFFFD\uFFFD"},
         {{1, 1, "\xED"}, {1, 2, "\xA0"}, {1, 3, "\x80"}}},
        {"Shift-JIS lead alone",
         fr::toSjis("休憩") + "\x81" + fr::toSjis(" 中"),
         Encoding::ShiftJis,
         {"休憩\uFFFD 中"},
         {{1, 3, "\x81"}}},
        {"UTF-16 lone surrogate",
         utf16(u"a\xDC00", true),
         Encoding::Utf16Le,
         {"a\uFFFD"},
         {{1, 2, std::string("\x00\xDC", 2)}}},
        {"UTF-16 odd byte",
         utf16(u"ab", false) + "x",
         Encoding::Utf16Be,
         {"ab\uFFFD"},
         {{1, 3, "x"}}},
    };
    for (const auto& c : cases) {
        Findings<BadBytes> found;
        EXPECT_EQ(decodedLines(c.bytes, c.encoding, found), c.lines) << c.name;
        const std::vector<BadBytes>& bad = found.kept();
        // Stops the test on a wrong count, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(bad.size(), c.bad.size()) << c.name;
        for (std::size_t i = 0; i < bad.size(); ++i) {
            EXPECT_EQ(bad[i].line, std::get<0>(c.bad[i])) << c.name;
            EXPECT_EQ(bad[i].column, std::get<1>(c.bad[i])) << c.name;
            EXPECT_EQ(bad[i].bytes, std::get<2>(c.bad[i])) << c.name;
            // A U+FFFD that the file itself holds is reported too, but flagged as a mark and not
            // as undecodable bytes. The expected flag comes from the start of the case name, so
            // renaming those rows changes what is tested.
            EXPECT_EQ(bad[i].mark, std::string_view(c.name).starts_with("a U+FFFD")) << c.name;
        }
    }
}

// Byte order marks vanish at either end, a no-break space becomes a plain one, and characters
// already in their target form, as in the last row, stay as they are.
TEST(carriedOver, GivesCharactersTheirPlainEquivalents)
{
    const struct {
        const char* line;
        const char* carried;
    } cases[] = {
        {"9:00:00 序曲", "9:00:00 序曲"},
        {"\uFEFF9:05:00 a\uFEFF", "9:05:00 a"},
        {"¥500 ‾ ¦ a\u00A0b", "￥500 ￣ ￤ a b"},
        {"〜−‖¢£¬—", "～－∥￠￡￢―"},
        {"ラプソディ〜イン", "ラプソディ～イン"},
        {"\u30AB\u3099\u30FC\u30C7\u30F3", "ガーデン"},  // decomposed, as macOS names hold it
        {"\u304B\u309A", "\u304B\u309A"},                // か with the semi-voiced mark: none
        {"a～－―ü", "a～－―ü"},
    };
    for (const auto& c : cases) {
        std::string buffer;
        EXPECT_EQ(carriedOver(c.line, buffer), c.carried) << c.line;
    }
    // Ties the two steps together: what carriedOver puts in place of these characters must have a
    // Shift-JIS form, though 〜 (U+301C) by itself has none.
    std::string buffer;
    EXPECT_TRUE(
        withoutShiftJisForm({std::string(carriedOver("〜−‖¢£¬—¥‾¦\u00A0", buffer))}).empty());
}

TEST(withoutShiftJisForm, TakesTheFormsTheConverterWritesAndReadsBack)
{
    for (const char* yes : {"", "A\\~", "序曲「春」", "ｱｲｳ", "㈱", "髙", "﨑", "①", "～"})
        EXPECT_TRUE(withoutShiftJisForm({yes}).empty()) << yes;
    // Each of these is one finding, even where the character takes four bytes in UTF-8 or two
    // units in UTF-16.
    for (const char* no : {"ü", "😀", "𠮷", "〜", "é", "\u0308", "€"})
        EXPECT_EQ(withoutShiftJisForm({no}).count(), 1u) << no;
}

TEST(withoutShiftJisForm, FindsEveryCharacterWithItsLineAndColumn)
{
    const std::vector<std::string> lines = {"9:00:00 開演 🎻", "", "ok", "üé序😀"};
    const std::vector<Problem> found = withoutShiftJisForm(lines).kept();
    const struct {
        std::size_t line, column;
        const char* character;
    } expected[] = {{1, 12, "🎻"}, {4, 1, "ü"}, {4, 2, "é"}, {4, 4, "😀"}};
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].line, expected[i].line);
        EXPECT_EQ(found[i].column, expected[i].column);
        EXPECT_EQ(found[i].character, expected[i].character);
    }
}

// One character is put in for one, so the text after it keeps its column.
TEST(withStandIns, WritesGetaForFullWidthAndAQuestionMarkForTheRest)
{
    EXPECT_EQ(standIn("😀"), "〓");
    EXPECT_EQ(standIn("𠮷"), "〓");
    EXPECT_EQ(standIn("ü"), "?");
    EXPECT_EQ(standIn("\u0308"), "?");
    EXPECT_EQ(withStandIns("9:00:00 開演 🎻"), "9:00:00 開演 〓");
    // U+FFFD is treated as full width and becomes 〓, not a question mark.
    EXPECT_EQ(withStandIns("üé序😀\uFFFD"), "??序〓〓");
}

// The four characters take one, two, three and four bytes in UTF-8.
TEST(codePoint, ReadsOneCharacterOfEachLength)
{
    EXPECT_EQ(codePoint("A"), U'A');
    EXPECT_EQ(codePoint("ü"), U'\u00FC');
    EXPECT_EQ(codePoint("序"), U'\u5E8F');
    EXPECT_EQ(codePoint("😀"), U'\U0001F600');
}

}  // namespace
