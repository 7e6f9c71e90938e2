#include "state/SpineWorld.h"

#include "platform/anim/CameraFade.h"
#include "platform/io/Prefs.h"
#include "platform/physics/BoxCollider.h"
#include "scripts/menus/AdsManager.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelOutcome.h"
#include "scripts/state/lvl_fail.h"

#include <climits>

namespace gb::test {
namespace {

// Starts a sequence as its owner does.
class OutcomeHost : public Component {};

// What each owner's sequence must do, written out independently of kOutcomeOwners.
struct Expected {
    const char* owner;
    bool success;
    float panelAt;            // seconds after the start
    bool hidesVehicle;        // in level 5
    bool hidesVehicleIn7;     // in level 7
    bool vehicleGoneAtReport; // already hidden when the reports go out
    bool hidesProgressBar;
    bool recordsProgress;
};
// Lets the test framework print a failing parameter by its owner's name.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.owner; }

// The rows differ in small ways that are easy to lose when the forms are changed. The mixer's
// panel comes at 7 seconds instead of 2 and its vehicle stays; the fork lifter's vehicle goes
// after the reports, and its win records no progress.
constexpr Expected kExpected[] = {
    {"LevelComplete.complete", true, 2, true, false, true, true, true},
    {"LevelComplete.fail", false, 2, false, false, false, true, false},
    {"Submitted.complete", true, 2, true, true, true, true, true},
    {"Submitted.fail", false, 2, true, true, true, true, false},
    {"lvl_fail.fail", false, 2, false, false, false, false, false},
    {"ScoopWorking.Complete", true, 2, true, true, true, false, true},
    {"ForkLifter.Complete", true, 2, true, true, false, false, false},
    {"MixerTruckParking.complete", true, 7, false, false, false, false, true},
    {"RepairRoad.complete", true, 2, true, true, true, false, true},
};

const OutcomeForm& formOf(std::string_view owner) {
    for (const OutcomeOwner& o : kOutcomeOwners)
        if (o.name == owner) return o.form;
    // An unknown name fails the test, but a reference must still be returned, so the first form
    // stands in for it.
    ADD_FAILURE() << "no owner " << owner;
    return kOutcomeOwners[0].form;
}

class OutcomeFixture : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        panel = Panel("panel");
        sound = Create("sound");
        bg = Create("bg");
        car = Create("car");
        // The sequence finds the vehicle by this tag, not through the targets passed to it.
        car->tag = "Maincar";
        host = Create("host")->AddComponent<OutcomeHost>();
        // Notes at each report whether the vehicle is still visible; the end state alone could not
        // tell hiding before the reports from hiding after them.
        analytics->onEvent = [this](const std::string&) { vehicleAtReport.push_back(car->activeSelf()); };
        // Keeps the stored level as it was when the ad was called, to prove that progress had been
        // saved by then.
        ads->onCall = [this](const std::string&) { levelnoAtAd = Prefs::GetInt("levelno"); };
    }
    // The coroutine runs on the host, so its life is tied to that component. Without a once flag,
    // the run counts as no repeat.
    void Run(const OutcomeForm& form, bool* once = nullptr) {
        host->StartCoroutine(LevelOutcome::Run(form, {panel, sound, bg, once}));
    }

    GameObject *panel, *sound, *bg, *car;
    OutcomeHost* host = nullptr;
    std::vector<bool> vehicleAtReport;
    int levelnoAtAd = -1;
};

// The aliases after this class reuse the plain fixture under other suite names, so the fades and
// the progress rules are listed as groups of their own.
class LevelOutcomeOwners : public OutcomeFixture, public ::testing::WithParamInterface<Expected> {};
using LevelOutcomeTest = OutcomeFixture;
using LevelOutcomeFades = OutcomeFixture;
using LevelOutcomeProgress = OutcomeFixture;

TEST_P(LevelOutcomeOwners, OwnerFormHoldsExactlyItsDifferences) {
    const Expected& e = GetParam();
    Gameconstant::selectedlevel = 5;
    Prefs::SetInt("levelno", 3);
    Run(formOf(e.owner));
    // Checks 0.1 second on each side of the due time: with a panel at 2 seconds, nothing may have
    // happened at 1.9 and everything must be done at 2.1.
    StepSeconds(e.panelAt - 0.1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(analytics->texts.empty());
    StepSeconds(0.2);

    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(sound->activeSelf());
    EXPECT_EQ(car->activeSelf(), !e.hidesVehicle);
    EXPECT_EQ(bg->activeSelf(), !e.hidesProgressBar);
    // Level 5 is won with 3 stored, so a recording owner writes 6, the level after the one won.
    // The others leave 3.
    EXPECT_EQ(Prefs::GetInt("levelno"), e.recordsProgress ? 6 : 3);
    EXPECT_TRUE(AddCalled);
    EXPECT_EQ(ads->calls, std::vector<std::string>{e.success ? "interstitial 3" : "interstitial 4"});
    EXPECT_EQ(levelnoAtAd, Prefs::GetInt("levelno"));   // progress is recorded before the ad
    const std::vector<std::string> reports =
        e.success ? std::vector<std::string>{"LogScreen:Gameplay Level 5 Complete Screen",
                                             "Level Progression:Level 5 Successful:0"}
                  : std::vector<std::string>{"LogScreen:Gameplay Level 5 Failed Screen",
                                             "Level Progression:Level 5 Failed:0"};
    EXPECT_EQ(analytics->texts, reports);
    // Two reports go out, so two snapshots are expected. For the fork lifter both are true,
    // although its vehicle is hidden at the end.
    EXPECT_EQ(vehicleAtReport, std::vector<bool>(2, !e.vehicleGoneAtReport));
}

TEST_P(LevelOutcomeOwners, TowerCraneLevels) {
    const Expected& e = GetParam();
    // Level 7 separates owners that look alike in level 5: LevelComplete.complete leaves the
    // vehicle visible here, while Submitted.complete still hides it.
    Gameconstant::selectedlevel = 7;
    Run(formOf(e.owner));
    StepSeconds(e.panelAt + 0.1);
    EXPECT_EQ(car->activeSelf(), !e.hidesVehicleIn7);
    EXPECT_EQ(analytics->texts.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Owners, LevelOutcomeOwners, ::testing::ValuesIn(kExpected),
                         [](const auto& info) {
                             std::string n = info.param.owner;
                             // Test names may not contain a dot, so the owner's dot becomes an
                             // underscore.
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

TEST(LevelOutcomeTable, ListsEveryOwnerOnceAndOfFindsIt) {
    // Equal sizes, together with one match for each expected name, mean that the code's table has
    // no extra and no doubled owner.
    EXPECT_EQ(std::size(kOutcomeOwners), std::size(kExpected));
    for (const Expected& e : kExpected)
        EXPECT_EQ(std::count_if(std::begin(kOutcomeOwners), std::end(kOutcomeOwners),
                                [&](const OutcomeOwner& o) { return o.name == e.owner; }),
                  1)
            << e.owner;
    // These are checked while compiling, so Of must remain usable in constant expressions.
    static_assert(LevelOutcome::Of("MixerTruckParking.complete").fades == OutcomeFades::Mixer);
    static_assert(LevelOutcome::Of("ForkLifter.Complete").vehicle == VehicleHiding::Last);
}

TEST_F(LevelOutcomeFades, StandardDarkensPastFullThenClears) {
    Run(LevelOutcome::Of("LevelComplete.complete"));
    StepSeconds(1.0);
    EXPECT_TRUE(CameraFade::Added());
    // One second in, the fade is at 0.28, still far from full dark. By 7.1 seconds it has to be
    // clear again.
    EXPECT_NEAR(CameraFade::Amount(), 1.4f / 5.0f, 0.02f);
    StepSeconds(6.1);
    EXPECT_NEAR(CameraFade::Amount(), 0.0f, 0.01f);
}

TEST_F(LevelOutcomeFades, MixerJumpsDarkAndClearsInOneSecond) {
    Run(LevelOutcome::Of("MixerTruckParking.complete"));
    Step();
    // The first step already lies above full dark, so there is no gradual darkening to wait for.
    // About a second later the picture is clear, long before this owner's panel at 7 seconds.
    EXPECT_GT(CameraFade::Amount(), 1.0f);
    StepSeconds(1.1);
    EXPECT_NEAR(CameraFade::Amount(), 0.0f, 0.01f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(LevelOutcomeTest, ScoopReportsOnlyItsFirstRunButRecordsEachTime) {
    bool onceLevelThree = false;
    Gameconstant::selectedlevel = 3;
    Prefs::SetInt("levelno", 3);
    Run(LevelOutcome::Of("ScoopWorking.Complete"), &onceLevelThree);
    StepSeconds(2.1);
    EXPECT_TRUE(onceLevelThree);
    EXPECT_EQ(Prefs::GetInt("levelno"), 4);
    Gameconstant::selectedlevel = 4;
    // The flag is now true, so this run adds no ad and no reports: the counts stay at one and two.
    // Progress still rises, from 4 to 5.
    Run(LevelOutcome::Of("ScoopWorking.Complete"), &onceLevelThree);
    StepSeconds(2.1);
    EXPECT_EQ(Prefs::GetInt("levelno"), 5);
    EXPECT_EQ(ads->calls.size(), 1u);
    EXPECT_EQ(analytics->texts.size(), 2u);
}

TEST_F(LevelOutcomeTest, EmptyTargetsAndNoActiveVehicleSkipOnlyTheirSteps) {
    car->tag = "Untagged";
    // All targets are empty and no object carries the vehicle tag. The steps that need them are
    // passed over, while the ad and both reports still go out.
    host->StartCoroutine(LevelOutcome::Run(LevelOutcome::Of("Submitted.complete"), {}));
    StepSeconds(2.1);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(ads->calls.size(), 1u);
    EXPECT_EQ(analytics->texts.size(), 2u);
}

TEST_F(LevelOutcomeTest, OwnerDestroyedMidwayEndsTheSequence) {
    Run(LevelOutcome::Of("LevelComplete.fail"));
    Step();
    // The host is destroyed well before the panel is due at 2 seconds, and its coroutine ends with
    // it. Three more seconds must then bring neither panel nor ad.
    Destroy(host->gameObject());
    StepSeconds(3.0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(ads->calls.empty());
}

TEST_F(LevelOutcomeProgress, LevelnoRisesToTheLevelAfterTheOneWonAndNeverFalls) {
    struct Case { int selected; int stored; int after; };   // stored -1: missing
    // A number above ten opens every level and stays; one below 0 reads as 0 (no overflow) and
    // the win is recorded.
    for (Case c : {Case{3, 3, 4}, Case{3, 4, 4}, Case{2, 5, 5}, Case{1, -1, 2}, Case{9, 9, 10}, Case{10, 11, 11},
                   Case{4, INT_MIN, 5}, Case{4, -3, 5}, Case{4, 40, 40}, Case{10, INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(c.selected);
        Prefs::DeleteAll();
        // Here -1 is a marker and is not stored: after DeleteAll the key is missing, and winning
        // level 1 must still give 2.
        if (c.stored != -1) Prefs::SetInt("levelno", c.stored);
        Gameconstant::selectedlevel = c.selected;
        LevelOutcome::RecordProgress();
        EXPECT_EQ(Prefs::GetInt("levelno"), c.after);
    }
}

class LvlFailTest : public SpineWorld {};

// Two volumes share one fail panel, so the test can tell "once per volume" from "once per level".
TEST_F(LvlFailTest, TheActiveVehicleFailsTheLevelOnceHoweverOftenItEnters) {
    GameObject* failPanel = Panel("fail");
    auto* water = Create("water")->AddComponent<lvl_fail>();
    auto* lake = Create("lake")->AddComponent<lvl_fail>();
    water->dialog_fail = lake->dialog_fail = failPanel;
    GameObject* other = Create("crate");
    auto* otherBox = other->AddComponent<BoxCollider>();
    GameObject* car = Create("car");
    car->tag = "Maincar";
    auto* carBox = car->AddComponent<BoxCollider>();
    Gameconstant::selectedlevel = 5;
    Step();
    // An untagged object and a null collider must both be ignored. The wait goes past the 2
    // seconds after which a started sequence would have opened the panel.
    water->OnTriggerEnter(otherBox);
    water->OnTriggerEnter(nullptr);
    StepSeconds(2.1);
    EXPECT_FALSE(failPanel->activeSelf());
    water->OnTriggerEnter(carBox);
    Step();
    // The first sequence is still running when the car enters again. Later the car enters the
    // other volume, after the sequence has finished; neither entry may start a second one.
    water->OnTriggerEnter(carBox);
    StepSeconds(3);
    lake->OnTriggerEnter(carBox);
    StepSeconds(3);
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 4"});
    EXPECT_EQ(analytics->texts, (std::vector<std::string>{"LogScreen:Gameplay Level 5 Failed Screen",
                                                          "Level Progression:Level 5 Failed:0"}));
    // The lake volume still exists at this point, so removing the one that fired is enough for a
    // new volume to fail the level again.
    Destroy(water->gameObject());
    auto* next = Create("next run")->AddComponent<lvl_fail>();
    Step();
    next->OnTriggerEnter(carBox);
    StepSeconds(2.1);
    EXPECT_EQ(ads->calls.size(), 2u);   // a new scene run's volume starts afresh
}

} // namespace
} // namespace gb::test
