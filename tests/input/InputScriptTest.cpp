#include "TestWorld.h"

#include "platform/app/Application.h"
#include "platform/app/Platform.h"
#include "platform/core/Time.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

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
        {"at 0.05 pointer down 236.1 1e39", "within -16384 to 16384"},   // a float would hold inf
        {"at 1 touch move 0 -20000 5", "within -16384 to 16384"},
        {"at 1 pointer down 1 inf", "two numbers"},
    };
    for (const Case& c : cases) {
        std::string error;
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

// The real path: the script feeds Input, the event system routes the pointer.
class InputScriptReplay : public TestWorld {
protected:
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
    void Replay(const std::string& text) {
        std::string error;
        auto parsed = InputScript::Parse(text, "replay", error);
        ASSERT_TRUE(parsed) << error;
        script = std::move(*parsed);
        world->onInput = [this] {
            script.FeedUntil(Time::unscaledTime);
            RunInputPass();
            if (Input::GetKeyDown(Key::Space)) log.push_back("Space @" + std::to_string(Time::frameCount));
        };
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
    EXPECT_EQ(log, (std::vector<std::string>{"Space @15", "PointerDown -1 640 @20", "Drag -1 700 @21", "PointerUp -1 700 @22"}));
}

TEST_F(InputScriptReplay, PrimaryPointerIsFingerZeroUnderTouchRules) {
    Platform::SetCurrent(Platform::Kind::Android);
    Replay("at 0.1 pointer down 640 360\nat 0.2 pointer move 700 360\nat 0.3 pointer up\n"
           "at 0.4 touch down 2 650 360\nat 0.5 touch up 2\n");
    EXPECT_EQ(log, (std::vector<std::string>{"PointerDown 0 640 @1", "Drag 0 700 @2", "PointerUp 0 700 @3",
                                            "PointerDown 2 650 @4", "PointerUp 2 650 @5"}));
}

// What --record-input writes replays as the same events in the same frames.
TEST_F(InputScriptReplay, ARecordingReplaysInTheFramesItWasMadeIn) {
    std::string recorded;
    Input::SetRecorder([&](const InputEvent& e) { recorded += InputScript::Format(e, Time::unscaledTime) + "\n"; });
    Replay("at 1.50 key down Space\nat 1.6 key up Space\nat 2.0 mouse down 0 640 360\nat 2.1 mouse move 700 360\n"
           "at 2.2 mouse up 0 700 360\nat 2.3 gamepad LeftX -0.5\nat 2.4 touch down 3 650 350\nat 2.5 touch up 3 650 350\n");
    Input::SetRecorder({});
    const std::vector<std::string> first = log;
    log.clear();
    Input::Reset();
    Time::Reset();
    Replay(recorded);
    EXPECT_EQ(log, first) << recorded;
    EXPECT_NE(recorded.find("at 2.3000 gamepad LeftX -0.500"), std::string::npos) << recorded;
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
