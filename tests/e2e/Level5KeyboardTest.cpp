// Level 5 won from the keyboard alone: a script of key presses (arrows, W, Space, T and R)
// replayed through the real input path, as `groundbreak --level 5 --headless --input-script`
// plays it.
#include "e2e/GameplayWorld.h"

#include "platform/input/InputScript.h"
#include "scripts/autopilot/Level5Pilot.h"

#include <fstream>
#include <iostream>

namespace gb::test {
namespace {

const std::filesystem::path kScript = std::filesystem::path(GB_SOURCE_DIR) / "tests/input/level5-keyboard.txt";

using Level5Keyboard = GameplayWorld;

TEST_F(Level5Keyboard, TheScriptOfKeyPressesWinsTheLevel) {
    std::string error;
    auto script = InputScript::Load(kScript, error);
    ASSERT_TRUE(script) << error;
    for (const auto& e : script->entries())
        ASSERT_TRUE(e.event.type == InputEvent::Type::KeyDown || e.event.type == InputEvent::Type::KeyUp) << "line " << e.line;
    world->onInput = [&] {
        script->FeedUntil(Time::unscaledTime);
        RunInputPass();
    };
    Play(5);
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, 120));
    std::cout << "[ level 5 ] won from the keyboard after " << Time::time << " s\n";
}

// Writes the script anew: the level's pilot playing with keys only, its presses recorded as
// --record-input records a player's. Run with --gtest_also_run_disabled_tests after the
// course or the dumper changes.
TEST_F(Level5Keyboard, DISABLED_RecordTheScript) {
    std::ofstream out(kScript);
    out << "# level 5 from the keyboard: arrows steer, W accelerates, Space brakes, T opens the bar, R tips the bed\n";
    Input::SetRecorder([&](const InputEvent& e) { out << InputScript::Format(e, Time::unscaledTime) << '\n'; });
    Play(5);
    auto pilot = MakeLevel5Pilot(RouteDriver::Hands::Keys);
    const bool done = RunUntil([&] { return Shown("CompletePanel"); }, 120, [&] { pilot->Drive(); });
    Input::SetRecorder({});
    ASSERT_TRUE(done);
}

} // namespace
} // namespace gb::test
