// The best run kept and raced: level 2 won from its keyboard script, then played again on the
// same data folder, where the ghost roller retraces the first run second by second.
#include "e2e/GameplayWorld.h"
#include "e2e/KeyPresses.h"

#include "platform/app/Platform.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "scripts/menus/LevelSelecScript.h"
#include "scripts/state/GhostRecorder.h"
#include "scripts/state/GhostRunner.h"
#include "scripts/state/GhostTrack.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/Timer.h"

#include <cmath>
#include <iostream>
#include <map>

namespace gb::test {
namespace {

// Plays level 2 from a key script, notes where the roller's mesh parts stand at whole seconds of
// the level clock, then plays it again and measures how far the ghost's parts are from those
// notes. RunBySeconds picks the sampling moments and PartsOf reads the positions in both runs, so
// samples pair up by second and by part index. The first win must come before the second Play,
// because it leaves the track the ghost drives from. The remaining tests write their own
// preferences or files and check the ghost setting, the record labels and the arguments of a
// replay.
const std::filesystem::path kScript = std::filesystem::path(GB_SOURCE_DIR) / "tests/input/level2-keyboard.txt";
constexpr float kTolerance = 0.05f;   // metres

using Positions = std::vector<glm::vec3>;

class GhostRun : public GameplayWorld {
protected:
    Timer* Clock() { return Obj("Game play Sound")->GetComponent<Timer>(); }

    // Runs until `done` (or `seconds`), calling `at(k)` on the first frame at or past each
    // whole second k of the level clock.
    bool RunBySeconds(const std::function<bool()>& done, double seconds, const std::function<void(int)>& at) {
        // Sampling begins at second 1; the start position at second 0 is not taken.
        int next = 1;
        return RunUntil(done, seconds, [&] {
            if (Clock()->playedSeconds() < static_cast<float>(next)) return;
            at(next);
            // Worked out from the clock instead of adding one: if a frame jumps from 2.9 to 5.1,
            // at(3) is called once and next becomes 6, so no late calls pile up for 4 and 5.
            next = static_cast<int>(std::floor(Clock()->playedSeconds())) + 1;
        });
    }

    static Positions PartsOf(const std::vector<GameObject*>& parts) {
        Positions out;
        for (GameObject* g : parts) out.push_back(g->transform()->position());
        return out;
    }
    // Gives one position per mesh renderer in the order the search returns them. The comparison
    // goes by index, so the ghost's part list must keep the same order and length.
    static Positions PartsOf(GameObject* machine) {
        std::vector<GameObject*> parts;
        for (MeshRenderer* r : machine->GetComponentsInChildren<MeshRenderer>(true)) parts.push_back(r->gameObject());
        return PartsOf(parts);
    }
};

TEST_F(GhostRun, TheSecondTryRacesTheGhostOfTheFirstWinPartByPart) {
    auto script = LoadKeyPresses(kScript);
    ASSERT_TRUE(script);
    // The callback holds a reference to the script, not a copy, so `script` has to stay alive
    // until onInput is replaced for the second try.
    world->onInput = Replaying(*script);
    Play(2);
    GameObject* roller = ActiveVehicle();
    ASSERT_NE(roller, nullptr);
    std::map<int, Positions> first;
    ASSERT_TRUE(RunBySeconds([&] { return Shown("CompletePanel"); }, 120, [&](int k) {
        // Seconds after the level has a result are dropped, so the comparison covers the driving
        // and not the wait for the complete panel.
        if (LevelEnding::Get() == LevelEnding::Result::None) first[k] = PartsOf(roller);
    }));
    // A floor on the sample count, so that a short or empty first run cannot make the comparison
    // below pass on next to nothing.
    ASSERT_GE(first.size(), 20u);
    ASSERT_TRUE(std::filesystem::exists(GhostTrack::FileFor("level2")));
    ASSERT_TRUE(std::filesystem::exists(GhostRecorder::RunFile("level2")));
    EXPECT_EQ(Prefs::GetInt("stars.level2"), 3) << "the script wins within the three-star time";

    // The second try: the player closes the objective and waits; the ghost drives the first run.
    world->onInput = [] { RunInputPass(); };
    Play(2);
    Input::PushKey(Key::Return, true);
    Step(6);
    Input::PushKey(Key::Return, false);
    auto* ghost = Obj("BestRun")->GetComponent<GhostRunner>();
    ASSERT_TRUE(ghost->playing());
    const glm::vec3 waiting = ActiveVehicle()->transform()->position();
    float worst = 0.0f;
    int compared = 0;
    RunBySeconds([&] { return compared == static_cast<int>(first.size()); }, 120, [&](int k) {
        const auto want = first.find(k);
        if (want == first.end()) return;
        const Positions got = PartsOf(ghost->parts());
        // A failed ASSERT leaves just this lambda, before the count goes up, so the run continues
        // and the total checked below falls short as well.
        ASSERT_EQ(got.size(), want->second.size()) << "second " << k;
        for (size_t i = 0; i < got.size(); ++i) worst = std::max(worst, glm::length(got[i] - want->second[i]));
        ++compared;
    });
    // The result of RunBySeconds is not looked at, so this is where a second try that ran out of
    // time shows up.
    EXPECT_EQ(compared, static_cast<int>(first.size()));
    EXPECT_LT(worst, kTolerance);
    std::cout << "[ ghost ] " << compared << " seconds compared, worst part " << worst * 100.0f << " cm off\n";

    for (GameObject* part : ghost->parts()) {
        EXPECT_EQ(part->GetComponent<Collider>(), nullptr);
        EXPECT_EQ(part->layer(), Layers::kTransparentFX);
        EXPECT_LT(part->GetComponent<MeshRenderer>()->materials.front().color.a, 1.0f);
    }
    EXPECT_LT(glm::length(ActiveVehicle()->transform()->position() - waiting), 0.5f)
        << "the ghost drove through the waiting roller without moving it";
}

TEST_F(GhostRun, TheGhostSettingOffShowsNoGhost) {
    GhostTrack track;
    // A track is saved first, so a missing file is not the reason the ghost stays away.
    track.add("RoadRoller", 0.0f, {{}});
    std::string error;
    ASSERT_TRUE(GhostTrack::Save(track, GhostTrack::FileFor("level2"), error)) << error;
    Prefs::SetInt("ghosts", 0);
    Play(2);
    Step(5);
    EXPECT_FALSE(Obj("BestRun")->GetComponent<GhostRunner>()->playing());
}

TEST_F(GhostRun, TheLevelSelectionAndTaskTilesShowStarsAndBestTimes) {
    Prefs::SetInt("levelno", 3);
    Prefs::SetInt("stars.level2", 2);
    Prefs::SetInt("bestTime.level2", 58);
    Prefs::SetInt("stars.task3", 3);
    Prefs::SetInt("bestTime.task3", 47);
    PlayScene("levelSelection");
    auto textOf = [&](int level) {
        const std::string n = std::to_string(level);
        return Obj("Slot" + n)->transform()->Find("Level" + n + "/Record")->gameObject()->GetComponent<Text>()->text;
    };
    // Two stars and 58 seconds become two filled stars, a hollow one and 00:58. Level 1 has no
    // stored record, so its label is empty.
    EXPECT_EQ(textOf(2), "\u2605\u2605\u2606 00:58");
    EXPECT_EQ(textOf(1), "");
    PlayScene("LevelTemplate");
    std::vector<std::string> tiles;
    scene().ForEachObject([&](GameObject* g) {
        if (g->name == "Record") tiles.push_back(g->GetComponent<Text>()->text);
    });
    ASSERT_EQ(tiles.size(), 5u);
    // Tiles are collected in the order the scene visits them, counted from zero: index 2 is task
    // 3.
    EXPECT_EQ(tiles[2], "\u2605\u2605\u2605 00:47");
    EXPECT_EQ(tiles[0], "");
}

TEST_F(GhostRun, WatchBestRunReplaysTheKeptRunInARunOfItsOwn) {
    std::vector<std::vector<std::string>> started;
    // Stands in for starting a second process: it keeps the arguments and reports success.
    Platform::SetSelfRunner([&](const std::vector<std::string>& args) {
        started.push_back(args);
        return true;
    });
    std::string error;
    ASSERT_TRUE(Assets::WriteAtomic(GhostRecorder::RunFile("level2"), "frame 0.0166\n", error)) << error;
    Prefs::SetInt("levelno", 3);
    PlayScene("levelSelection");
    auto* selection = Obj("LevelSelection")->GetComponent<LevelSelecScript>();
    selection->hookLevelSelected(2);
    selection->WatchBestRun();
    ASSERT_EQ(started.size(), 1u);
    const std::vector<std::string> want{"--level", "2", "--replay", GhostRecorder::RunFile("level2").string(),
                                        "--data-dir", Assets::DataDir().string()};
    EXPECT_EQ(started[0], want);
    EXPECT_FALSE(Shown("LockedMessage"));

    // Level 3 has no run file, so the runner must not be called again and the message explains
    // why.
    selection->hookLevelSelected(3);
    selection->WatchBestRun();
    EXPECT_EQ(started.size(), 1u);
    EXPECT_TRUE(Shown("LockedMessage"));
    EXPECT_EQ(Obj("LockedMessage")->GetComponent<Text>()->text, "No best run of level 3 yet: win it first.");
    // The runner refers to the local `started`, so it is taken out before that vector goes away.
    Platform::SetSelfRunner({});
}

} // namespace
} // namespace gb::test
