/*
 * Checks how command-line arguments become an answer: play, with its mouse and screen-reader
 * settings, or stop, with text and an exit status. Each test hands the arguments and a version to
 * answerCommandLine and reads the fields that come back. The options that play have their own
 * tests, and the table at the end covers answers that end without playing. Expected errors are
 * built from usageText, so the table follows the usage when it is reworded.
 */
#include "game/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vorlask {
namespace {

// The Version row in the table repeats these digits in its expected output, so the two must change
// together.
constexpr std::string_view kVersion = "9.8.7";

TEST(CommandLineTest, NoArgumentPlaysAndSaysNothing) {
    const auto answer = answerCommandLine({}, kVersion);
    EXPECT_TRUE(answer.play);
    EXPECT_FALSE(answer.screenReader);
    EXPECT_EQ(answer.output, "");
    EXPECT_EQ(answer.errors, "");
}

TEST(CommandLineTest, ScreenReaderPlaysInLinesAndSaysNothing) {
    const std::vector<std::string_view> arguments{"--screen-reader"};
    const auto answer = answerCommandLine(arguments, kVersion);
    EXPECT_TRUE(answer.play);
    EXPECT_TRUE(answer.screenReader);
    EXPECT_EQ(answer.output, "");
    EXPECT_EQ(answer.errors, "");
    EXPECT_EQ(answer.status, 0);
}

TEST(CommandLineTest, UsageNamesBothOptionsAndTheProgram) {
    const std::string usage = usageText();
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check.
    EXPECT_EQ(usage.rfind("Usage: vorlask ", 0), 0u);
    EXPECT_NE(usage.find("--help"), std::string::npos);
    EXPECT_NE(usage.find("--version"), std::string::npos);
    EXPECT_NE(usage.find("--screen-reader"), std::string::npos);
    EXPECT_NE(usage.find("[--no-mouse | --screen-reader | --help | --version]"), std::string::npos);
    EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLineTest, NoMousePlaysByKeysAloneAndTheUsageSaysSo) {
    const std::vector<std::string_view> noMouse = {"--no-mouse"};
    const auto answer = answerCommandLine(noMouse, kVersion);
    EXPECT_TRUE(answer.play);
    EXPECT_FALSE(answer.mouse);
    EXPECT_EQ(answer.output, "");
    EXPECT_EQ(answer.errors, "");
    EXPECT_TRUE(answerCommandLine({}, kVersion).mouse);
    // The line break and spaces tie the match to the option's own line in the list; the bracketed
    // summary alone would satisfy a plain search for the name.
    EXPECT_NE(usageText().find("\n  --no-mouse  "), std::string::npos);
    // Spelt out whole, and alone like the other options.
    for (const std::vector<std::string_view>& bad : {std::vector<std::string_view>{"--no-mous"},
                                                     {"--no-mouse", "--help"},
                                                     {"--help", "--no-mouse"},
                                                     {"--no-mouse", "--no-mouse"}}) {
        const auto refused = answerCommandLine(bad, kVersion);
        EXPECT_FALSE(refused.play) << bad.back();
        EXPECT_EQ(refused.status, kBadUsageStatus) << bad.back();
    }
}

// One command line that ends without playing. An empty firstErrorLine selects the success checks;
// any other text is expected ahead of the usage, together with the bad-usage status.
struct Case {
    std::string name;
    std::vector<std::string_view> arguments;
    std::string output;          // "usage" stands for the usage text
    std::string firstErrorLine;  // none: the answer is no error, exit status 0
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CommandLineCases : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCases, AnswersWithoutPlaying) {
    const Case& c = GetParam();
    const auto answer = answerCommandLine(c.arguments, kVersion);
    EXPECT_FALSE(answer.play);
    EXPECT_EQ(answer.output, c.output == "usage" ? usageText() : c.output);
    if (c.firstErrorLine.empty()) {
        EXPECT_EQ(answer.errors, "");
        EXPECT_EQ(answer.status, 0);
    } else {
        // One line naming the argument, then the whole usage.
        EXPECT_EQ(answer.errors, c.firstErrorLine + "\n" + usageText());
        EXPECT_EQ(answer.status, kBadUsageStatus);
    }
}

// The lambda names each test after its row, so names must be unique and hold only letters, digits
// and underscores. The rows also fix which error applies: -h is an unknown option, but a lone
// dash, an empty string and a plain word are unexpected arguments. With two arguments, a bad first
// one is named before the second is considered.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineCases,
    ::testing::Values(
        Case{"Help", {"--help"}, "usage", ""},
        Case{"Version", {"--version"}, "vorlask 9.8.7\n", ""},
        Case{"UnknownOption", {"--bogus"}, "", "vorlask: unknown option '--bogus'"},
        Case{"ShortOption", {"-h"}, "", "vorlask: unknown option '-h'"},
        // Options are spelt out whole: no abbreviations, no other case.
        Case{"Abbreviation", {"--hel"}, "", "vorlask: unknown option '--hel'"},
        Case{"UpperCase", {"--HELP"}, "", "vorlask: unknown option '--HELP'"},
        Case{"OptionWithValue", {"--help=yes"}, "", "vorlask: unknown option '--help=yes'"},
        Case{"Word", {"play"}, "", "vorlask: unexpected argument 'play'"},
        Case{"Dash", {"-"}, "", "vorlask: unexpected argument '-'"},
        Case{"Empty", {""}, "", "vorlask: unexpected argument ''"},
        // A known option with anything after it is no usage either; the extra one is named.
        Case{"TwoOptions", {"--version", "--help"}, "", "vorlask: unexpected argument '--help'"},
        Case{"OptionThenWord", {"--help", "x"}, "", "vorlask: unexpected argument 'x'"},
        Case{"ScreenReaderThenWord",
             {"--screen-reader", "x"},
             "",
             "vorlask: unexpected argument 'x'"},
        Case{"ScreenReaderAbbreviated", {"--screen"}, "", "vorlask: unknown option '--screen'"},
        Case{"WordThenOption", {"x", "--help"}, "", "vorlask: unexpected argument 'x'"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace vorlask
