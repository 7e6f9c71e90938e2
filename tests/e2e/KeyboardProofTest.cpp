// The roller levels won from the keyboard alone: input scripts of key presses (no axis
// values, no HUD calls, no press shorter than 0.1 s) replayed through the real input path,
// as `groundbreak --level N --headless --input-script FILE` plays them.
#include "e2e/GameplayWorld.h"
#include "e2e/KeyPresses.h"

#include "scripts/autopilot/RollerPilot.h"
#include "scripts/machines/lifting/RepairRoad.h"

#include <iostream>

namespace gb::test {
namespace {

struct Proof {
    int level;
    const char* tag;
    const char* script;
};

void PrintTo(const Proof& p, std::ostream* os) { *os << "level " << p.level; }

std::filesystem::path scriptPath(const Proof& p) { return std::filesystem::path(GB_SOURCE_DIR) / "tests/input" / p.script; }

class KeyboardProof : public GameplayWorld, public ::testing::WithParamInterface<Proof> {
protected:
    RepairRoad* road() { return ActiveVehicle() ? ActiveVehicle()->GetComponent<RepairRoad>() : nullptr; }
    bool won() { return Shown("CompletePanel"); }
};

TEST_P(KeyboardProof, TheScriptOfKeyPressesWinsTheLevel) {
    const Proof p = GetParam();
    auto script = LoadKeyPresses(scriptPath(p));
    ASSERT_TRUE(script);
    world->onInput = Replaying(*script);
    Play(p.level);
    ASSERT_TRUE(RunUntil([&] { return won(); }, 600)) << (road() ? road()->count : -1) << " rolled";
    std::cout << "[ level " << p.level << " ] won from the keyboard after " << Time::time << " s\n";
}

INSTANTIATE_TEST_SUITE_P(Roller, KeyboardProof,
                         ::testing::Values(Proof{2, "repair", "level2-keyboard.txt"}, Proof{8, "paint", "level8-keyboard.txt"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

} // namespace
} // namespace gb::test
