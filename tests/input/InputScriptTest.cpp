/*
 * Checks timed input scripts in three layers. Parsing tests hand text to InputScript::Parse and
 * look at what it holds, or at the error. Replay tests move a parsed script into a fixture, whose
 * input callback feeds due events to Input, runs the input pass and logs what arrives with its
 * frame number. Run tests call Application::Run in this process and compare exit codes, captured
 * output and recordings.
 */
#include "TestWorld.h"

#include "platform/app/Application.h"
#include "platform/app/PlatformTypes.h"
#include "platform/app/Platform.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace gb::test {
namespace {

TEST(InputScriptParse, BadLinesAreErrorsWithTheirLineNumber) {
    struct Case { const char* line; const char* why; };
    const Case cases[] = {
        {"key down Space", "expected 'at SECONDS DEVICE"},
        {"at x key down Space", "the time must be"},
        {"at -1 key down Space", "the time must be"},
        {"at 1 key down Spcae", "unknown key 'Spcae'"},
        {"at 1 key press Space", "expected 'down' or 'up'"},
        {"at 1 key down", "expected 'key down|up NAME'"},
        {"at 1 pointer down 640", "expected a position"},
        {"at 1 pointer down 640 abc", "two numbers"},
        {"at 1 pointer tap 1 2", "unknown action 'tap'"},
        {"at 1 pointer move", "expected a position"},
        {"at 1 touch down -1 0 0", "finger id"},
        {"at 1 mouse down 5 0 0", "mouse button"},
        {"at 1 gamepad LeftX 2", "from -1 to 1"},
        {"at 1 gamepad Wheel 0", "unknown gamepad axis"},
        {"at 1 hover 1 2", "unknown device 'hover'"},
        {"frame -0.01", "expected 'frame SECONDS'"},
        {"frame 2", "from 0 to 1"},
        {"frame nan", "expected 'frame SECONDS'"},
        {"frame", "expected 'frame SECONDS'"},
        {"seed -1", "expected 'seed N'"},
        {"seed 1 2", "expected 'seed N'"},
        {"pause yes", "expected 'pause 1' or 'pause 0'"},
        {"at 0.05 pointer down 236.1 1e39", "within -16384 to 16384"},   // a float would hold inf
        {"at 1 touch move 0 -20000 5", "within -16384 to 16384"},
        {"at 1 pointer down 1 inf", "two numbers"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A comment, a blank line and a valid event come first, so the bad line is the fourth. The
        // expected prefix thus also shows that comments and blanks count towards the line number.
        const std::string text = std::string("# a comment\n\nat 0.5 key down A\n") + c.line + "\n";
        EXPECT_FALSE(InputScript::Parse(text, "run.input", error)) << c.line;
        EXPECT_TRUE(error.starts_with("run.input:4: ")) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

// A file without end is refused after the size limit, not read into memory.
TEST(InputScriptParse, AnEndlessFileFailsAtTheSizeLimit) {
    std::string error;
    EXPECT_FALSE(InputScript::Load("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: larger than 64 MB; not an input script");
}

TEST(InputScriptParse, EventsAreOrderedByTime) {
    std::string error;
    const auto s = InputScript::Parse("at 2 key up A   # later\nat 1.5 key down A\nat 1.5 pointer up\n", "s", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->entries().size(), 3u);
    EXPECT_EQ(s->entries()[0].line, 2);
    EXPECT_EQ(s->entries()[1].line, 3);
    EXPECT_EQ(s->entries()[2].line, 1);
    EXPECT_TRUE(s->entries()[1].keepPosition);
}

// A recording's frame times read back to the very floats that ran, its seed whole, and its
// pauses before the frames they came before.
TEST(InputScriptParse, ARecordingsFrameTimesAndSeedReadBackExactly) {
    // 1/60 and 1/144 have no exact decimal form, so too few printed digits would read back as a
    // neighbouring float. The comparison below therefore allows no tolerance.
    const float times[] = {1.0f / 60.0f, 0.0156439412f, 0.007f, 0.25f, 1.0f / 144.0f, 0.0f};
    // This is 2^64 - 1, the largest 64-bit seed; passed through a double it would round up to 2^64
    // and no longer fit.
    std::string text = InputScript::FormatSeed(18446744073709551615ull) + "\n";
    for (float dt : times) text += InputScript::FormatFrame(dt) + "\nat 0.5 key down A\n";
    std::string error;
    const auto s = InputScript::Parse(text, "run.rec", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->frameTimes().size(), std::size(times));
    for (size_t i = 0; i < std::size(times); ++i) EXPECT_EQ(s->frameTimes()[i], times[i]) << text;
    EXPECT_EQ(s->seed(), 18446744073709551615ull);
    EXPECT_EQ(s->entries().size(), std::size(times));

    // beforeFrame is the number of frame lines read so far. The first pause follows one frame and
    // gets 1; the second follows three and gets 3, one past the last frame's index.
    const auto paused = InputScript::Parse("frame 0.02\npause 1\nframe 0.02\nframe 0.02\npause 0\n", "p.rec", error);
    ASSERT_TRUE(paused) << error;
    ASSERT_EQ(paused->pauses().size(), 2u);
    EXPECT_EQ(paused->pauses()[0].beforeFrame, 1u);
    EXPECT_TRUE(paused->pauses()[0].paused);
    EXPECT_EQ(paused->pauses()[1].beforeFrame, 3u);
    EXPECT_FALSE(paused->pauses()[1].paused);

    const auto timesOnly = InputScript::Parse("at 0.5 key down A\n", "old.input", error);
    ASSERT_TRUE(timesOnly) << error;
    EXPECT_TRUE(timesOnly->frameTimes().empty());
    EXPECT_FALSE(timesOnly->seed());
}

// The real path: the script feeds Input, the event system routes the pointer.
class InputScriptReplay : public TestWorld {
protected:
    // Puts a pad with an image in the middle of the screen. The tests' presses, at x 640 and 650,
    // must land on it for its listeners to log them.
    void SetUp() override {
        TestWorld::SetUp();
        GameObject* canvas = Create("Canvas");
        canvas->AddComponent<Canvas>();
        Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* pad = Create("pad", canvas->transform());
        auto* rt = pad->AddComponent<RectTransform>();
        rt->sizeDelta = {200, 200};   // centred on the screen
        pad->AddComponent<Image>();
        auto* trigger = pad->AddComponent<EventTrigger>();
        for (PointerEventType type : {PointerEventType::PointerDown, PointerEventType::Drag, PointerEventType::PointerUp})
            trigger->AddListener(type, [this, type](const PointerEventData& d) {
                log.push_back(std::string(EnumNames<PointerEventType>::names[static_cast<size_t>(type)]) + " " +
                              std::to_string(d.pointerId) + " " + std::to_string(static_cast<int>(d.position.x)) + " @" +
                              std::to_string(Time::frameCount));
            });
    }
    // Runs a script from its text. A parse failure leaves only this helper, since ASSERT_TRUE
    // returns from the function it stands in; the caller goes on and compares its log.
    void Replay(const std::string& text) {
        std::string error;
        auto parsed = InputScript::Parse(text, "replay", error);
        ASSERT_TRUE(parsed) << error;
        script = std::move(*parsed);
        world->onInput = [this] {
            // Feeding comes before the input pass so that an event due by now is seen in this very
            // frame, not the next. The key is read last, after the pass has updated its state.
            script.FeedUntil(Time::unscaledTime);
            RunInputPass();
            if (Input::GetKeyDown(Key::Space)) log.push_back("Space @" + std::to_string(Time::frameCount));
        };
        // With steps of 0.1 s an event at 1.5 s shows in frame 15. Three seconds reach past the
        // latest event used, at 2.5 s.
        StepSeconds(3.0, 0.1f);
    }
    InputScript script;
    std::vector<std::string> log;
};

TEST_F(InputScriptReplay, TimedEventsArriveInTheirFrames) {
    Replay("at 1.50 key down Space\n"
           "at 1.6 key up Space\n"
           "at 2.0 pointer down 640 360\n"
           "at 2.1 pointer move 700 360\n"
           "at 2.2 pointer up\n");
    EXPECT_TRUE(script.finished());
    // The pointer acts as the mouse here and has id -1. Its up line gives no position, so it is
    // reported at 700, where the move left it.
    EXPECT_EQ(log, (std::vector<std::string>{"Space @15", "PointerDown -1 640 @20", "Drag -1 700 @21", "PointerUp -1 700 @22"}));
}

TEST_F(InputScriptReplay, PrimaryPointerIsFingerZeroUnderTouchRules) {
    // Set before the replay because it decides what a pointer line becomes: finger 0 here, not the
    // mouse's -1. Touch lines keep the finger they name.
    Platform::SetCurrent(Platform::Kind::Android);
    Replay("at 0.1 pointer down 640 360\nat 0.2 pointer move 700 360\nat 0.3 pointer up\n"
           "at 0.4 touch down 2 650 360\nat 0.5 touch up 2\n");
    EXPECT_EQ(log, (std::vector<std::string>{"PointerDown 0 640 @1", "Drag 0 700 @2", "PointerUp 0 700 @3",
                                            "PointerDown 2 650 @4", "PointerUp 2 650 @5"}));
}

// What --record-input writes replays as the same events in the same frames.
TEST_F(InputScriptReplay, ARecordingReplaysInTheFramesItWasMadeIn) {
    std::string recorded;
    // Events are pushed while a frame runs, so each is stamped with the time of the frame that
    // took it, not with the time written in the first script.
    Input::SetRecorder([&](const InputEvent& e) { recorded += InputScript::Format(e, Time::unscaledTime) + "\n"; });
    Replay("at 1.50 key down Space\nat 1.6 key up Space\nat 2.0 mouse down 0 640 360\nat 2.1 mouse move 700 360\n"
           "at 2.2 mouse up 0 700 360\nat 2.3 gamepad LeftX -0.5\nat 2.4 touch down 3 650 350\nat 2.5 touch up 3 650 350\n");
    // Removed before the second replay, which would otherwise append its events to the very text
    // it is replaying.
    Input::SetRecorder({});
    const std::vector<std::string> first = log;
    log.clear();
    // Input state and clock are static and outlive a replay. Without these resets the second run
    // would start near 3 s, with every event due at once and other frame numbers in the log.
    Input::Reset();
    Time::Reset();
    Replay(recorded);
    EXPECT_EQ(log, first) << recorded;
    EXPECT_NE(recorded.find("at 2.3000 gamepad LeftX -0.500"), std::string::npos) << recorded;
}

// The game's command line, run in this process; what it printed on stdout and its exit code.
struct RunResult {
    int code;
    std::string out, err;
};

// The demo scene, on a data folder of its own, the random source seeded as the game's --seed does.
RunResult runGame(std::vector<std::string> args, std::uint64_t seed = 1) {
    // Several runs share this process and data folder. Statics and saved files are cleared first,
    // or a run's end state could depend on the one before.
    ResetPlatformStatics();
    Random::Seed(seed);
    const auto data = std::filesystem::temp_directory_path() / "gb-input-run-data";
    std::filesystem::remove_all(data);
    args.insert(args.begin(), {"groundbreak", "--scene", "Demo", "--data-dir", data.string()});
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change from here until Run
    // returns.
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = Application::Run(static_cast<int>(argv.size()), argv.data(), {});
    return {code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

// Takes the last "state: " and all the output after it, or an empty string when there is none.
std::string stateLine(const std::string& out) {
    const size_t at = out.rfind("state: ");
    return at == std::string::npos ? std::string() : out.substr(at);
}

std::string tempFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// Uneven frames stay within ±J of the frame time, follow the seed, and a recording of them
// replays the same frames to the same end state.
TEST(InputScriptRun, UnevenFramesFollowTheSeedAndTheirRecordingReplaysToTheSameState) {
    const std::string rec = tempFile("gb-jitter.rec"), again = tempFile("gb-jitter-again.rec");
    const auto uneven = [](const std::string& file, std::uint64_t seed) {
        return runGame({"--headless", "--frames", "120", "--frame-jitter", "0.01", "--record-input", file}, seed);
    };
    const RunResult recorded = uneven(rec, 5);
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    std::string error;
    const auto script = InputScript::Load(rec, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->frameTimes().size(), 120u);
    const auto [shortest, longest] = std::ranges::minmax(script->frameTimes());
    // With a frame time of about 0.0167 and a jitter of 0.01, frames may last from 0.0067 to
    // 0.0267 s. The spread must exceed half that range, so near-constant frames fail too.
    EXPECT_GE(shortest, 1.0f / 60.0f - 0.01f);
    EXPECT_LE(longest, 1.0f / 60.0f + 0.01f);
    EXPECT_GT(longest - shortest, 0.01f) << "the frames vary";

    // Seed 99 differs from the recorded run's 5, so equal end states cannot come from the seed
    // passed here. No --frames is given either: the count of 120 comes from the recording.
    const RunResult replayed = runGame({"--headless", "--replay", rec}, 99);
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("headless: 120 frames"), std::string::npos) << replayed.out;
    // Two missing state lines would compare equal as empty strings, so one must be shown to exist
    // first.
    EXPECT_FALSE(stateLine(recorded.out).empty()) << recorded.out;
    EXPECT_EQ(stateLine(replayed.out), stateLine(recorded.out));

    ASSERT_EQ(uneven(again, 6).code, 0);
    const auto other = InputScript::Load(again, error);
    ASSERT_TRUE(other) << error;
    EXPECT_NE(other->frameTimes(), script->frameTimes()) << "another seed, other frames";
    std::filesystem::remove(rec);
    std::filesystem::remove(again);
}

// --replay needs a recording: a script of times only has no frames to replay.
TEST(InputScriptRun, ReplayingAScriptWithoutFrameTimesIsAnError) {
    const std::string file = tempFile("gb-times-only.input");
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // before the run opens the file.
    std::ofstream(file) << "at 1 key down Space\n";
    const RunResult r = runGame({"--headless", "--replay", file});
    std::filesystem::remove(file);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("holds no frame times"), std::string::npos) << r.err;
}

// A malformed script stops the run before it starts.
TEST(InputScriptRun, MalformedScriptStopsTheRun) {
    const auto file = std::filesystem::temp_directory_path() / "gb-bad-script.input";
    std::ofstream(file) << "at 1 key down Space\nat 2 pointr down 1 1\n";
    const std::string path = file.string();
    std::vector<std::string> args = {"groundbreak", "--headless", "--frames", "1", "--input-script", path};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int code = Application::Run(static_cast<int>(argv.size()), argv.data(), {});
    const std::string err = testing::internal::GetCapturedStderr();
    std::filesystem::remove(file);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find(path + ":2: unknown device 'pointr'"), std::string::npos) << err;
    EXPECT_EQ(err.find("headless:"), std::string::npos);
}

} // namespace
} // namespace gb::test
