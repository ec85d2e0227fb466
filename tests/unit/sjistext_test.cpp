#include "sjistext.h"

#include <gtest/gtest.h>

#include <string>

#include "sjis_literal.h"

namespace {

TEST(findChars, FindsOnlyAtCharacterBoundaries)
{
    const std::string ge = sjis("げ");  // 82 B0: the second byte is ｰ
    EXPECT_EQ(findChars(ge, "\xB0"), std::string::npos);
    EXPECT_EQ(findChars(ge + "\xB0", "\xB0"), 2u);
    EXPECT_EQ(findChars(sjis("あいあい"), sjis("い"), 3), 6u);  // from a later boundary
    // A search text ending in a lead byte must not take half of the next character.
    EXPECT_EQ(findChars(sjis("あ"), "\x82"), std::string::npos);
    EXPECT_EQ(findChars("abc", ""), std::string::npos);
    // A lead byte at the very end is a character of its own.
    EXPECT_EQ(findChars("a\x82", "\x82"), 1u);
}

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

TEST(toHalfWidth, ConvertsEveryFullWidthAsciiForm)
{
    const std::string full = sjis(
        "　！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？"
        "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿"
        "｀ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝￣");
    std::string ascii;
    for (char c = 32; c < 127; ++c) ascii += c;
    EXPECT_EQ(toHalfWidth(full), ascii);
}

TEST(toHalfWidth, ConvertsKatakanaAndPunctuationWithHalfWidthForms)
{
    const std::string full = sjis(
        "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
        "ハヒフヘホマミムメモヤユヨラリルレロワン゛゜");
    std::string half;
    for (int b = 0xA1; b <= 0xDF; ++b) half += static_cast<char>(b);
    EXPECT_EQ(toHalfWidth(full), half);

    EXPECT_EQ(toHalfWidth(sjis("ガギグゲゴザジズゼゾダヂヅデドバビブベボ")),
              sjis("ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ"));
    EXPECT_EQ(toHalfWidth(sjis("パピプペポ")), sjis("ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"));
}

TEST(toHalfWidth, KeepsEverythingElse)
{
    const std::string cases[] = {
        sjis("ヴヵヶヮヰヱ"),         // katakana without half-width forms
        sjis("あがぱん"),             // hiragana are KASCNG's own step
        sjis("曲名～“※"),             // kanji and other symbols
        sjis("ｱｲｳ abc-123"),          // single-byte characters
        std::string("\xFF\x80\x82"),  // bytes that are not Shift-JIS, a lone lead byte at the end
    };
    for (const std::string& s : cases) EXPECT_EQ(toHalfWidth(s), s) << s;
}

}  // namespace
