// What korvane-convert writes, the program loads: every row the converter made is a row of
// LIST2, byte for byte, and every row it counted as timed gets a playing time. And a title file
// the program saved comes back to UTF-8 as the titles read.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion.h"
#include "formruntime.h"
#include "globals.h"
#include "loading.h"
#include "program.h"
#include "saving.h"
#include "sjis.h"
#include "textoracles.h"
#include "timedisplay.h"
#include "timevalue.h"

namespace {

std::string fixture(const std::string& name)
{
    std::ifstream in(KORVANE_TEST_DATA "/convert/" + name, std::ios::binary);
    // A missing fixture is recorded as a failure and the function goes on with an empty string, as
    // a fatal assertion cannot be used in a function that returns a value.
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// The rows a time list holds: its lines without their CR LF.
std::vector<std::string> linesOf(const std::string& timeList)
{
    // Every row must end in CR LF, the last one too. For "a\r\nb\r\n" the search finds 1 and then
    // 4, giving "a" and "b", and stops with start at 6, the size. An empty row between two line
    // ends is kept.
    std::vector<std::string> rows;
    for (std::size_t start = 0; start < timeList.size();) {
        const std::size_t end = timeList.find("\r\n", start);
        rows.push_back(timeList.substr(start, end - start));
        start = end + 2;
    }
    return rows;
}

}  // namespace

class RoundTripTest : public ProgramTest {};

// The count of timed lines is checked from three sides: the number written in the table, the
// converter's own count and the rows to which the program gives a time.
TEST_F(RoundTripTest, TheProgramLoadsWhatTheConverterPromised)
{
    const struct {
        const char* file;
        Layout layout;
        std::size_t pieces;  // lines of the fixture that start with a time
    } cases[] = {
        {"order_utf8_lf.txt", Layout::Lines, 5}, {"order_bom_crlf.txt", Layout::Lines, 5},
        {"order_sjis_lf.txt", Layout::Lines, 5}, {"export.csv", Layout::Csv, 4},
        {"export.tsv", Layout::Tsv, 3},          {"numbered.csv", Layout::Csv, 4},
        {"semicolon.csv", Layout::Csv, 2},       {"unicode_text.txt", Layout::Tsv, 2},
        {"typed_times.txt", Layout::Lines, 6},   {"joined.txt", Layout::Lines, 2},
    };
    for (const auto& c : cases) {
        ConvertOptions options;
        options.layout = c.layout;
        const Conversion converted = convert(fixture(c.file), options);
        ASSERT_TRUE(converted.complete) << c.file;
        EXPECT_EQ(converted.timedLines, c.pieces) << c.file;

        // FILREAD takes no argument and reads the file named by listFilePath, so the path is set
        // first.
        listFilePath = writeFile("converted.txt", converted.output);
        FILREAD();
        const std::vector<std::string> promised = linesOf(converted.output);
        EXPECT_EQ(rowsOf("LIST2"), promised) << c.file;
        EXPECT_EQ(promised.size(), converted.lines) << c.file;

        // Works on the rows FILREAD has just loaded, so it must follow it. LIST1 gets one row for
        // each row of LIST2, which lets the loop below pair them by index.
        TIMPRNT();
        const std::vector<std::string> times = rowsOf("LIST1");
        ASSERT_EQ(times.size(), promised.size()) << c.file;
        std::size_t timed = 0;
        for (std::size_t i = 0; i < times.size(); ++i) {
            // TIMSEC gives -1 for a row without a time, and the program shows such a row as a
            // single space in LIST1.
            const bool expected = TIMSEC(promised[i]) != -1;
            EXPECT_EQ(times[i] != " ", expected) << c.file << " row " << i;
            timed += expected ? 1 : 0;
        }
        EXPECT_EQ(timed, c.pieces) << c.file;
    }
}

TEST_F(RoundTripTest, ATitleFileTheProgramSavedComesBackAsItsTitles)
{
    ConvertOptions toList;
    const Conversion list = convert(fixture("order_utf8_lf.txt"), toList);
    ASSERT_TRUE(list.complete);
    listFilePath = writeFile("order.txt", list.output);
    FILREAD();

    // The rows are loaded by now, so the path can be pointed at another file, made empty
    // beforehand, for FILWRTE to save the titles in.
    listFilePath = writeFile("titles.txt", "");
    FILWRTE();
    std::ifstream saved(listFilePath, std::ios::binary);
    const std::string titleFile{std::istreambuf_iterator<char>(saved), {}};

    ConvertOptions back;
    back.toUtf8 = true;
    const Conversion utf8 = convert(titleFile, back);
    ASSERT_TRUE(utf8.complete);
    // The expected text is built from the converter's rows with the oracle's reading of a title,
    // not from what the program saved. Lines end in a bare LF, as the UTF-8 output does.
    std::string expected;
    for (const std::string& row : linesOf(list.output))
        expected += fr::fromSjis(oracle::rowTitle(row)) + "\n";
    EXPECT_EQ(utf8.output, expected);
    // A title written out by hand, so that the test does not rest on the oracle alone.
    EXPECT_NE(utf8.output.find("ワルツ　ＮＯ．２ひまわり\n"), std::string::npos);
}

// Covers the whole way from spreadsheet to title file. Rows without a time, such as the heading
// 時刻,題名,作曲, come back whole, commas included, while timed rows come back as the title alone,
// without the fields that followed it.
TEST_F(RoundTripTest, TheProgramSavesTheTitleFieldOfEachSpreadsheetRecord)
{
    const struct {
        const char* file;
        std::string titles;  // the title file saved, back in UTF-8
    } cases[] = {
        {"export.csv",
         "時刻,題名,作曲\n序曲「春」\nワルツ, 第2番\nラプソディ "
         "イン・ブルー\n,休憩,,\nアンコール\n"},
        {"numbered.csv", "番号,開始,曲名,演奏\n春の海\nさくら さくら\n荒城の月\n\n4\n"},
    };
    for (const auto& c : cases) {
        ConvertOptions toList;
        toList.layout = Layout::Csv;
        const Conversion list = convert(fixture(c.file), toList);
        ASSERT_TRUE(list.complete) << c.file;
        listFilePath = writeFile("list.txt", list.output);
        FILREAD();
        // As above, FILREAD must have run before the path changes, or the list itself would be the
        // file saved over.
        listFilePath = writeFile("titles.txt", "");
        FILWRTE();
        std::ifstream saved(listFilePath, std::ios::binary);
        ConvertOptions back;
        back.toUtf8 = true;
        EXPECT_EQ(convert(std::string{std::istreambuf_iterator<char>(saved), {}}, back).output,
                  c.titles)
            << c.file;
    }
}
