#include "TestWorld.h"
#include "anim/WarningLog.h"

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gb::test {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public TestWorld {
protected:
    void TearDown() override {
        // The fault hook is set through a static call, so it is cleared here before the base class
        // cleans up and before another test can meet it.
        Assets::SetWriteFault({});
        TestWorld::TearDown();
    }
    // Goes round Prefs on purpose: no backup, no temporary file and no change to the values in
    // memory, so a test must call Reload to have the text read.
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    static std::string Bak() { return Prefs::File().string() + ".bak"; }
    // The copies of unreadable primary files that Prefs has set aside, found by the start of their
    // names.
    std::vector<fs::path> Damaged() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dataDir))
            if (e.path().filename().string().starts_with("prefs.json.damaged-")) out.push_back(e.path());
        return out;
    }
    // Temporary files still in the data folder; after a finished or failed save there should be
    // none.
    std::vector<fs::path> Leftovers() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dataDir))
            if (e.path().filename().string().find(".tmp") != std::string::npos) out.push_back(e.path());
        return out;
    }
};

// A file that cannot be opened gives an empty string, so two missing files compare as equal.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(PrefsTest, MissingKeysReadAsDefaultsAndChangesReachTheFileOnSave) {
    EXPECT_EQ(Prefs::GetInt("levelno"), 0);
    EXPECT_EQ(Prefs::GetInt("levelno", 5), 5);
    EXPECT_FALSE(Prefs::HasKey("Cutscene"));
    EXPECT_EQ(Prefs::GetString("Cutscene", "none"), "none");
    Prefs::SetInt("levelno", 3);
    Prefs::SetString("Cutscene", "CutsceneDone");
    Prefs::SetFloat("volume", 0.5f);
    EXPECT_EQ(Prefs::GetInt("levelno"), 3);   // read back before any write
    EXPECT_FALSE(fs::exists(Prefs::File()));
    EXPECT_TRUE(Prefs::Pending());
    Prefs::EndFrame();
    EXPECT_FALSE(Prefs::Pending());
    EXPECT_TRUE(fs::exists(Prefs::File()));
    Prefs::Reload();   // as a second process would read it
    EXPECT_EQ(Prefs::GetInt("levelno"), 3);
    EXPECT_EQ(Prefs::GetString("Cutscene"), "CutsceneDone");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_TRUE(Prefs::HasKey("Cutscene"));
    EXPECT_EQ(Prefs::GetInt("Cutscene", 4), 4);   // wrong kind reads as the default
    Prefs::DeleteKey("Cutscene");
    // No Save comes between: Reload writes pending changes before it reads, or the deleted key
    // would return from the file. Other tests here lean on this as well.
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("Cutscene"));
    Prefs::DeleteAll();
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("levelno"));
}

TEST_F(PrefsTest, AFrameOfChangesIsOneWrite) {
    int opens = 0;
    // The hook is asked before each write step, and returning false lets the step go on, so here
    // it only counts. Six changes followed by two EndFrame calls must open a file once.
    Assets::SetWriteFault([&](Assets::WriteStep s) { opens += s == Assets::WriteStep::Open; return false; });
    for (int i = 0; i < 5; ++i) Prefs::SetInt("k" + std::to_string(i), i);
    Prefs::SetString("LevelComplete", "x");
    Prefs::EndFrame();
    Prefs::EndFrame();   // nothing new: no write
    EXPECT_EQ(opens, 1);
}

// A slider dragged for a hundred frames is one write, not a hundred (each with two syncs); a win
// in the middle still goes at once, and what waits is written on Save.
TEST_F(PrefsTest, ADraggedSliderWritesAtMostOnceASecond) {
    int opens = 0;
    Assets::SetWriteFault([&](Assets::WriteStep s) { opens += s == Assets::WriteStep::Open; return false; });
    for (int frame = 0; frame < 100; ++frame) {
        Prefs::SetFloat("musicVolume", static_cast<float>(frame) / 100.0f);
        Prefs::EndFrame();
    }
    EXPECT_LE(opens, 2 * 2);   // a write is the file and its backup
    const int beforeWin = opens;
    Prefs::SetInt("levelno", 4);
    Prefs::EndFrame();
    EXPECT_GT(opens, beforeWin);
    EXPECT_FALSE(Prefs::Pending());
    Prefs::SetFloat("musicVolume", 0.25f);
    Prefs::EndFrame();
    EXPECT_TRUE(Prefs::Pending());
    EXPECT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("musicVolume"), 0.25f);
}

// The read allows 0 to 11 with a default of 0. 12 gives 0 and not 11, so values out of range are
// replaced, not clamped; 10.9 loses its fraction and gives 10; a number in quotes is the wrong
// kind and gives 0.
TEST_F(PrefsTest, RangeCheckedReadsTurnStoredExtremesIntoTheDefault) {
    struct Case { const char* stored; int want; };
    const Case cases[] = {{"-2147483648", 0}, {"-1e300", 0}, {"1e300", 0}, {"2147483647", 0}, {"12", 0},
                          {"-1", 0},          {"11", 11},    {"1", 1},     {"10.9", 10},       {"\"7\"", 0}};
    for (const auto& c : cases) {
        Write(Prefs::File(), std::string("{\"levelno\": ") + c.stored + "}");
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("levelno", 0, 0, 11), c.want) << c.stored;
    }
    EXPECT_EQ(Prefs::GetInt("missing", 3, 1, 10), 3);
}

TEST_F(PrefsTest, DamagedFileFallsBackToTheBackupAndEachDamageIsKept) {
    Prefs::SetInt("levelno", 4);
    Prefs::Save();
    Prefs::SetInt("levelno", 5);
    Prefs::Save();   // the backup now holds 4
    Write(Prefs::File(), "{ \"levelno\": 5, ");   // torn write
    Prefs::Reload();
    // The torn file held 5, but the backup is one save behind, so 4 is the newest value that can
    // still be read.
    EXPECT_EQ(Prefs::GetInt("levelno"), 4);
    // This change makes the next Reload write a new primary file, and the damaged one must be set
    // aside before it is replaced.
    Prefs::SetInt("TermsShown", 1);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("levelno"), 4);
    EXPECT_EQ(Prefs::GetInt("TermsShown"), 1);
    ASSERT_EQ(Damaged().size(), 1u);
    EXPECT_EQ(slurp(Damaged()[0]), "{ \"levelno\": 5, ");

    Write(Prefs::File(), "second damage");
    Prefs::Reload();
    Prefs::SetInt("TermsShown", 2);
    Prefs::Reload();
    EXPECT_EQ(Damaged().size(), 2u);   // the first copy is still there
    // Five more damaged files, each followed by a write, bring the total to seven, yet only three
    // copies may remain. The last value set, 4, must still come through.
    for (int i = 0; i < 5; ++i) {
        Write(Prefs::File(), "damage " + std::to_string(i));
        Prefs::Reload();
        Prefs::SetInt("TermsShown", i);
        Prefs::Reload();
    }
    EXPECT_EQ(Damaged().size(), 3u);   // a few at most
    EXPECT_EQ(Prefs::GetInt("TermsShown"), 4);
}

TEST_F(PrefsTest, DamagedWithoutBackupUsesDefaults) {
    // Some of these are not JSON at all; others parse but have the wrong shape, such as a list at
    // the top or as a value. 1e400 is too large for a double.
    for (const char* bad : {"", "[1,2]", "{\"levelno\": [1]}", "\x01\x02garbage", "{\"levelno\": 1e400}"}) {
        Write(Prefs::File(), bad);
        // Removed in each round, so that no backup can supply a value in place of the default.
        fs::remove(Bak());
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("levelno"), 0) << bad;
    }
}

TEST_F(PrefsTest, BackupIsReadWhenThePrimaryIsMissing) {
    Write(Bak(), "{\"levelno\": 6}");
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("levelno"), 6);
}

// Damaged primary, good backup, full disk: three runs in a row lose nothing, and the run
// after the disk has room again writes progress on top of the backup's.
TEST_F(PrefsTest, AFullDiskAfterDamageLosesNoProgress) {
    Write(Prefs::File(), "{ torn");
    Write(Bak(), "{\"levelno\": 7, \"UnLockedLevels\": 6}");
    // Only the Write step fails. Opening still works, so a temporary file may already exist and
    // has to be cleaned up, which the Leftovers check below covers.
    Assets::SetWriteFault([](Assets::WriteStep s) { return s == Assets::WriteStep::Write; });
    for (int run = 0; run < 3; ++run) {
        // Reload stands for a new start of the game, and the fresh log shows that each run gives
        // its own warning, once for its two failed saves.
        WarningLog log;
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("levelno"), 7) << "run " << run;
        Prefs::SetInt("TermsShown", 1);
        EXPECT_FALSE(Prefs::Save());
        EXPECT_FALSE(Prefs::Save());
        EXPECT_EQ(log.countWith({"prefs.json", "written"}), 1u) << "the failure is said once";
        EXPECT_EQ(slurp(Prefs::File()), "{ torn");
        EXPECT_EQ(slurp(Bak()), "{\"levelno\": 7, \"UnLockedLevels\": 6}");
        EXPECT_TRUE(Leftovers().empty());
    }
    Assets::SetWriteFault({});
    Prefs::SetInt("levelno", 8);
    // With room again, the save must combine three things: the backup's values, the new levelno
    // and the damaged file put aside. The failed runs before it must not have added copies of
    // their own.
    EXPECT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("levelno"), 8);
    EXPECT_EQ(Prefs::GetInt("UnLockedLevels"), 6);
    EXPECT_EQ(slurp(Bak()), slurp(Prefs::File()));   // the damaged file never becomes the backup; the new one does
    EXPECT_EQ(Damaged().size(), 1u);
    EXPECT_EQ(slurp(Damaged()[0]), "{ torn");
}

// A write that fails at any step keeps what was saved before it, on disk and in memory, and
// goes through once the fault is gone.
TEST_F(PrefsTest, AWriteFailingAtAnyStepLosesNothingSavedBefore) {
    using Step = Assets::WriteStep;
    for (Step failing : {Step::Open, Step::Write, Step::Fsync, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        Assets::SetWriteFault({});
        // Brings each round to the same start: two good saves leave 4 in the primary file and 3 in
        // the backup.
        Prefs::DeleteAll();
        Prefs::SetInt("levelno", 3);
        ASSERT_TRUE(Prefs::Save());
        Prefs::SetInt("levelno", 4);
        ASSERT_TRUE(Prefs::Save());
        const std::string primary = slurp(Prefs::File()), backup = slurp(Bak());

        Assets::SetWriteFault([failing](Step s) { return s == failing; });
        Prefs::SetInt("levelno", 5);
        EXPECT_FALSE(Prefs::Save());
        EXPECT_EQ(slurp(Prefs::File()), primary);
        EXPECT_EQ(slurp(Bak()), backup);
        EXPECT_TRUE(Leftovers().empty());
        // The failed save changes neither file, but the new value stays in memory and is still
        // marked as pending, which lets a later write try again.
        EXPECT_EQ(Prefs::GetInt("levelno"), 5);
        EXPECT_TRUE(Prefs::Pending());

        Assets::SetWriteFault({});
        // With the fault gone, Reload first writes the pending 5 and then reads it back; without
        // that write it would return 4.
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("levelno"), 5);
    }
}

// kill -9 at any moment of a run of writes: the file always parses and holds at least the
// last value whose Save returned.
TEST_F(PrefsTest, AKillAtAnyMomentLeavesTheLastSavedValue) {
    // A fixed seed gives the same series of delays in each run of the test.
    std::mt19937 rng(7);
    for (int round = 0; round < 8; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // The child saves a rising number until it is killed, and reports it through the pipe
            // only after Save has returned true. The text's length runs from 0 to 499, so the size
            // of the file keeps changing and a partly replaced file would show.
            for (int i = 1;; ++i) {
                Prefs::SetInt("levelno", i);
                Prefs::SetString("Cutscene", std::string(static_cast<size_t>(i % 500), 'x'));
                if (Prefs::Save() && ::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);
            }
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 80));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Reads the reports up to the last one. The loop ends because the child is dead and this
        // process has closed its own write end; with that end open, read would wait forever.
        int confirmed = 0;
        for (int v; ::read(fds[0], &v, sizeof v) == sizeof v;) confirmed = v;
        ::close(fds[0]);
        Prefs::Reload();
        // Greater is allowed: the kill can fall after a save has finished but before its number is
        // sent.
        EXPECT_GE(Prefs::GetInt("levelno"), confirmed) << "round " << round;
        if (confirmed > 0 || fs::exists(Prefs::File())) {   // a kill before the first write leaves none
            EXPECT_FALSE(nlohmann::json::parse(slurp(Prefs::File()), nullptr, false).is_discarded()) << "round " << round;
        }
        EXPECT_TRUE(Damaged().empty());
    }
    Prefs::SetInt("TermsShown", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(Leftovers().empty());   // the killed writers' temporary files are cleared
}

TEST_F(PrefsTest, SurvivesASecondProcess) {
    // On Linux this path leads to the running test program, which is started again with a filter
    // for a single child test.
    const std::string exe = fs::canonical("/proc/self/exe").string();
    Prefs::SetInt("levelno", 7);
    Prefs::Save();
    const std::string cmd = "GB_PREFS_CHILD=" + dataDir.string() + " " + exe +
                            " --gtest_filter=PrefsChild.IncrementsLevelno > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Memory here still holds 7, so the child's 8 can only be seen after reading the file again.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("levelno"), 8);
    EXPECT_NE(slurp(Prefs::File()).find("\"levelno\": 8"), std::string::npos);
}

// Games sharing a data folder: each one's keys survive the others' writes, and none warns.
TEST_F(PrefsTest, ConcurrentGamesKeepEachOthersKeys) {
    const std::string exe = fs::canonical("/proc/self/exe").string();
    std::string cmd;
    // The ampersand puts each child in the background, so the four write at the same time, each
    // with its own key and output file.
    for (int i = 0; i < 4; ++i)
        cmd += "GB_PREFS_CHILD=" + dataDir.string() + " GB_PREFS_KEY=game" + std::to_string(i) + " " + exe +
               " --gtest_filter=PrefsChild.WritesItsOwnKey > " + (dataDir / ("out" + std::to_string(i))).string() +
               " 2>&1 & ";
    // Holds the shell until all four are done. A plain wait returns 0 even when a child fails, so
    // failures must show in the keys and output checked below.
    cmd += "wait";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Prefs::Reload();
    for (int i = 0; i < 4; ++i) {
        const std::string name = "game" + std::to_string(i);
        // 20 is the last value each child writes; a lower number or 0 would mean another game's
        // save had overwritten it.
        EXPECT_EQ(Prefs::GetInt(name), 20) << name;
        EXPECT_EQ(slurp(dataDir / ("out" + std::to_string(i))).find("cannot"), std::string::npos);
    }
}

// Faults a reliability probe found, each set up on a fresh data folder: progress written by
// another game, a backup sharing the primary's inode, file times that lie, a folder in the
// file's place.
TEST_F(PrefsTest, ProgressOutlivesOtherGamesLinksClocksAndFolders) {
    using Clock = fs::file_time_type::clock;
    const auto anotherGame = [&](const std::string& text) {   // what the other game's save leaves
        Write(Prefs::File(), text);
    };
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<std::pair<const char*, int>> want;   // after the next start
    };
    const std::vector<Case> cases = {
        {"a level-2 run saving after a level-8 win keeps level 9",
         [&] {
             Write(Prefs::File(), R"({"levelno": 2, "LevelNo": 2, "UnLockedLevels": 2, "bestTime3": 50, "stars.level3": 1, "hudControls": 0})");
             Prefs::Reload();
             Prefs::GetInt("levelno");
             anotherGame(R"({"levelno": 9, "LevelNo": 9, "UnLockedLevels": 9, "bestTime3": 40, "stars.level3": 3, "hudControls": 2, "__sequence": 5})");
             Prefs::SetInt("levelno", 3);
             Prefs::SetInt("LevelNo", 3);
             Prefs::SetInt("UnLockedLevels", 3);
             Prefs::SetInt("bestTime3", 45);
             Prefs::SetInt("stars.level3", 2);
             Prefs::SetInt("hudControls", 1);
             ASSERT_TRUE(Prefs::Save());
         },
         {{"levelno", 9}, {"LevelNo", 9}, {"UnLockedLevels", 9}, {"bestTime3", 40}, {"stars.level3", 3}, {"hudControls", 1}}},
        {"a step back no other game contradicts stands",
         [&] {
             Prefs::SetInt("LevelNo", 5);
             ASSERT_TRUE(Prefs::Save());
             Prefs::SetInt("LevelNo", 4);   // the restart button replays the level just won
             ASSERT_TRUE(Prefs::Save());
         },
         {{"LevelNo", 4}}},
        {"an in-place edit after a recovery leaves the backup whole",
         [&] {
             Write(Prefs::File(), "{ torn");
             Write(Bak(), R"({"levelno": 6})");
             Prefs::Reload();
             Prefs::SetInt("TermsShown", 1);
             ASSERT_TRUE(Prefs::Save());
             EXPECT_NE(fs::hard_link_count(Prefs::File()), 2u);
             EXPECT_FALSE(fs::equivalent(Prefs::File(), Bak()));
             std::ofstream(Prefs::File(), std::ios::in | std::ios::out) << "#";   // damage in place
         },
         {{"levelno", 6}, {"TermsShown", 1}}},
        {"a primary dated tomorrow still gives way to the newer write",
         [&] {
             Write(Prefs::File(), R"({"levelno": 2})");
             fs::last_write_time(Prefs::File(), Clock::now() + std::chrono::hours(24));
             Prefs::Reload();
             Prefs::SetInt("levelno", 3);
             ASSERT_TRUE(Prefs::Save());
             fs::last_write_time(Bak(), Clock::now() + std::chrono::hours(48));
         },
         {{"levelno", 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir);
        Prefs::Reload();
        c.run();
        Prefs::Reload();
        for (const auto& [key, value] : c.want) EXPECT_EQ(Prefs::GetInt(key), value) << key;
    }
}

// Nowhere to write: the save fails, says which keys wait, and nothing that was there is lost.
TEST_F(PrefsTest, AFolderInTheFilesPlaceKeepsTheChangesPending) {
    fs::create_directories(Prefs::File());
    Prefs::Reload();
    Prefs::SetInt("levelno", 3);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(Prefs::PendingKeys(), std::vector<std::string>{"levelno"});
    EXPECT_TRUE(fs::is_directory(Prefs::File()));
    fs::remove(Prefs::File());
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(Prefs::PendingKeys().empty());
}

// These run only inside the child processes started above.
TEST(PrefsChild, IncrementsLevelno) {
    const char* dir = std::getenv("GB_PREFS_CHILD");
    // In a normal run the variable is not set and the test is skipped, so it cannot touch the
    // settings of other tests.
    if (!dir) GTEST_SKIP();
    Assets::SetDataDir(dir);
    // Follows the change of folder, so the number to be raised is the one the parent saved there.
    Prefs::Reload();
    Prefs::SetInt("levelno", Prefs::GetInt("levelno") + 1);
    ASSERT_TRUE(Prefs::Save());
}

TEST(PrefsChild, WritesItsOwnKey) {
    const char* dir = std::getenv("GB_PREFS_CHILD");
    const char* key = std::getenv("GB_PREFS_KEY");
    if (!dir || !key) GTEST_SKIP();
    Assets::SetDataDir(dir);
    Prefs::Reload();
    // Twenty separate saves, not one, give the other games many chances to write between them.
    for (int i = 1; i <= 20; ++i) {
        Prefs::SetInt(key, i);
        ASSERT_TRUE(Prefs::Save());
    }
}

} // namespace
} // namespace gb::test
