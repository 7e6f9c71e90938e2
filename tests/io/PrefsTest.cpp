#include "TestWorld.h"

#include <cstdlib>
#include <fstream>

namespace gb::test {
namespace {

using PrefsTest = TestWorld;

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(PrefsTest, MissingKeysReadAsDefaultsAndWritesAreImmediate) {
    EXPECT_EQ(Prefs::GetInt("levelno"), 0);
    EXPECT_EQ(Prefs::GetInt("levelno", 5), 5);
    EXPECT_FALSE(Prefs::HasKey("Cutscene"));
    EXPECT_EQ(Prefs::GetString("Cutscene", "none"), "none");
    Prefs::SetInt("levelno", 3);
    Prefs::SetString("Cutscene", "CutsceneDone");
    Prefs::SetFloat("volume", 0.5f);
    Prefs::Reload();   // as a second process would read it
    EXPECT_EQ(Prefs::GetInt("levelno"), 3);
    EXPECT_EQ(Prefs::GetString("Cutscene"), "CutsceneDone");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_TRUE(Prefs::HasKey("Cutscene"));
    EXPECT_EQ(Prefs::GetInt("Cutscene", 4), 4);   // wrong kind reads as the default
}

TEST_F(PrefsTest, DamagedFileFallsBackToTheBackupAndKeepsIt) {
    Prefs::SetInt("levelno", 4);
    Prefs::SetInt("levelno", 5);   // the backup now holds 4
    std::ofstream(Prefs::File()) << "{ \"levelno\": 5, ";   // torn write
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("levelno"), 4);
    Prefs::SetInt("TermsShown", 1);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("levelno"), 4);
    EXPECT_EQ(Prefs::GetInt("TermsShown"), 1);
    EXPECT_TRUE(std::filesystem::exists(Prefs::File().string() + ".damaged"));
}

TEST_F(PrefsTest, DamagedWithoutBackupUsesDefaults) {
    std::filesystem::create_directories(Prefs::File().parent_path());
    for (const char* bad : {"", "[1,2]", "{\"levelno\": [1]}", "\x01\x02garbage", "{\"levelno\": 1e300}"}) {
        std::ofstream(Prefs::File()) << bad;
        std::filesystem::remove(Prefs::File().string() + ".bak");
        Prefs::Reload();
        const int v = Prefs::GetInt("levelno");
        EXPECT_TRUE(v == 0 || v == INT_MAX) << bad;
    }
}

TEST_F(PrefsTest, SurvivesASecondProcess) {
    const std::string exe = std::filesystem::canonical("/proc/self/exe").string();
    Prefs::SetInt("levelno", 7);
    const std::string cmd = "GB_PREFS_CHILD=" + dataDir.string() + " " + exe +
                            " --gtest_filter=PrefsChild.* > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("levelno"), 8);
    EXPECT_NE(slurp(Prefs::File()).find("\"levelno\": 8"), std::string::npos);
}

// Runs only inside the child process started above.
TEST(PrefsChild, IncrementsLevelno) {
    const char* dir = std::getenv("GB_PREFS_CHILD");
    if (!dir) GTEST_SKIP();
    Assets::SetDataDir(dir);
    Prefs::Reload();
    Prefs::SetInt("levelno", Prefs::GetInt("levelno") + 1);
}

} // namespace
} // namespace gb::test
