#include "linereader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

Rows rowsOf(const std::string& bytes)
{
    const RowBlock block = splitTimeList(bytes, SIZE_MAX);
    Rows rows;
    for (std::size_t i = 0; i < block.count(); ++i) rows.emplace_back(block[i]);
    return rows;
}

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
    for (const auto& c : cases) EXPECT_EQ(rowsOf(c.bytes), c.rows) << c.bytes;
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
    for (const auto& c : cases) EXPECT_EQ(rowsOf(c.bytes), c.rows) << c.bytes;
}

TEST(splitTimeList, KeepsLongLinesAndManyRowsWhole)
{
    const std::string line(5'000'000, 'x');
    const Rows one = rowsOf(line);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], line);

    std::string many;
    for (int i = 0; i < 32767; ++i) many += std::to_string(i) + "\r\n";
    const Rows rows = rowsOf(many);
    ASSERT_EQ(rows.size(), 32767u);
    EXPECT_EQ(rows.front(), "0");
    EXPECT_EQ(rows.back(), "32766");
}

TEST(splitTimeList, StopsAtTheRowAfterTheLimit)
{
    const RowBlock letters = splitTimeList("a\rb\r\nc\rd\re\r", 3);
    ASSERT_EQ(letters.count(), 4u);
    EXPECT_EQ(letters[2], "c");
    EXPECT_EQ(letters[3], "d");

    // A file of nothing but line ends is cut off there too, its rows all empty.
    const RowBlock ends = splitTimeList(std::string(16 << 20, '\r'), maxListRows);
    EXPECT_EQ(ends.count(), maxListRows + 1);
    EXPECT_TRUE(ends.bytes.empty());
}

TEST(splitTimeList, KeepsNoMoreMemoryThanItsRowsTake)
{
    const struct {
        std::string bytes;
        std::size_t rows;
    } cases[] = {
        {std::string(16 << 20, '\0'), 1},                        // one empty row
        {"19:00:00 a" + std::string(16 << 20, '\0') + "\r", 1},  // a short row after all
        {std::string(16 << 20, '\r'), maxListRows + 1},          // cut off at the limit
    };
    for (const auto& c : cases) {
        const RowBlock block = splitTimeList(c.bytes, maxListRows);
        EXPECT_EQ(block.count(), c.rows);
        EXPECT_LT(block.bytes.capacity(), std::size_t{64} << 10);
        EXPECT_LE(block.starts.capacity(), 2 * c.rows + 1024);
    }
    // Rows that take nearly all of their bytes keep their buffer, with no copy.
    std::string rows;
    for (int i = 0; i < 1000; ++i) rows += "19:00:00 a title of a piece\r\n";
    const char* const buffer = rows.data();
    const RowBlock block = splitTimeList(std::move(rows), maxListRows);
    EXPECT_EQ(block.bytes.data(), buffer);
}

}  // namespace
