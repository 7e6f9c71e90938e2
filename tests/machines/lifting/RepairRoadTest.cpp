/*
 * Feeds road patches to the roller's trigger handler and checks the count, the goal and the
 * success that follows. A contact removes the patch and raises the count at once, but the count is
 * compared with the level's goal in the frame update, so the tests call Step() between reaching a
 * goal and expecting the start. About two seconds after that start the panel appears, progress is
 * stored and the ad and reports go out.
 */
#include "state/SpineWorld.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "scripts/machines/lifting/RepairRoad.h"
#include "scripts/state/Gameconstant.h"

namespace gb::test {
namespace {

class RepairRoadTest : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        roller = Create("Roller");
        roller->tag = "Maincar";
        road = roller->AddComponent<RepairRoad>();
        panel = Panel("LevelComplete");
        sound = Create("Game play Sound");
        road->levelCompleteDialog = panel;
        road->sound_GP = sound;
    }

    // Makes a new patch per call, since a patch that has been rolled over is removed and does not
    // count again.
    Collider* Patch(const std::string& tag) {
        GameObject* g = Create(tag + "Patch");
        g->tag = tag;
        return g->AddComponent<BoxCollider>();
    }
    // Delivers n contacts without a frame between them, so the count may move by several before
    // the goal is next checked.
    void Roll(const std::string& tag, int n) {
        for (int i = 0; i < n; ++i) road->OnTriggerEnter(Patch(tag));
    }
    int Remaining(const std::string& tag) { return static_cast<int>(GameObject::FindGameObjectsWithTag(tag).size()); }

    GameObject* roller = nullptr;
    RepairRoad* road = nullptr;
    GameObject* panel = nullptr;
    GameObject* sound = nullptr;
};

TEST_F(RepairRoadTest, EachPatchIsRemovedAndCountedOnceWhateverTheLevel) {
    // Level 5 has no goal here, so patches are still removed and counted but the success must not
    // start.
    Gameconstant::selectedlevel = 5;
    Step();
    Collider* patch = Patch("repair");
    road->OnTriggerEnter(patch);
    road->OnTriggerEnter(patch);   // a second collider of the roller in the same step
    Roll("paint", 2);
    Collider* other = Patch("Stone");
    road->OnTriggerEnter(other);
    // One repair patch, though touched twice, plus two paint patches make 3; the stone adds
    // nothing.
    EXPECT_EQ(road->count, 3);
    // The removal takes effect by the end of a frame, so the search by tag comes after this step.
    Step();
    EXPECT_EQ(Remaining("repair") + Remaining("paint"), 0);
    EXPECT_TRUE(other->gameObject()->activeSelf());
    // Well past the two seconds a success needs, so a late start would be seen.
    StepSeconds(15);
    EXPECT_FALSE(road->started());
    EXPECT_FALSE(panel->activeSelf());
}

// The patch tag and the number of patches that complete one level.
struct Goal {
    int level;
    const char* tag;
    int goal;
};
// Lets GoogleTest name the level, the goal and the tag in a failure message.
void PrintTo(const Goal& g, std::ostream* os) { *os << "level " << g.level << ", " << g.goal << " \"" << g.tag << "\""; }

class RepairRoadGoalTest : public RepairRoadTest, public ::testing::WithParamInterface<Goal> {};

TEST_P(RepairRoadGoalTest, TheGoalStartsTheSuccessOnceInTheNextFrame) {
    const Goal g = GetParam();
    Gameconstant::selectedlevel = g.level;
    Step();
    // One patch short of the goal: 21 of 22 on level 2, 103 of 104 on level 8. A frame in this
    // state must not start anything.
    Roll(g.tag, g.goal - 1);
    Step();
    EXPECT_FALSE(road->started());
    Roll(g.tag, 1);
    // The contact that reaches the goal does not start the success by itself; the frame after it
    // does.
    EXPECT_FALSE(road->started());
    Step();
    EXPECT_TRUE(road->started());
    // Patches rolled after the goal are still counted, but the single ad call below shows that
    // they do not start a second success.
    Roll(g.tag, 3);
    Step();
    EXPECT_EQ(road->count, g.goal + 3);
    StepSeconds(3);
    EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 3"});
}

INSTANTIATE_TEST_SUITE_P(RollerLevels, RepairRoadGoalTest,
                         ::testing::Values(Goal{2, "repair", 22}, Goal{8, "paint", 104}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Two patches in one frame step the count over the goal: the level still completes.
TEST_F(RepairRoadTest, ACountThatStepsOverTheGoalStillCompletes) {
    Gameconstant::selectedlevel = 2;
    Step();
    Roll("repair", 21);
    Step();
    // The count goes from 21 to 23 between two checks and is never seen at 22, so comparing for
    // equality with the goal would miss it.
    Roll("repair", 2);
    Step();
    EXPECT_TRUE(road->started());
}

TEST_F(RepairRoadTest, TheSuccessSequenceShowsThePanelRecordsProgressAndReports) {
    Gameconstant::selectedlevel = 2;
    Prefs::SetInt("levelno", 2);
    Step();
    Roll("repair", 22);
    Step();
    // 1.9 seconds is before the two-second delay ends, and 0.2 more is after it.
    StepSeconds(1.9);
    EXPECT_FALSE(panel->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(sound->activeSelf());
    // The success also switches off the roller, the object that carries the script itself.
    EXPECT_FALSE(roller->activeSelf());
    EXPECT_EQ(Prefs::GetInt("levelno"), 3);
    EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 3"});
    EXPECT_EQ(analytics->texts, (std::vector<std::string>{"LogScreen:Gameplay Level 2 Complete Screen",
                                                          "Level Progression:Level 2 Successful:0"}));
}

// Calls MuteSound directly, without reaching a goal. One source sits on another object and one on
// the roller, to show that both kinds are silenced.
TEST_F(RepairRoadTest, MuteSoundSilencesTheSceneAndPlaysTheCompleteSound) {
    auto* music = Create("Music")->AddComponent<AudioSource>();
    auto* engine = roller->AddComponent<AudioSource>();
    auto* fanfare = Create("Fanfare")->AddComponent<AudioSource>();
    fanfare->clip = AudioClip::Get("level_complete");
    // Without this the clip could already be playing from the first frame, and isPlaying would
    // prove nothing about MuteSound.
    fanfare->playOnAwake = false;
    road->LevelCompleteSound = fanfare;
    Step();
    road->MuteSound();
    EXPECT_FALSE(music->enabled());
    EXPECT_FALSE(engine->enabled());
    EXPECT_TRUE(fanfare->enabled());
    EXPECT_TRUE(fanfare->isPlaying());
}

} // namespace
} // namespace gb::test
