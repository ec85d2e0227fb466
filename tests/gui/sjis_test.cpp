// Shift-JIS at the edge: what is shown and put on the clipboard.
#include <gtest/gtest.h>

#include <string>

#include "formruntime.h"
#include "sjis.h"

TEST(SjisEdge, DecodesControlBytesAsThemselvesAndMarksWhatDoesNotDecode)
{
    struct Case {
        std::string bytes;
        const char16_t* shown;
    };
    const Case cases[] = {
        {"a\x1a"
         "b\x7f",
         u"a\u001ab\u007f"},
        {"\x82\xa0\x1a\x82\xa2", u"あ\u001aい"},  // control byte between kana
        {"\x95\x5c\x8e\xa6", u"表示"},            // 0x5C as a second byte stays in its character
        {"\xb1\xb2", u"ｱｲ"},                      // half-width katakana
        {"x\x82\xff"
         "y",
         u"x\ufffdy"},  // a lead byte with an impossible second byte
        {"\xa0z", u"\ufffdz"},
        {"\x82\xa0\x80\x82\xa2", u"あ\ufffdい"},  // the kana after a mark stays itself
        {"\x82\xa6\x82", u"え\ufffd"},            // a lead byte at the very end
        {"\x82\r\n", u"\ufffd\r\n"},              // a stray lead byte keeps the line end
    };
    for (const Case& c : cases)
        EXPECT_EQ(fr::decodeSjis(c.bytes), QString::fromUtf16(c.shown)) << c.bytes;
}

// Texts are read in blocks of 64 bytes: a pair, a run of bytes that could all be lead bytes, or a
// lead byte without its second byte must decode the same wherever a block ends.
TEST(SjisEdge, DecodesTheSameWhereverTheTextFalls)
{
    std::string tricky;  // 亜 is 0x88 0x9F, and 0x9F can start a character too
    std::u16string shownTricky;
    for (int i = 0; i < 40; ++i) {
        tricky += "\x88\x9f";
        shownTricky += u"亜";
    }
    tricky += "\x82\r\n\x95\x5c\xb1\x82\xa6\x88\x9f\x82";
    shownTricky += u"\ufffd\r\n表ｱえ亜\ufffd";
    for (const std::string& after : {std::string(), "\r\n" + std::string(70, 'z')}) {
        for (std::size_t pad = 0; pad <= 64; ++pad) {
            std::string bytes(pad, 'a');
            bytes += tricky;
            bytes += after;
            std::u16string shown(pad, u'a');
            shown += shownTricky;
            shown.append(after.begin(), after.end());
            EXPECT_EQ(fr::decodeSjis(bytes), QString::fromStdU16String(shown))
                << pad << " bytes in front, " << after.size() << " after";
        }
    }
}

TEST(SjisEdge, EncodesControlCharactersAsThemselves)
{
    EXPECT_EQ(fr::encodeSjis(QString::fromUtf16(u"あ\u001a\u007fい")), "\x82\xa0\x1a\x7f\x82\xa2");
    EXPECT_EQ(fr::toSjis("演奏時間 表示"), "\x89\x89\x91\x74\x8e\x9e\x8a\xd4\x20\x95\x5c\x8e\xa6");
}
