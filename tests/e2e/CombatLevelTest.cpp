// The combat level played on the real Combat scene: won by its pilot, lost on the life bar,
// bullets that leave nothing behind, and stone breaks that replay with their seed.
#include "anim/WarningLog.h"
#include "e2e/GameplayWorld.h"
#include "e2e/KeyPresses.h"

#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "scripts/autopilot/CombatPilot.h"
#include "scripts/driving/ArmyJeepFire.h"
#include "scripts/driving/CombatHud.h"
#include "scripts/machines/earth/stoneDestructor.h"
#include "scripts/state/Constants.h"
#include "scripts/state/GameCompleteScript.h"

#include <iostream>

namespace gb::test {
namespace {

class CombatLevel : public GameplayWorld {
protected:
    void PlayCombat() {
        const auto errors = SceneManager::LoadSceneNow("Combat");
        for (const auto& e : errors) ADD_FAILURE() << e.text();
        Step(2);
    }
    int Count(const char* tag) { return static_cast<int>(GameObject::FindGameObjectsWithTag(tag).size()); }
    int Bodies() {
        int n = 0;
        scene().ForEachObject([&](GameObject* g) { n += g->activeInHierarchy() && g->GetComponent<Rigidbody>() ? 1 : 0; });
        return n;
    }
};

TEST_F(CombatLevel, ThePilotShootsEveryEnemyCollectsEveryCoinAndWinsOnTheFourthPass) {
    Prefs::SetInt("LevelNo", 4);
    Prefs::SetInt("UnLockedLevels", 4);
    PlayCombat();
    ASSERT_EQ(Count("enemy1"), 4);
    ASSERT_EQ(Count("coin"), 8);
    auto pilot = MakeCombatPilot();
    ASSERT_NE(pilot, nullptr);
    const double start = Time::time;
    const bool won = RunUntil([&] { return Shown("CompletePanel") || Shown("FailPanel"); }, 240, [&] { pilot->Drive(); });
    ASSERT_TRUE(won) << Count("enemy1") << " enemies and " << Count("coin") << " coins left after " << Constants::laps << " laps";
    ASSERT_TRUE(Shown("CompletePanel"));
    const double took = Time::time - start;
    std::cout << "[ combat ] won after " << took << " s of simulated time\n";
    RecordProperty("simulated_seconds", std::to_string(took));
    EXPECT_EQ(Count("enemy1"), 0);
    EXPECT_EQ(Count("coin"), 0);
    EXPECT_EQ(Constants::laps, 3);
    EXPECT_FALSE(Constants::wrongwaycheck);
    // The older record advances, as any GameCompleteScript win does.
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 5);
    EXPECT_EQ(Prefs::GetInt("UnLockedLevels"), 5);
}

// Passes of the finish count either way, so the HUD names them passes, and facing the wrong
// way the objective line says what a pass does and does not do.
TEST_F(CombatLevel, TheHudCountsFinishPassesAndExplainsTheWrongWay) {
    PlayCombat();
    Text* counts = Obj("CombatCounts")->GetComponent<Text>();
    Text* objective = Obj("ObjectiveLine")->GetComponent<Text>();
    StepSeconds(0.1);
    EXPECT_EQ(counts->text.rfind("Finish passes 0 / 3", 0), 0u) << counts->text;
    EXPECT_EQ(objective->text, CombatHud::kObjective);
    StepSeconds(9.0);   // past the start's 8 s
    EXPECT_FALSE(Shown("ObjectiveLine"));
    // The jeep starts inside a wrong-way zone: turned round there, it faces the wrong way.
    Transform* jeep = ActiveVehicle()->transform();
    const glm::quat ahead = jeep->rotation();
    jeep->setRotation(ahead * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    StepSeconds(0.2);
    ASSERT_TRUE(Constants::wrongwaycheck);
    EXPECT_TRUE(Shown("ObjectiveLine"));
    EXPECT_EQ(objective->text, CombatHud::kWrongWay);
    jeep->setRotation(ahead);
    StepSeconds(0.2);
    EXPECT_FALSE(Shown("ObjectiveLine"));
}

// Each counted reset lasts 5.5 s: four presses further apart than that empty the bar and
// lose the level once; presses inside a reset count nothing more.
TEST_F(CombatLevel, FourResetsMoreThanFiveAndAHalfSecondsApartLoseTheLevel) {
    struct Case { double gap; int presses; bool lost; };
    for (const Case c : {Case{6.0, 4, true}, Case{2.0, 6, false}}) {
        SCOPED_TRACE(c.gap);
        PlayCombat();
        GameObject* reset = Obj("ResetButton");
        for (int i = 0; i < c.presses; ++i) {
            Tap(reset);
            StepSeconds(c.gap);
        }
        StepSeconds(1.0);
        EXPECT_EQ(Shown("FailPanel"), c.lost);
        const float life = Obj("PlayerLifeBar")->transform()->localScale().x;
        if (c.lost) EXPECT_EQ(life, 0.0f);
        else EXPECT_NEAR(life, 0.5f, 1e-5f);   // presses at 0 s and 6 s counted
        Time::timeScale = 1.0f;
    }
}

// F (or Left Ctrl, or the D-pad) presses the HUD's fire button: one bullet a press, however
// long it is held; the pause panel lists the keys.
TEST_F(CombatLevel, TheFireKeyFiresOneBulletAPress) {
    PlayCombat();
    GameObject* jeep = ActiveVehicle();
    jeep->transform()->setPosition({0, 0.15f, 0});
    jeep->transform()->setEulerAngles({0, 180, 0});
    Step(10);
    auto* gun = Obj("Gun")->GetComponent<ArmyJeepFire>();
    for (Key key : {Key::F, Key::LeftControl, Key::GamepadDpadUp}) {
        SCOPED_TRACE(KeyName(key));
        Input::PushKey(key, true);
        Step(5);
        GameObject* shot = gun->lastBullet();
        ASSERT_NE(shot, nullptr);
        Step(20);
        EXPECT_EQ(gun->lastBullet(), shot) << "held, it fires no more";
        Input::PushKey(key, false);
        StepSeconds(1.2);
    }
    EXPECT_NE(Obj("Keys")->GetComponent<Text>()->text.find("F / Left Ctrl: fire"), std::string::npos);
}

// Bullets that strike nothing are gone a second after they were fired.
TEST_F(CombatLevel, ALongFireLeavesNoBulletsBehind) {
    PlayCombat();
    const int bodies = Bodies();
    auto* gun = Obj("Gun")->GetComponent<ArmyJeepFire>();
    ASSERT_NE(gun, nullptr);
    // Aim down the infield, where nothing stands in the line of fire.
    GameObject* jeep = ActiveVehicle();
    jeep->transform()->setPosition({0, 0.15f, 0});
    jeep->transform()->setEulerAngles({0, 180, 0});
    Step(30);
    int most = 0;
    for (int i = 0; i < 40; ++i) {
        Tap(Obj("FireButton"));
        most = std::max(most, Count("bullet"));
    }
    EXPECT_GE(most, 10) << "bullets in flight at once";
    StepSeconds(1.5);
    EXPECT_EQ(Count("bullet"), 0);
    EXPECT_EQ(Bodies(), bodies);
}

// The pieces' lifetimes come from the one random source: the same seed, the same break.
TEST_F(CombatLevel, TheSameSeedBreaksAStoneIntoPiecesWithTheSameLifetimes) {
    auto breakRock = [&](std::uint64_t seed) {
        PlayCombat();
        Random::Seed(seed);
        Obj("Rock0")->GetComponent<stoneDestructor>()->SplitMesh();
        const double at = Time::time;
        std::vector<double> lifetimes;
        scene().ForEachObject([&](GameObject* g) {
            if (g->name.starts_with("Triangle ")) lifetimes.push_back(scene().pendingDestroyTime(g) - at);
        });
        Time::timeScale = 1.0f;
        return lifetimes;
    };
    const std::vector<double> first = breakRock(7);
    ASSERT_GT(first.size(), 100u);
    for (double t : first) {
        EXPECT_GE(t, 5.0);
        EXPECT_LE(t, 10.0);
    }
    EXPECT_EQ(breakRock(7), first);
    EXPECT_NE(breakRock(8), first);
}

// A combat win at the older record's last level takes "LevelNo" and "UnLockedLevels" to 11:
// the gameplay scene then starts without a banner and without a warning.
TEST_F(CombatLevel, AfterAWinAtTheLastRecordTheGameplayStartsQuietly) {
    Prefs::SetInt("LevelNo", 10);
    Prefs::SetInt("UnLockedLevels", 10);
    PlayCombat();
    Obj("GameCompleteScript")->GetComponent<GameCompleteScript>()->LevelComp();
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 11);
    EXPECT_EQ(Prefs::GetInt("UnLockedLevels"), 11);
    Time::timeScale = 1.0f;
    WarningLog warnings;
    Play(3);
    StepSeconds(1.0);
    EXPECT_EQ(warnings.count(), 0u) << warnings.lines().front();
}

// Won from the keyboard alone: a script of key presses (arrows, W, Space, F; none shorter
// than 0.1 s) replayed through the real input path, as --input-script plays it.
std::filesystem::path keyboardScript() { return std::filesystem::path(GB_SOURCE_DIR) / "tests/input/combat-keyboard.txt"; }

TEST_F(CombatLevel, AScriptOfKeyPressesWinsTheCombatLevel) {
    auto script = LoadKeyPresses(keyboardScript());
    ASSERT_TRUE(script);
    world->onInput = Replaying(*script);
    PlayCombat();
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, 240))
        << Count("enemy1") << " enemies and " << Count("coin") << " coins left";
    std::cout << "[ combat ] won from the keyboard after " << Time::time << " s\n";
}

} // namespace
} // namespace gb::test
