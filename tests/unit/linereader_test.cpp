#include "linereader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

TEST(splitTimeList, EndsLinesAtCrOrCrLfOnly)
{
    const struct {
        std::string bytes;
        Rows rows;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},  // no extra row after the final line end
        {"a\r\nb", {"a", "b"}},      // the last line needs no line end
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a\nb\n"}},  // a lone LF stays in the row
        {"a\n\r\nb", {"a\n", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\r", {""}},
        {"  a  \r\n", {"  a  "}},  // blanks stay
    };
    for (const auto& c : cases) EXPECT_EQ(splitTimeList(c.bytes), c.rows) << c.bytes;
}

TEST(splitTimeList, DropsOnlyAFinalCtrlZAndEveryNul)
{
    using namespace std::string_literals;
    const struct {
        std::string bytes;
        Rows rows;
    } cases[] = {
        {"a\r\n\x1A", {"a"}},
        {"a\r\nb\x1A", {"a", "b"}},
        {"\x1A", {}},
        {"\x1A\x1A", {"\x1A"}},
        {"a\x1A"
         "b\r\n",
         {"a\x1A"
          "b"}},
        {"a\r\n\x1A\r\n", {"a", "\x1A"}},
        {"a\0b\r\n\0c\0"s, {"ab", "c"}},
        {"a\r\n\0\0"s, {"a", ""}},  // a last line of NULs alone is one empty row
    };
    for (const auto& c : cases) EXPECT_EQ(splitTimeList(c.bytes), c.rows) << c.bytes;
}

TEST(splitTimeList, KeepsLongLinesAndManyRowsWhole)
{
    const std::string line(5'000'000, 'x');
    const Rows one = splitTimeList(line);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], line);

    std::string many;
    for (int i = 0; i < 32767; ++i) many += std::to_string(i) + "\r\n";
    const Rows rows = splitTimeList(many);
    ASSERT_EQ(rows.size(), 32767u);
    EXPECT_EQ(rows.front(), "0");
    EXPECT_EQ(rows.back(), "32766");
}

TEST(splitIntoBlock, StopsAtTheRowAfterTheLimit)
{
    const LineBlock letters = splitIntoBlock("a\rb\r\nc\rd\re\r", 3);
    ASSERT_EQ(letters.count(), 4u);
    EXPECT_EQ(letters.line(2), "c");
    EXPECT_EQ(letters.line(3), "d");

    // A file of nothing but line ends is cut off there too, its rows all empty.
    const LineBlock ends = splitIntoBlock(std::string(16 << 20, '\r'), maxListRows);
    EXPECT_EQ(ends.count(), maxListRows + 1);
    EXPECT_TRUE(ends.bytes.empty());
}

}  // namespace
