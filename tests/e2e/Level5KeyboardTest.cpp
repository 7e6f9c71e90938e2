// Level 5 won from the keyboard alone: a script of key presses (arrows, W, Space, T and R)
// replayed through the real input path, as `groundbreak --level 5 --headless --input-script`
// plays it.
#include "e2e/GameplayWorld.h"
#include "e2e/KeyPresses.h"

#include "scripts/autopilot/Level5Pilot.h"

#include <iostream>

namespace gb::test {
namespace {

const std::filesystem::path kScript = std::filesystem::path(GB_SOURCE_DIR) / "tests/input/level5-keyboard.txt";

using Level5Keyboard = GameplayWorld;

TEST_F(Level5Keyboard, TheScriptOfKeyPressesWinsTheLevel) {
    auto script = LoadKeyPresses(kScript);
    ASSERT_TRUE(script);
    world->onInput = Replaying(*script);
    Play(5);
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, 120));
    std::cout << "[ level 5 ] won from the keyboard after " << Time::time << " s\n";
}

} // namespace
} // namespace gb::test
