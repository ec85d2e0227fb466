#include "sjistext.h"

#include <gtest/gtest.h>

#include <string>

#include "sjis_literal.h"
#include "textoracles.h"

namespace {

TEST(trimmedBlanks, RemovesHalfAndFullWidthBlanksAtBothEndsByCharacters)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"  Title  ", "Title"},
        {sjis("　 Title　 "), "Title"},
        {sjis("  曲　名  "), sjis("曲　名")},  // blanks inside stay
        {"   ", ""},
        {sjis("　"), ""},
        {"", ""},
        // ＝ is 81 81; followed by @ (40) its last two bytes look like a full-width blank.
        {sjis("＝@"), sjis("＝@")},
        {"\x81\x40 \x81\x40", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(trimmedBlanks(c.in), c.out) << c.in;
}

TEST(withoutLeadingBlanks, RemovesHalfAndFullWidthBlanksAtTheStartOnly)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"  03:00  ", "03:00  "},         // the blanks at the end stay
        {sjis("　 曲　"), sjis("曲　")},  // full-width and half-width mixed
        {" ", ""},
        {"", ""},
        {"\x81", "\x81"},  // a lead byte alone is no blank
    };
    for (const auto& c : cases) EXPECT_EQ(withoutLeadingBlanks(c.in), c.out) << c.in;
}

TEST(halfWidthTable, ConvertsEveryFullWidthAsciiForm)
{
    const std::string full = sjis(
        "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
        "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
        "｀ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣");
    std::string ascii;
    for (char c = 32; c < 127; ++c) ascii += c;
    EXPECT_EQ(oracle::halfWidthConversion(full), ascii);
}

TEST(halfWidthTable, ConvertsKatakanaAndPunctuationWithHalfWidthForms)
{
    const std::string full = sjis(
        "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
        "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜");
    std::string half;
    for (int b = 0xA1; b <= 0xDF; ++b) half += static_cast<char>(b);
    EXPECT_EQ(oracle::halfWidthConversion(full), half);

    EXPECT_EQ(oracle::halfWidthConversion(sjis("ガギグゲゴザジズゼゾダヂヅデドバビブベボ")),
              sjis("ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ"));
    EXPECT_EQ(oracle::halfWidthConversion(sjis("パピプペポ")), sjis("ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"));
}

TEST(halfWidthTable, KeepsEverythingElse)
{
    const std::string cases[] = {
        sjis("ヴヵヶヮヰヱ"),         // katakana without half-width forms
        sjis("あがぱん"),             // hiragana are KASCNG's own step
        sjis("曲名～“※"),             // kanji and other symbols
        sjis("ｱｲｳ abc-123"),          // single-byte characters
        std::string("\xFF\x80\x82"),  // bytes that are not Shift-JIS, a lone lead byte at the end
    };
    for (const std::string& s : cases) EXPECT_EQ(oracle::halfWidthConversion(s), s) << s;
}

}  // namespace
