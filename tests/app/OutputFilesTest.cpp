#include "TestWorld.h"

#include "platform/app/Application.h"

#include <fstream>

namespace gb::test {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Output files of a run (--record-input, --screenshot): a path holding something else is
// refused before the run, and a write that fails is an error that leaves the old file whole.
class OutputFiles : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        fs::create_directories(dataDir / "assets/scenes");
        std::ofstream(dataDir / "assets/scenes/Empty.json") << R"({ "objects": [ { "name": "A" } ] })";
    }
    void TearDown() override {
        Assets::SetWriteFault({});
        TestWorld::TearDown();
    }
    int run(std::vector<std::string> extra, std::string& err) {
        world.reset();   // the run makes its own
        std::vector<std::string> args = {"groundbreak", "--headless", "--frames", "3", "--scene", "Empty",
                                         "--assets", (dataDir / "assets").string(), "--data-dir", (dataDir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        testing::internal::CaptureStderr();
        const int code = Application::Run(static_cast<int>(argv.size()), argv.data(), {});
        err = testing::internal::GetCapturedStderr();
        return code;
    }
};

TEST_F(OutputFiles, BadPathsAndFailedWritesAreErrorsThatKeepTheOldFile) {
    const fs::path out = dataDir / "out";
    const std::string oldRecording = "# an older recording\nat 1.0000 key down A\n";
    struct Case {
        const char* name;
        const char* option;
        std::string before;        // the file at the path before the run; "/" for a folder
        bool fullDisk;
        const char* why;           // in the error; empty for a run that succeeds
    };
    const Case cases[] = {
        {"a recording over a recording", "--record-input", oldRecording, false, ""},
        {"a recording over a source file", "--record-input", "int main() {}\n", false, "something other than an input recording"},
        {"a recording over a folder", "--record-input", "/", false, "is a folder"},
        {"a recording over a shell script", "--record-input", "#!/bin/sh\nrm -rf build\n", false, "something other than an input recording"},
        {"a recording over notes that begin with a comment", "--record-input", "# notes\nbuy milk\n", false, "something other than an input recording"},
        {"a recording on a full disk", "--record-input", oldRecording, true, "disk full"},
        {"a screenshot without a window", "--screenshot", "", false, "cannot be used with --headless"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(out);
        if (c.before == "/") fs::create_directories(out);
        else if (!c.before.empty()) std::ofstream(out) << c.before;
        Assets::SetWriteFault([&](Assets::WriteStep s) { return c.fullDisk && s == Assets::WriteStep::Write; });
        std::string err;
        const int code = run({c.option, out.string()}, err);
        Assets::SetWriteFault({});
        if (!*c.why) {
            EXPECT_EQ(code, 0) << err;
            EXPECT_TRUE(slurp(out).starts_with("# recorded by groundbreak")) << slurp(out);
            continue;
        }
        EXPECT_EQ(code, 1);
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        if (c.before == "/") {
            EXPECT_TRUE(fs::is_directory(out));
        } else if (!c.before.empty()) {
            EXPECT_EQ(slurp(out), c.before);
        }
        for (const auto& e : fs::directory_iterator(dataDir))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

// A screenshot replaces only a PNG (or an empty file): checked before the window opens.
TEST_F(OutputFiles, AScreenshotReplacesOnlyAPng) {
    const fs::path out = dataDir / "shot.png";
    struct Case { std::string before; bool allowed; };
    const Case cases[] = {{"", true}, {std::string("\x89PNG\r\n\x1a\n", 8) + "rest", true}, {"#include <x>\n", false}, {"GIF89a", false}};
    EXPECT_EQ(Assets::OutputProblem(out, Assets::OutputKind::Png), "");   // nothing there yet
    for (const auto& c : cases) {
        std::ofstream(out, std::ios::binary) << c.before;
        EXPECT_EQ(Assets::OutputProblem(out, Assets::OutputKind::Png).empty(), c.allowed) << c.before;
    }
}

// A save that never reached the disk// A save that never reached the disk is named at exit and fails a headless run.
TEST_F(OutputFiles, UnsavedPreferencesFailAHeadlessRun) {
    fs::create_directories(Prefs::File());   // a folder where the file goes
    Prefs::Reload();
    Prefs::SetInt("levelno", 3);
    std::string err;
    testing::internal::CaptureStdout();
    const int code = run({}, err);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    EXPECT_NE((out + err).find("not saved: levelno"), std::string::npos) << out << err;
}

} // namespace
} // namespace gb::test
