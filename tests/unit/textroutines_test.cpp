#include "textroutines.h"

#include <gtest/gtest.h>

#include <string>

#include "globals.h"
#include "sjis_literal.h"

namespace {

struct TextCase {
    std::string in, out;
};

TEST(SPCDEL, RemovesTheFirstDoubleBlankAndCutsAtTheNext)
{
    const TextCase cases[] = {
        {"A  B  C", "AB"},
        {"A   B", "A B"},
        {"A    B", "A"},  // four or more blanks: the title alone
        {"A  B", "AB"},
        {"A B C", "A B C"},
        {"  A", "A"},
        {"A  ", "A"},
        {"", ""},
        {sjis("曲　　名"), sjis("曲　　名")},  // full-width blanks play no part
        {sjis("曲  名  作曲"), sjis("曲名")},
        // A lead byte takes the first blank as its second byte: no two blanks follow each other.
        {"A\x82  B", "A\x82  B"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(SPCDEL(c.in), c.out) << c.in;
}

TEST(MOJCNG, ReplacesTheFirstOccurrenceOnCharacterBoundaries)
{
    const struct {
        std::string s, find, replacement, out;
    } cases[] = {
        {"abcabc", "b", "XY", "aXYcabc"},
        {"abc", "x", "Y", "abc"},
        {"abc", "abc", "", ""},
        {"abc", "", "Y", "abc"},
        {sjis("げｰ"), "\xB0", "-", sjis("げ-")},  // not the second byte of げ
        {sjis("あいう"), sjis("い"), "i", sjis("あiう")},
        {sjis("あ"), "\x82", "X", sjis("あ")},  // never half of a character
    };
    for (const auto& c : cases)
        EXPECT_EQ(MOJCNG(c.s, c.find, c.replacement), c.out) << c.s << " / " << c.find;
}

class KASCNGTest : public testing::Test {
protected:
    static void SetUpTestSuite() { fillTables(); }
};

TEST_F(KASCNGTest, ConvertsToHalfWidth)
{
    const TextCase cases[] = {
        {sjis("ＡＢＣ　１２３"), "ABC 123"},
        {sjis("ガ"), sjis("ｶﾞ")},
        {sjis("ポップス"), sjis("ﾎﾟｯﾌﾟｽ")},
        {sjis("ヴ"), sjis("ヴ")},
        {sjis("・"), "."},
        {sjis("～"), "-"},
        {sjis("￣"), "~"},
        {sjis("曲"), sjis("曲")},
        {sjis("げーむ"), sjis("ｹﾞ-ﾑ")},
        {sjis("げｰ"), sjis("ｹﾞ-")},  // the second byte of げ is not ｰ
        {sjis("ア・イ・ウ"), "\xB1.\xB2.\xB3"},
        {sjis("ﾒﾛﾃﾞｨｰ"), sjis("ﾒﾛﾃﾞｨ-")},
        {"\xFF\x80", "\xFF\x80"},  // bytes that are not Shift-JIS pass unchanged
    };
    for (const TextCase& c : cases) EXPECT_EQ(KASCNG(c.in), c.out) << c.in;
}

TEST_F(KASCNGTest, TurnsOnlyTheFirstBracketPairIntoParentheses)
{
    const TextCase cases[] = {
        {sjis("「あ」「い」"), sjis("(ｱ)｢ｲ｣")},
        {sjis("｢a｣｢b｣"), sjis("(a)｢b｣")},
        {sjis("」「"), sjis(")(")},  // each bracket on its own
        // The second bytes of い (82 A2) and ぅ (82 A3) are ｢ and ｣; only real brackets count.
        {sjis("い「ぅ」"), sjis("ｲ(ｩ)")},
        {sjis("いぅ"), sjis("ｲｩ")},
    };
    for (const TextCase& c : cases) EXPECT_EQ(KASCNG(c.in), c.out) << c.in;
}

TEST_F(KASCNGTest, NeverSplitsADoubleByteCharacterWhoseSecondByteIsAKanaCode)
{
    const TextCase cases[] = {
        {sjis("ぇ・"), sjis("ｪ.")},          // ぇ is 82 A5, ･ is A5
        {sjis("げ"), sjis("ｹﾞ")},            // 82 B0, ｰ is B0
        {sjis("阿「曲」"), sjis("阿(曲)")},  // 阿 is 88 A2, ｢ is A2
        {sjis("挨・"), sjis("挨.")},         // 挨 is 88 A5
        {sjis("芦ー"), sjis("芦-")},         // 芦 is 88 B0
    };
    for (const TextCase& c : cases) EXPECT_EQ(KASCNG(c.in), c.out) << c.in;
}

TEST_F(KASCNGTest, ReplacesEveryHiraganaByItsTableEntry)
{
    EXPECT_EQ(
        KASCNG(sjis(
            "ぁあぃいぅうぇえぉおかがきぎくぐけげこごさざしじすずせぜそぞただちぢっつづてでとど"
            "なにぬねのはばぱひびぴふぶぷへべぺほぼぽまみむめもゃやゅゆょよらりるれろゎわゐゑを"
            "ん")),
        sjis("ｧｱｨｲｩｳｪｴｫｵｶｶﾞｷｷﾞｸｸﾞｹｹﾞｺｺﾞｻｻﾞｼｼﾞｽｽﾞｾｾﾞｿｿﾞﾀﾀﾞﾁﾁﾞｯﾂﾂﾞﾃﾃﾞﾄﾄﾞ"
             "ﾅﾆﾇﾈﾉﾊﾊﾞﾊﾟﾋﾋﾞﾋﾟﾌﾌﾞﾌﾟﾍﾍﾞﾍﾟﾎﾎﾞﾎﾟﾏﾐﾑﾒﾓｬﾔｭﾕｮﾖﾗﾘﾙﾚﾛﾜﾜｲｴｦﾝ"));
    // The codes after ん, which later Shift-JIS extensions give to ゔ, ゕ and ゖ.
    EXPECT_EQ(KASCNG("\x82\xF2\x82\xF3\x82\xF4"), sjis("ｳﾞｶｹ"));
    EXPECT_EQ(KASCNG("\x82\xF5"), "\x82\xF5");
    EXPECT_EQ(KASCNG(sjis("ああ") + "\r\n"), sjis("ｱｱ") + "\r\n");
}

TEST_F(KASCNGTest, OneConverterTreatsEachTextOnItsOwn)
{
    // A copy converts every title with one converter: each title's first brackets still change.
    const HalfWidthConverter converter;
    std::string out = "kept";
    for (const char* title : {"「あ」「い」", "「う」", "ー"}) converter.append(out, sjis(title));
    EXPECT_EQ(out, "kept" + sjis("(ｱ)｢ｲ｣(ｳ)-"));
}

TEST(rowTitle, TakesTheTitleOfATimedRowAndLeavesOtherRowsAlone)
{
    const TextCase cases[] = {
        {"  Heading  ", "  Heading  "},  // untimed: unchanged, blanks included
        {"", ""},
        {"1:02:03 Title", "1:02:03 Title"},
        {"12:00:00  Title    Composer", "Title"},
        {"12:00:00 Title  Word", "TitleWord"},
        {"12:00:00  Title", "Title"},
        {"12:00:00 Title   Word", "Title Word"},
        {"12:00:00", ""},
        {"12:00:0", ""},
        {"12:00:", ""},
        {"12:00:00Title", "Title"},
        {sjis("12:00:00　ラルゴ　 "), sjis("ラルゴ")},
        {sjis("12:00:00 ＝@"), sjis("＝@")},  // 81 81 40: no full-width blank at the end
        {sjis("25:00:00 曲"), sjis("曲")},
    };
    for (const TextCase& c : cases) EXPECT_EQ(rowTitle(c.in), c.out) << c.in;
}

}  // namespace
