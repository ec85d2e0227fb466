/*
 * Hands argument lists, without a program name, to parseCommandLine and checks the CommandLine
 * that comes back. One test covers lists that are accepted and the other lists that are refused.
 * The two are told apart by the error text, which is empty only for an accepted list.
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

    // --from takes its value after an equals sign or as the next argument. A lone - is an operand,
    // not an option.
    c = parseCommandLine({"--to-utf8", "--from", "cp932", "-", "-"});
    EXPECT_TRUE(c.error.empty());
    EXPECT_TRUE(c.options.toUtf8);
    EXPECT_EQ(c.options.from, Encoding::ShiftJis);
    EXPECT_EQ(c.input, "-");
    EXPECT_EQ(c.output, "-");

    // After -- even a name that begins with dashes is an operand.
    c = parseCommandLine({"--tsv", "--", "--in", "-out"});
    EXPECT_TRUE(c.error.empty());
    EXPECT_EQ(c.options.layout, Layout::Tsv);
    EXPECT_EQ(c.input, "--in");
    EXPECT_EQ(c.output, "-out");

    // --help wins over the unknown option after it.
    EXPECT_EQ(parseCommandLine({"a", "--help", "--bogus"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parseCommandLine({"--version"}).action, CommandLine::Action::Version);
}

TEST(parseCommandLine, RefusesWhatItCannotDo)
{
    for (const Args& args : {
             Args{},
             Args{"in"},
             Args{"in", "out", "more"},
             Args{"--csv", "--tsv", "in", "out"},
             Args{"--to-utf8", "--csv", "in", "out"},
             Args{"--from", "latin1", "in", "out"},
             Args{"in", "out", "--from"},
             Args{"-x", "in", "out"},
         }) {
        const CommandLine c = parseCommandLine(args);
        EXPECT_FALSE(c.error.empty()) << ::testing::PrintToString(args);
        // A refusal leaves the action at Convert, so a caller must look at the error first.
        EXPECT_EQ(c.action, CommandLine::Action::Convert);
    }
}

}  // namespace
