/*
 * Checks the command-line option validators at two levels. The first tests call the validators
 * directly and compare their messages; the last one starts the real game executable through a
 * shell and looks for the same messages in its output, which shows that the options are wired to
 * the validators. The message texts are therefore part of what is tested, and a change of wording
 * has to be made here too.
 */
#include "platform/app/OptionChecks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace gb::test {
namespace {

// A validator returns an empty string for a good value and the error text for a bad one. The text
// is taken by value so that a validator that rewrites its input changes a copy.
std::string check(const CLI::Validator& v, std::string text) { return v(text); }

TEST(OptionChecks, NumbersOutsideTheirRangeNaNAndInfinityAreRejectedAlike) {
    const CLI::Validator frameTime = OptionChecks::NumberIn(0.001, 0.1);
    // Both bounds belong to the range. 1e400 is too large for a double, yet it has to be reported
    // as out of range and not as junk.
    for (const char* good : {"0.001", "0.1", "0.016", "1e-2"}) EXPECT_EQ(check(frameTime, good), "") << good;
    for (const char* bad : {"nan", "NaN", "-nan", "inf", "-inf", "infinity", "1e400", "0.2", "0", "-0.01"})
        EXPECT_EQ(check(frameTime, bad), std::string("'") + bad + "' is outside 0.001 to 0.1");
    for (const char* junk : {"", "abc", "0.1x", " "}) EXPECT_EQ(check(frameTime, junk), std::string("'") + junk + "' is not a number");
    // One more than the largest signed 32-bit integer: it must be rejected by range, not wrapped
    // to a negative number.
    EXPECT_EQ(check(OptionChecks::NumberIn(0, 1000000), "2147483648"), "'2147483648' is outside 0 to 1000000");
}

// One syntax for every option: decimal numbers for times, decimal digits for counts.
TEST(OptionChecks, CountsAreDecimalDigitsAndNumbersAreDecimal) {
    const CLI::Validator seconds = OptionChecks::NumberIn(0, 86400), frames = OptionChecks::CountIn(0, 1000000);
    for (const char* good : {"16", "1e3", "0.5", ".5", "2.", "+3"}) EXPECT_EQ(check(seconds, good), "") << good;
    for (const char* good : {"16", "1000", "+3", "0"}) EXPECT_EQ(check(frames, good), "") << good;
    // A C-style parser would read both 0x10 and 0x1p4 as 16. Counts give the "decimal number"
    // message here too, not the "whole number" one used below.
    for (const char* hex : {"0x10", "0x1p4", "0X1A"}) {
        EXPECT_EQ(check(seconds, hex), std::string("'") + hex + "' is not a decimal number");
        EXPECT_EQ(check(frames, hex), std::string("'") + hex + "' is not a decimal number");
    }
    for (const char* notWhole : {"1e3", "1.5", "nan", "inf"})
        EXPECT_EQ(check(frames, notWhole), std::string("'") + notWhole + "' is not a whole number in decimal digits");
    // A sign and digits still make a whole number, so -1 fails on the range instead of the syntax.
    EXPECT_EQ(check(frames, "-1"), "'-1' is outside 0 to 1000000");
}

TEST(OptionChecks, SceneNamesThatArePathsOrEmptyAreRejected) {
    const CLI::Validator scene = OptionChecks::SceneName();
    EXPECT_EQ(check(scene, "GamePlay"), "");
    EXPECT_EQ(check(scene, ""), "a scene name is needed");
    // The lone ".." has no separator and must still count as a path.
    for (const char* path : {"../settings", "/etc/passwd", "a/b", "..", "a\\\\b"})
        EXPECT_NE(check(scene, path).find("is a path"), std::string::npos) << path;
}

struct GameRun {
    int code;
    std::string out;
};

GameRun game(const std::string& args) {
    // Error output is merged into the pipe, so out holds messages from either stream. The shell
    // also parses args, which is how '' in a case below arrives as an empty argument.
    const std::string cmd = std::string(GB_GAME_EXE) + " " + args + " 2>&1";
    GameRun r{-1, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int status = ::pclose(p);
    // A run ended by a signal has no exit code and gives -1, as does a pipe that could not be
    // opened; real exit codes are 0 to 255.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The command lines that once hung, ran the wrong time or read outside the scenes end at once
// with a message and the exit code of any other bad value.
TEST(OptionChecks, TheGameRejectsBadNumbersAndScenePathsAtOnce) {
    // The reference code comes from a run with a plainly bad value, 0.5 against a limit of 0.1, so
    // the cases below need no fixed number.
    const int outOfRange = game("--headless --frame-time 0.5").code;
    EXPECT_NE(outOfRange, 0);
    struct Case { const char* args; const char* says; };
    const Case cases[] = {
        {"--headless --seconds 2 --frame-time nan", "'nan' is outside 0.001 to 0.1"},
        {"--headless --seconds nan", "'nan' is outside 0 to 86400"},
        {"--headless --seconds inf", "'inf' is outside 0 to 86400"},
        {"--headless --frames 2147483647", "'2147483647' is outside 0 to 1000000"},
        {"--headless --scene ../settings", "is a path"},
        {"--headless --scene /etc/passwd", "is a path"},
        {"--headless --scene ''", "a scene name is needed"},
        {"--headless --frames 0x10", "'0x10' is not a decimal number"},
        {"--headless --seconds 0x1p4", "'0x1p4' is not a decimal number"},
        {"--headless --frames 1e3", "'1e3' is not a whole number"},
        {"--headless --level 0x3", "'0x3' is not a decimal number"},
        {"--headless --task 2.5", "'2.5' is not a whole number"},
    };
    for (const auto& c : cases) {
        const GameRun r = game(c.args);
        EXPECT_EQ(r.code, outOfRange) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

} // namespace
} // namespace gb::test
