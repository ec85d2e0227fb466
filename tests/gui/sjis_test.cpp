// Shift-JIS at the edge: what is shown and put on the clipboard.
#include <gtest/gtest.h>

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

TEST(SjisEdge, EncodesControlCharactersAsThemselves)
{
    EXPECT_EQ(fr::encodeSjis(QString::fromUtf16(u"あ\u001a\u007fい")), "\x82\xa0\x1a\x7f\x82\xa2");
    EXPECT_EQ(fr::toSjis("演奏時間 表示"), "\x89\x89\x91\x74\x8e\x9e\x8a\xd4\x20\x95\x5c\x8e\xa6");
}
