// Site tasks 1 and 5 on the real gameplay scene, played by their pilots through the HUD's
// pedals, the steering axis, the tool buttons' handlers and the excavator's levers only.
#include "e2e/GameplayWorld.h"
#include "e2e/KeyPresses.h"

#include "platform/anim/Animation.h"
#include "platform/ui/Text.h"
#include "platform/render/ParticleSystem.h"
#include "scripts/autopilot/DrillSitePilot.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/CheckDropedIce.h"
#include "scripts/machines/earth/DrillerWorking.h"
#include "scripts/machines/earth/ExcavatorWorkingToolsInput.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/machines/earth/cutterworking.h"

#include <iostream>

namespace gb::test {
namespace {

class SiteTasksDrill : public GameplayWorld {
protected:
    GameObject* Machine(const char* name) { return Obj("Vehicles")->transform()->Find(name)->gameObject(); }
    bool Active(const char* name) { return ActiveVehicle() && ActiveVehicle()->name == name; }
};

class SiteTaskWon : public SiteTasksDrill, public ::testing::WithParamInterface<int> {};

// The whole course: driller, cutter, dumper, excavator loading every piece, the complete
// panel, and the next task unlocked.
TEST_P(SiteTaskWon, ByItsPilotThroughEveryMachine) {
    const int task = GetParam();
    Prefs::SetInt("UnLockedLevels", task);
    PlayTask(task);
    ASSERT_TRUE(Active("Drillerexcavator"));
    auto pilot = MakeTaskPilot(task);
    ASSERT_NE(pilot, nullptr);
    const auto drive = [&] { pilot->Drive(); };
    const double start = Time::time;
    const auto stage = [&](const char* what) { std::cout << "[ task " << task << " ] " << what << " after " << Time::time - start << " s of simulated time\n"; };
    ASSERT_TRUE(RunUntil([&] { return Active("Cutterexcavator"); }, 90, drive));
    stage("drilled, the cutter's turn");
    EXPECT_TRUE(Machine("Drillerexcavator")->GetComponent<DrillerWorking>()->finished());
    EXPECT_EQ(Machine("Drillerexcavator")->tag, "Untagged");
    ASSERT_TRUE(RunUntil([&] { return Active("Dumper"); }, 90, drive));
    stage("cut, the dumper's turn");
    EXPECT_FALSE(Shown("bigstone"));
    ASSERT_TRUE(RunUntil([&] { return Active("Scoopexcavator"); }, 60, drive));
    stage("the dumper parked, the excavator's turn");
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, 120, drive));
    stage("complete");
    EXPECT_TRUE(Machine("Scoopexcavator")->GetComponent<ScoopWorking>()->ExcavatorParked);
    // Every piece went into the bed as the bucket's drop, and lies there; the dumper counted
    // each once (and untagged it).
    std::vector<GameObject*> stones;
    scene().ForEachObject([&](GameObject* g) { if (g->name.starts_with(ScoopWorking::kStoneTemplate)) stones.push_back(g); }, false);
    EXPECT_EQ(stones.size(), 4u);
    EXPECT_EQ(Machine("Dumper")->GetComponent<CheckDropedIce>()->counter, 4);
    for (GameObject* stone : stones) {
        const glm::vec3 in = Machine("Dumper")->transform()->InverseTransformPoint(stone->transform()->position());
        EXPECT_LT(std::abs(in.x), 1.2f);
        EXPECT_GT(in.z, -3.1f);
        EXPECT_LT(in.z, 1.2f);
        EXPECT_GT(in.y, 1.5f) << "on the bed's floor, not the ground";
    }
    EXPECT_EQ(Prefs::GetInt("UnLockedLevels"), task + 1);
    EXPECT_EQ(Prefs::GetInt("LevelNo"), task + 1);
}

INSTANTIATE_TEST_SUITE_P(Tasks, SiteTaskWon, ::testing::Values(1, 5), [](const auto& info) { return "Task" + std::to_string(info.param); });

// The driller on the real rock: 9.9 s of contact, then the boom lifted off, finishes nothing;
// lowered again the full ten seconds count from the new contact. The dust grows to just past
// 25 while held on the rock, stays while held off it, and shrinks below 1 once let go.
TEST_F(SiteTasksDrill, TheDrillersTimerRestartsWhenContactBreaks) {
    PlayTask(1);
    auto pilot = MakeTaskPilot(1);
    GameObject* driller = Machine("Drillerexcavator");
    auto* drill = driller->GetComponent<DrillerWorking>();
    ASSERT_TRUE(RunUntil([&] { return drill->drilling(); }, 40, [&] { pilot->Drive(); }));
    auto* dust = Obj("DustStorm")->GetComponent<ParticleSystem>();
    ASSERT_EQ(Obj("DustStorm")->transform()->parent()->parent(), driller->transform()->Find("CraneUperPart/Boom/Dipper/DipperMount")) << "the driller's own dust";
    auto* panel = Obj("ExcavatorPanel")->GetComponent<ExcavatorWorkingToolsInput>();
    const auto boom = [&](float value) {
        tools::SetLever(ExcavatorWorkingToolsInput::kBoomLever, value);
        panel->CraneExtend();
    };
    panel->ReleaseRotateButton();
    StepSeconds(9.9 - 1.0 / 60);
    EXPECT_GT(dust->startSize, 25.0f);
    EXPECT_LT(dust->startSize, 25.2f);
    boom(1.0f);
    ASSERT_TRUE(RunUntil([&] { return !drill->drilling(); }, 2));
    panel->ReleaseRotateButton();
    StepSeconds(2);
    EXPECT_FALSE(drill->finished()) << "contact broken before the time";
    EXPECT_GT(dust->startSize, 25.0f) << "held off the rock: unchanged";
    boom(0.0f);
    ASSERT_TRUE(RunUntil([&] { return drill->drilling(); }, 3));
    panel->ReleaseRotateButton();
    StepSeconds(9.8);
    EXPECT_FALSE(drill->finished()) << "the full time again from the new contact";
    ASSERT_TRUE(RunUntil([&] { return drill->finished(); }, 0.5));
    EXPECT_FALSE(Shown("drillbtn"));
    EXPECT_TRUE(Obj("drillerparking")->transform()->GetChild(0)->gameObject()->activeSelf());
    drill->DrillButtonRelease();
    StepSeconds(2);
    EXPECT_LT(dust->startSize, 1.0f);
    EXPECT_GT(dust->startSize, 0.69f);
}

// E holds whichever tool button shows, through the button's own pointer handlers, and the
// pause panel lists it.
TEST_F(SiteTasksDrill, TheWorkKeyHoldsTheShownToolButton) {
    PlayTask(1);
    EXPECT_NE(Obj("Keys")->GetComponent<Text>()->text.find("E: hold to work the drill or saw"), std::string::npos);
    Animation* bit = Obj("DrillBit")->GetComponent<Animation>();
    Input::PushKey(Key::E, true);
    Step();
    EXPECT_FALSE(bit->isPlaying()) << "no button shown before the first park";
    Input::PushKey(Key::E, false);
    Step();
    Obj("drillbtn")->SetActive(true);
    Input::PushKey(Key::E, true);
    Step();
    EXPECT_TRUE(bit->isPlaying());
    Input::PushKey(Key::E, false);
    Step();
    EXPECT_FALSE(bit->isPlaying());
}

// What the story's first level does when "LevelNo" is 1 stays out of task 1: the tutorial's
// hints belong to the hidden loader and level 1's hidden triggers, and the combat judge is not
// in this scene. The site's ponds fail the task as they fail a level.
TEST_F(SiteTasksDrill, TaskOneHasNoStoryTutorialAndAPondFailsIt) {
    PlayTask(1);
    StepSeconds(5);
    EXPECT_FALSE(Machine("loader")->activeInHierarchy()) << "the tutorial's vehicle";
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("cointut").empty());
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("drumtut").empty());
    EXPECT_EQ(Time::timeScale, 1.0f) << "no hint slowed the game";
    GameObject* driller = ActiveVehicle();
    ASSERT_EQ(driller->name, "Drillerexcavator");
    const glm::vec3 pond = Obj("WaterEast")->transform()->position();
    driller->transform()->setPosition(pond + glm::vec3(-14, 0, 0));
    driller->transform()->setRotation(Transform::EulerToQuat({0, 90, 0}));
    Hud()->AccelerationStart();
    EXPECT_TRUE(RunUntil([&] { return Shown("FailPanel"); }, 20));
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 1) << "a failed task stays the current one";
}

// Task 1 from the keyboard alone: a script of key presses (no axis values, no HUD calls, no
// press shorter than 0.1 s) replayed through the real input path, as
// `groundbreak --task 1 --headless --input-script FILE` plays it.
std::filesystem::path keyboardScript() { return std::filesystem::path(GB_SOURCE_DIR) / "tests/input/task1-keyboard.txt"; }

TEST_F(SiteTasksDrill, TaskOneIsWonFromTheKeyboard) {
    auto script = LoadKeyPresses(keyboardScript());
    ASSERT_TRUE(script);
    world->onInput = Replaying(*script);
    Prefs::SetInt("UnLockedLevels", 1);
    PlayTask(1);
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, 300));
    EXPECT_EQ(Prefs::GetInt("UnLockedLevels"), 2) << "task 2 unlocked";
    std::cout << "[ task 1 ] won from the keyboard after " << Time::time << " s\n";
}

} // namespace
} // namespace gb::test
