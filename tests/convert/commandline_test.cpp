/*
 * Checks how the converter's arguments are parsed, without running a conversion. The first test
 * compares the fields that accepted lines fill; the second runs a table of refused lines, where a
 * text in error is the sign of refusal. The argument lists begin after the program's name.
 */
#include "commandline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(parseCommandLine, ReadsOptionsAroundTheTwoOperands)
{
    CommandLine c = parseCommandLine({"--csv", "in.csv", "--replace", "out.txt", "--from=UTF-8"});
    EXPECT_TRUE(c.error.empty());
    EXPECT_EQ(c.input, "in.csv");
    EXPECT_EQ(c.output, "out.txt");
    EXPECT_EQ(c.options.layout, Layout::Csv);
    EXPECT_TRUE(c.options.replace);
    EXPECT_EQ(c.options.from, Encoding::Utf8);

    c = parseCommandLine({"--to-utf8", "--from", "cp932", "-", "-"});
    EXPECT_TRUE(c.error.empty());
    EXPECT_TRUE(c.options.toUtf8);
    EXPECT_EQ(c.options.from, Encoding::ShiftJis);
    EXPECT_EQ(c.input, "-");
    EXPECT_EQ(c.output, "-");

    // After -- nothing is read as an option, so both operands may start with a dash.
    c = parseCommandLine({"--tsv", "--", "--in", "-out"});
    EXPECT_TRUE(c.error.empty());
    EXPECT_EQ(c.options.layout, Layout::Tsv);
    EXPECT_EQ(c.input, "--in");
    EXPECT_EQ(c.output, "-out");

    // With -o naming the output, the one operand left is the input. Columns are typed from 1 and
    // kept from 0: --time-column 2 gives 1, --title-column=4 gives 3.
    c = parseCommandLine({"-o", "out.txt", "in.csv", "--separator=;", "--time-column", "2",
                          "--title-column=4", "--from", "UTF-16LE"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_EQ(c.input, "in.csv");
    EXPECT_EQ(c.output, "out.txt");
    EXPECT_EQ(c.options.layout, Layout::Csv);  // what the options ask for
    EXPECT_EQ(c.options.separator, ';');
    EXPECT_EQ(c.options.timeColumn, 1u);
    EXPECT_EQ(c.options.titleColumn, 3u);
    EXPECT_EQ(c.options.from, Encoding::Utf16Le);

    c = parseCommandLine({"in.txt", "-oout.txt"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_EQ(c.output, "out.txt");
    EXPECT_EQ(parseCommandLine({"in", "--output=o"}).output, "o");

    // The unknown --bogus that follows does not keep help from being chosen.
    for (const char* help : {"--help", "-h"})
        EXPECT_EQ(parseCommandLine({"a", help, "--bogus"}).action, CommandLine::Action::Help);
    for (const char* version : {"--version", "-V"})
        EXPECT_EQ(parseCommandLine({version}).action, CommandLine::Action::Version);
}

TEST(parseCommandLine, RefusesWhatItCannotDo)
{
    // The lines cover a wrong number of operands, options that exclude each other, unknown
    // options, missing or unusable values and an output named twice. Column 0 is refused because
    // the typed columns start at 1.
    for (const Args& args : {
             Args{},
             Args{"in"},
             Args{"in", "out", "more"},
             Args{"--csv", "--tsv", "in", "out"},
             Args{"--to-utf8", "--csv", "in", "out"},
             Args{"--from", "latin1", "in", "out"},
             Args{"in", "out", "--from"},
             Args{"-x", "in", "out"},
             Args{"-o", "out", "in", "more"},
             Args{"-o", "a", "-o", "b", "in"},
             Args{"in", "-o"},
             Args{"--separator", ";;", "in", "out"},
             Args{"--separator", "\"", "in", "out"},
             Args{"--tsv", "--separator", ";", "in", "out"},
             Args{"--time-column", "0", "in", "out"},
             Args{"--title-column", "x", "in", "out"},
             Args{"--time-column", "2", "--title-column", "2", "in", "out"},
             Args{"--to-utf8", "--time-column", "2", "in", "out"},
         }) {
        const CommandLine c = parseCommandLine(args);
        EXPECT_FALSE(c.error.empty()) << ::testing::PrintToString(args);
        // The action stays Convert on a refusal, so it does not tell a refused line from a good
        // one; error has to be looked at first.
        EXPECT_EQ(c.action, CommandLine::Action::Convert);
    }
}

}  // namespace
