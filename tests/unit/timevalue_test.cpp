#include "timevalue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "sjis_literal.h"

namespace {

struct TimeCase {
    std::string text;
    std::int32_t seconds;
};

void expectAll(std::int32_t (*routine)(std::string_view), const TimeCase* begin,
               const TimeCase* end)
{
    for (const TimeCase* c = begin; c != end; ++c)
        EXPECT_EQ(routine(c->text), c->seconds) << "text \"" << c->text << "\"";
}

TEST(TIMSEC, ReadsClockTimesAtTheHeadOfARow)
{
    const TimeCase cases[] = {
        {"00:00:00", 0},
        {"23:59:59", 86399},
        {"12:34:56 Title", 45296},
        {"12:34:56:78", 45296},    // nothing after position 8 is looked at
        {"12:34:", 45240},         // empty seconds field
        {"12:34:5", 45245},        // one-position seconds field
        {" 1: 2: 3", 3723},        // blanks in front of each digit
        {"12:34:5 ", 45245},       // blank after the digit
        {"01:5.:00", 3900},        // a decimal point without digits after the number
        {"1a:2b:3c Title", 3723},  // a number followed by other characters
        {"ab:cd:ef", 0},           // letters read as 0, not as "not a time"
        {"a1:00:00", 0},
        {"\t1:00:00", 0},           // only code 32 counts as a blank
        {sjis("12:34:あ"), 45240},  // a double-byte character in a field reads as 0
        {sjis("12:34:5あ"), 45245},
    };
    expectAll(TIMSEC, std::begin(cases), std::end(cases));
}

TEST(TIMSEC, AnswersMinusOneWhenTheColonsAreNotAtPositionsThreeAndSix)
{
    const TimeCase cases[] = {
        {"", -1},         {"12:34", -1},   {"1:02:03", -1}, {" 12:34:56", -1},
        {"12-34-56", -1}, {"12:3456", -1}, {"1234:56", -1}, {sjis("１２:３４:５６"), -1},
    };
    expectAll(TIMSEC, std::begin(cases), std::end(cases));
}

TEST(TIMSEC, ReadsTheUsualDigitsOnTheSpotAsTheFieldRuleReadsThem)
{
    for (const std::string text : {"00:00:00", "09:59:59", "19:05:30", "23:59:59 Title", "99:99:99",
                                   "10:00:00\x81\x40", "00:00:09"})
        EXPECT_EQ(TIMSEC(text), readClockTime(text)) << "text \"" << text << "\"";
    EXPECT_TRUE(readsAsClockTime("19:05:30"));
    EXPECT_FALSE(readsAsClockTime("00:00:-1"));  // colons in place, yet TIMSEC answers -1
}

TEST(TIMSEC, TestsNoRangeAndReadsSignsAndDecimalsByTheFieldRule)
{
    // clang-format off
    const TimeCase cases[] = {
        {"25:70:99", 94299},
        {"99:99:99", 362439},
        {"-9:-9:-9", -32949},
        {"-1:00:00", -3600},
        {"+1:00:00", 3600},
        {"00:00:-1", -1},  // the same value as "not a time"
        {"-a:00:00", 0},   // a sign without a digit
        {"+ :00:00", 0},
        {" -:00:00", 0},
        {"-.:00:00", 0},   // a decimal point without a digit
        {"00:00:. ", 0},
        {"00:00:.4", 0},
        {"00:00:.5", 0},   // a tie goes to the even number
        {"00:00:.6", 1},
        {"00:.9:00", 60},
    };
    // clang-format on
    expectAll(TIMSEC, std::begin(cases), std::end(cases));
}

TEST(TIMSED, ReadsDurations)
{
    // clang-format off
    const TimeCase cases[] = {
        {"03:05", 185},
        {" 3:05", 185},
        {"99:99", 6039},
        {"-9:-9", -549},
        {"03:", 180},
        {"03:5", 185},
        {"12:34:56", 754},  // positions from 6 on are not looked at
        {"ab:cd", 0},
        {"00:.5", 0},
        {"00:.6", 1},
        {"--:--", 0},       // the display's placeholder once its leading blank is removed
    };
    // clang-format on
    expectAll(TIMSED, std::begin(cases), std::end(cases));
}

TEST(TIMSED, AnswersMinusOneWhenTheColonIsNotAtPositionThree)
{
    const TimeCase cases[] = {
        {"", -1}, {"03", -1}, {"1:02:03", -1}, {"  3:05", -1}, {" --:--", -1}, {"0305", -1},
    };
    expectAll(TIMSED, std::begin(cases), std::end(cases));
}

}  // namespace
