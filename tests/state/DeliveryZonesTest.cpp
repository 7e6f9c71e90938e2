/*
 * Plays deliveries by passing tagged colliders straight to OnTriggerEnter, or by pressing
 * submit(), and then steps the world's time so that the delayed sequences can run. The base
 * fixture makes the loads and the fill bars, and the derived ones wire a zone, the submit button
 * or the staged steps to panels whose active state is then checked. The delivery tallies are
 * static members of LevelComplete, so the submit tests can write them without having a zone. An
 * ending is judged by the panel shown, the car's state and the recorded ad calls. The selected
 * level is set before the loads or the press that depend on it.
 */
#include "state/SpineWorld.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "scripts/driving/LookAt.h"
#include "scripts/machines/lifting/hookAttach.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelComplete.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/Submitted.h"
#include "scripts/state/VehicleManager.h"
#include "scripts/state/levelManage.h"
#include "scripts/state/levelSteps.h"

namespace gb::test {
namespace {

// Loads and bars shared by the three classes' fixtures.
class DeliveryWorld : public SpineWorld {
protected:
    // Makes a new object on each call, so n calls stand for n separate loads. A test of one load
    // entering twice has to keep the returned collider and pass it again.
    Collider* Load(const std::string& tag) {
        GameObject* g = Create(tag);
        g->tag = tag;
        return g->AddComponent<BoxCollider>();
    }
    // Starts the bar at zero explicitly, so that any fill seen later comes from the loads of the
    // test.
    Image* Bar() {
        auto* bar = Create("bar")->AddComponent<Image>();
        bar->setFillAmount(0.0f);
        return bar;
    }
    // Returns the whole call list without filtering. Comparing it with a one-entry list therefore
    // also rules out any other recorded ad call.
    std::vector<std::string> Interstitials() const { return ads->calls; }
};

// A zone wired to its submit button, background, win panel and bar. The car is not handed to the
// zone, only tagged, yet the tests expect a win to hide it.
class LevelCompleteTest : public DeliveryWorld {
protected:
    void SetUp() override {
        DeliveryWorld::SetUp();
        car = Create("car");
        car->tag = "Maincar";
        zone = Create("zone")->AddComponent<LevelComplete>();
        zone->sbmt_btn = submitButton = Panel("submit");
        zone->image_bg = bg = Panel("bg");
        zone->dialog_cmplt = complete = Panel("complete");
        zone->img = bar = Bar();
        // Gets the zone's start-up over before any load enters. A zone starting afresh clears the
        // static tallies, which would wipe counts already made.
        Step();
    }
    // Sends n different loads, so it never exercises re-entry of the same one.
    void Enter(const std::string& tag, int n = 1) {
        for (int i = 0; i < n; ++i) zone->OnTriggerEnter(Load(tag));
    }

    GameObject *car, *submitButton, *bg, *complete;
    LevelComplete* zone = nullptr;
    Image* bar = nullptr;
};

// One row of the counting test. The tally points at a static counter, so a single test body can
// read whichever material the row names, and fillsBar is the number of loads that brings the bar
// to 1.
struct Material {
    const char* tag;
    int* tally;
    int fillsBar;
};
// GoogleTest finds this overload by argument lookup and prints the tag in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const Material& m, std::ostream* os) { *os << "\"" << m.tag << "\""; }

class LevelCompleteMaterials : public LevelCompleteTest, public ::testing::WithParamInterface<Material> {};

// Stops one load short of the threshold and then goes one past it. For Stone that is 19 loads,
// which leave the bar at 19/20, and then 21, where the tally keeps rising but the bar must stay at
// exactly 1.
TEST_P(LevelCompleteMaterials, EachLoadCountsAndTheBarFillsExactlyAtTheThreshold) {
    const Material m = GetParam();
    Enter(m.tag, m.fillsBar - 1);
    EXPECT_EQ(*m.tally, m.fillsBar - 1);
    EXPECT_TRUE(submitButton->activeSelf());
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_LT(bar->fillAmount(), 1.0f);
    Enter(m.tag, 2);
    EXPECT_EQ(*m.tally, m.fillsBar + 1);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    // Longer than the 2.1 s in which a cement win shows its panel, so a win sequence started by
    // counting would be visible by now.
    StepSeconds(3);
    EXPECT_FALSE(complete->activeSelf());   // counting alone wins nothing
}

// The tag doubles as the test name suffix, so each tag must be unique and made of characters
// GoogleTest accepts in a name. The tags are matched as spelled here, with their mixed capitals.
INSTANTIATE_TEST_SUITE_P(Tags, LevelCompleteMaterials,
                         ::testing::Values(Material{"Stone", &LevelComplete::stone, 20},
                                           Material{"Wood", &LevelComplete::wood, 10},
                                           Material{"sand", &LevelComplete::sand, 2},
                                           Material{"Rock", &LevelComplete::rock, 2},
                                           Material{"Brick", &LevelComplete::brick, 15},
                                           Material{"pipe", &LevelComplete::pipe, 8}),
                         [](const auto& info) { return std::string(info.param.tag); });

// The first entry renames the wood's tag, so its second entry no longer matches. The stone keeps
// its tag and counts both times.
TEST_F(LevelCompleteTest, WoodCountsOnceButOtherLoadsCountAgainOnReentry) {
    Collider* wood = Load("Wood");
    Collider* stone = Load("Stone");
    for (int i = 0; i < 2; ++i) {
        zone->OnTriggerEnter(wood);
        zone->OnTriggerEnter(stone);
    }
    EXPECT_EQ(wood->gameObject()->tag, "BackwardsWood");
    EXPECT_EQ(LevelComplete::wood, 1);
    EXPECT_EQ(LevelComplete::stone, 2);
    // An unknown tag and a null collider must both be ignored without adding to the bar.
    Enter("Untagged");
    zone->OnTriggerEnter(nullptr);
    // One wood adds 1/10 and two stones add 1/20 each, 0.2 in all. The tolerance allows for
    // rounding in the repeated float additions.
    EXPECT_NEAR(bar->fillAmount(), 0.2f, 1e-6f);
}

// The two cement loads share one win, while each of the two blocks loads starts a sequence of its
// own.
TEST_F(LevelCompleteTest, CementWinsOnceAndEveryBlocksLoadStartsASuccess) {
    Gameconstant::selectedlevel = 5;
    Enter("cement", 2);
    StepSeconds(2.1);
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_FALSE(car->activeSelf());
    EXPECT_FALSE(bg->activeSelf());
    // Winning level 5 stores the number of the level after it.
    EXPECT_EQ(Prefs::GetInt("levelno"), 6);
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"interstitial 3"});
    Enter("blocks", 2);
    StepSeconds(2.1);
    // One call from the cement and two from the blocks.
    EXPECT_EQ(Interstitials().size(), 3u);
}

// The first zone is destroyed while its cement sequence is still waiting, and the second zone then
// gets cement of its own. The single ad call proves both halves: a cement flag left set would give
// none, and a surviving first sequence would give two.
TEST_F(LevelCompleteTest, AZoneStartingAfreshClearsTheTalliesAndTheCementFlag) {
    Enter("cement");
    Enter("Brick", 3);
    Destroy(zone->gameObject());
    auto* second = Create("zone2")->AddComponent<LevelComplete>();
    Step();
    EXPECT_EQ(LevelComplete::brick, 0);
    second->OnTriggerEnter(Load("cement"));
    StepSeconds(2.1);
    EXPECT_EQ(Interstitials().size(), 1u);   // the first zone's sequence died with it
}

// Crane placements: the three markers, the hanging load and the placed ones of a level.
class CranePlacementTest : public LevelCompleteTest {
protected:
    // Adds the crane objects after the base set-up has already stepped the zone once. Which of the
    // zone's fields they go into depends on the level, so that is left to Wire().
    void SetUp() override {
        LevelCompleteTest::SetUp();
        for (const char* n : {"p1", "p2", "p3"}) {
            GameObject* marker = Create(n);
            marker->AddComponent<MeshRenderer>();
            // A child with its own renderer, so the test can tell whether hiding a marker reaches
            // its children as well.
            Create(std::string(n) + "spot", marker->transform())->AddComponent<MeshRenderer>();
            markers.push_back(marker);
        }
        hanging = Create("hanging");
        placed = {Panel("placed1"), Panel("placed2")};
        ending = Panel("ending");
        // Eight sites, so that the range 3 to 5, which is treated differently, has neighbours on
        // both sides.
        for (int i = 0; i < 8; ++i) {
            GameObject* g = Create("site" + std::to_string(i));
            g->AddComponent<MeshRenderer>();
            zone->hideLevelNine.emplace_back(g);
        }
        // This flag is static and outlives a test, so it is set again for each one.
        hookAttach::once = true;
    }
    // Connects the same markers, loads and ending to the fields of one crane level. Any level
    // other than 4 or 7 gets the level nine fields.
    void Wire(int level) {
        Gameconstant::selectedlevel = level;
        // std::tie makes a tuple of references, so although the bindings are declared with plain
        // auto, assigning to m1, m2 and m3 writes into the zone's own fields.
        auto [m1, m2, m3] = level == 4   ? std::tie(zone->levelFourParkingOne, zone->levelFourParkingTwo, zone->levelFourParkingThree)
                             : level == 7 ? std::tie(zone->levelSevenParkingOne, zone->levelSevenParkingTwo, zone->levelSevenParkingThree)
                                          : std::tie(zone->levelNineParkingOne, zone->levelNineParkingTwo, zone->levelNineParkingThree);
        m1 = markers[0];
        m2 = markers[1];
        m3 = markers[2];
        (level == 4 ? zone->cranePillar : level == 7 ? zone->craneCounter : zone->craneRoof) = hanging;
        (level == 4 ? zone->placedPillarOne : level == 7 ? zone->placedCounterOne : zone->placedRoofOne) = placed[0];
        (level == 4 ? zone->placedPillarTwo : level == 7 ? zone->placedCounterTwo : zone->placedRoofTwo) = placed[1];
        (level == 4 ? zone->levelFourEnding : level == 7 ? zone->levelSevenEnding : zone->levelNineEnding) = ending;
    }
    // Acts out the nth placement. The count selects the marker and the placed load, so n = 2
    // concerns markers[1] and placed[1]. The flag and the hanging load must be restored each time
    // because the previous placement cleared and hid them.
    void Place(int n) {
        hookAttach::count = n;
        hookAttach::once = true;
        hanging->SetActive(true);
        Enter("racks");
    }
    // Inactive objects must be included in the search, because this is also asked of sites that
    // have been deactivated while their renderer is still enabled.
    static bool Drawn(GameObject* g) { return g->GetComponentInChildren<MeshRenderer>(true)->enabled(); }

    std::vector<GameObject*> markers;
    GameObject *hanging, *ending;
    std::vector<GameObject*> placed;
};

class CranePlacementLevels : public CranePlacementTest, public ::testing::WithParamInterface<int> {};

// Placements one and two hide their marker and clear the hook flag. The third keeps its marker
// active but undrawn, leaves the flag set and starts the ending.
TEST_P(CranePlacementLevels, TwoPlacementsFreeTheHookAndTheThirdPlaysTheEndingThenWins) {
    const int level = GetParam();
    Wire(level);
    for (int n : {1, 2}) {
        Place(n);
        EXPECT_FALSE(markers[n - 1]->activeSelf());
        EXPECT_FALSE(hanging->activeSelf());
        EXPECT_TRUE(placed[n - 1]->activeSelf());
        EXPECT_FALSE(hookAttach::once);
    }
    Place(3);
    EXPECT_FALSE(hanging->activeSelf());
    EXPECT_TRUE(markers[2]->activeSelf());
    EXPECT_FALSE(Drawn(markers[2]));
    EXPECT_FALSE(markers[2]->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(hookAttach::once);
    Step();
    EXPECT_TRUE(ending->activeSelf());
    // Level 4 leaves the sites alone. In levels 7 and 9, site 4 stays active with its renderer
    // off, while site 0 is deactivated with its renderer still on.
    const bool siteCleared = level != 4;
    for (int i = 0; i < 8; ++i) {
        GameObject* site = zone->hideLevelNine[i].get();
        const bool undrawn = i >= 3 && i <= 5;
        EXPECT_EQ(site->activeSelf(), !siteCleared || undrawn) << i;
        EXPECT_EQ(Drawn(site), !(siteCleared && undrawn)) << i;
    }
    // Together with the next wait this brackets the win: not yet shown at about 7.9 s after the
    // third placement, shown by about 8.1 s.
    StepSeconds(7.9);
    EXPECT_FALSE(complete->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(complete->activeSelf());
    // Winning hides the car in level 4 but leaves it active in the other two crane levels.
    EXPECT_EQ(car->activeSelf(), level == 7 || level == 9);
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"interstitial 3"});
}

INSTANTIATE_TEST_SUITE_P(Levels, CranePlacementLevels, ::testing::Values(4, 7, 9),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The arrow is never assigned to the zone. It hangs below ArrowParent under the tagged car, and
// the first placement must still turn it towards the next pillar.
TEST_F(CranePlacementTest, LevelFourAimsTheArrowAtTheNextPillar) {
    Wire(4);
    GameObject* arrows = Create("ArrowParent", car->transform());
    auto* arrow = Create("arrow", arrows->transform())->AddComponent<LookAt>();
    zone->pickThisPillar = Panel("next pillar");
    Place(1);
    EXPECT_TRUE(zone->pickThisPillar->activeSelf());
    EXPECT_EQ(arrow->target.get(), zone->pickThisPillar.get());
}

// Covers two separate reasons to ignore racks: a count of 0 in a crane level, and a count of 3 in
// level 5, although the crane fields are wired. The 9 s wait outlasts the roughly 8 s an ending
// takes.
TEST_F(CranePlacementTest, RacksOutsideTheCraneLevelsAndBeforeAPickUpChangeNothing) {
    Wire(4);
    Place(0);
    Gameconstant::selectedlevel = 5;
    Place(3);
    StepSeconds(9);
    EXPECT_TRUE(hookAttach::once);
    for (GameObject* m : markers) EXPECT_TRUE(m->activeSelf() && Drawn(m));
    EXPECT_FALSE(ending->activeSelf());
    EXPECT_TRUE(Interstitials().empty());
}

// Holds only the submit button's side. With no LevelComplete zone in the world, no zone start-up
// clears the tallies a test writes.
class SubmittedTest : public DeliveryWorld {
protected:
    void SetUp() override {
        DeliveryWorld::SetUp();
        car = Create("car");
        car->tag = "Maincar";
        submit = Create("submit")->AddComponent<Submitted>();
        submit->dialog_cmplt = complete = Panel("complete");
        submit->dialog_fail = failed = Panel("fail");
        // Unlike the two dialogs this one starts active, so a verdict can be seen to hide it.
        submit->image_bg = bg = Create("bg");
    }
    GameObject *car, *complete, *failed, *bg;
    Submitted* submit = nullptr;
};

// Nothing means that the press is not taken as a verdict and the level goes on.
enum class Outcome { Nothing, Won, Lost };

// What had been delivered when submit was pressed, and the verdict expected. The level is part of
// the row because the sand rule depends on it.
struct Tallies {
    const char* name;
    int level, wood, sand, rock, brick, pipe;
    Outcome outcome;
};
void PrintTo(const Tallies& t, std::ostream* os) { *os << t.name; }

class SubmittedVerdicts : public SubmittedTest, public ::testing::WithParamInterface<Tallies> {};

// Presses twice in a row, so a second verdict or a second sequence would show up as an extra ad
// call.
TEST_P(SubmittedVerdicts, OnePressEndsTheLevelOnceWithOneVerdict) {
    const Tallies t = GetParam();
    Gameconstant::selectedlevel = t.level;
    LevelComplete::wood = t.wood;
    LevelComplete::sand = t.sand;
    LevelComplete::rock = t.rock;
    LevelComplete::brick = t.brick;
    LevelComplete::pipe = t.pipe;
    submit->submit();
    submit->submit();
    StepSeconds(2.1);
    EXPECT_EQ(complete->activeSelf(), t.outcome == Outcome::Won);
    EXPECT_EQ(failed->activeSelf(), t.outcome == Outcome::Lost);
    EXPECT_EQ(car->activeSelf(), t.outcome == Outcome::Nothing);
    EXPECT_EQ(bg->activeSelf(), t.outcome == Outcome::Nothing);
    // The placement number tells the endings apart: 3 goes with a win and 4 with a loss.
    const std::vector<std::string> none, won{"interstitial 3"}, lost{"interstitial 4"};
    EXPECT_EQ(Interstitials(), t.outcome == Outcome::Won ? won : t.outcome == Outcome::Lost ? lost : none);
    // Progress is stored only on a win. An unwritten value has to read as zero or less for the
    // other outcomes to pass.
    EXPECT_EQ(Prefs::GetInt("levelno") > 0, t.outcome == Outcome::Won);
    EXPECT_EQ(LevelEnding::Reason().empty(), t.outcome != Outcome::Lost) << "a short delivery says what was short";
}

// The rows sit on both sides of the limits: 10 wood, 15 bricks, 8 pipes, and sand at 2 in level 3
// but 3 in level 9. One full material is enough, so 15 bricks win even with a single rock beside
// them, and two full materials still start one sequence.
INSTANTIATE_TEST_SUITE_P(
    Tallies, SubmittedVerdicts,
    ::testing::Values(Tallies{"Nothing", 1, 0, 0, 0, 0, 0, Outcome::Nothing},
                      Tallies{"TenWoods", 1, 10, 0, 0, 0, 0, Outcome::Won},
                      Tallies{"NineWoods", 1, 9, 0, 0, 0, 0, Outcome::Lost},
                      Tallies{"OneWood", 1, 1, 0, 0, 0, 0, Outcome::Lost},
                      Tallies{"SandCountsOnlyInThreeAndNine", 5, 0, 1, 0, 0, 0, Outcome::Nothing},
                      Tallies{"TwoSandInThree", 3, 0, 2, 0, 0, 0, Outcome::Won},
                      Tallies{"OneSandInThree", 3, 0, 1, 0, 0, 0, Outcome::Lost},
                      Tallies{"TwoSandInNine", 9, 0, 2, 0, 0, 0, Outcome::Lost},
                      Tallies{"ThreeSandInNine", 9, 0, 3, 0, 0, 0, Outcome::Won},
                      Tallies{"TwoRocks", 6, 0, 0, 2, 0, 0, Outcome::Won},
                      Tallies{"FifteenBricks", 5, 0, 0, 0, 15, 0, Outcome::Won},
                      Tallies{"FourteenBricks", 5, 0, 0, 0, 14, 0, Outcome::Lost},
                      Tallies{"EightPipes", 6, 0, 0, 0, 0, 8, Outcome::Won},
                      Tallies{"SevenPipes", 6, 0, 0, 0, 0, 7, Outcome::Lost},
                      Tallies{"OneRockAndFifteenBricksWin", 5, 0, 0, 1, 15, 0, Outcome::Won},
                      Tallies{"TwoMaterialsWonStartOneSequence", 5, 10, 0, 0, 15, 0, Outcome::Won}),
    [](const auto& info) { return std::string(info.param.name); });

// Relies on all the tallies being zero at the start. The empty press must leave the verdict open
// so that the later one, with 15 bricks, can still win.
TEST_F(SubmittedTest, APressWithNothingDeliveredLeavesTheButtonLive) {
    Gameconstant::selectedlevel = 5;
    submit->submit();
    EXPECT_FALSE(submit->decided());
    LevelComplete::brick = 15;
    submit->submit();
    StepSeconds(2.1);
    EXPECT_TRUE(complete->activeSelf());
}

// The first press settles the verdict at 5 bricks, so raising the tally to 15 afterwards must
// change neither the panel nor the stated reason.
TEST_F(SubmittedTest, AShortPressLosesAndALaterFullOneCannotAlsoWin) {
    Gameconstant::selectedlevel = 5;
    LevelComplete::brick = 5;
    submit->submit();
    LevelComplete::brick = 15;
    submit->submit();
    StepSeconds(2.1);
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_FALSE(complete->activeSelf());
    EXPECT_EQ(Interstitials(), std::vector<std::string>{"interstitial 4"});
    EXPECT_EQ(LevelEnding::Reason(), "Only 5 of the 15 bricks were delivered");
}

// The staged steps with a loader and an excavator, their panels and the vehicle owner.
class LevelStepsTest : public DeliveryWorld {
protected:
    void SetUp() override {
        DeliveryWorld::SetUp();
        auto* lm = Create("levels")->AddComponent<levelManage>();
        // Here levelManage only supplies the loader and the scooper to the steps. It is disabled
        // before the first step of the world.
        lm->setEnabled(false);
        lm->loader = loader = Create("loader");
        lm->scooper = scooper = Create("Scoopexcavator");
        // The Maincar tag marks the vehicle in use. Handing a stage over moves it from the loader
        // to the dumper.
        loader->tag = "Maincar";
        auto* vehicles = Create("Vehicles")->AddComponent<VehicleManager>();
        dumper = Create("Dumper", vehicles->transform());
        steps = Create("steps")->AddComponent<levelSteps>();
        steps->vehicle = vehicles;
        steps->levelmanage = lm;
        steps->loader_cntrl = loaderPanel = Create("loader panel");
        steps->scoop_cntrl = scoopPanel = Create("scoop panel");
        steps->colider = colider = Panel("colider");
        steps->img = bar = Bar();
        steps->image_bg = bg = Panel("bg");
        steps->dumper_arrow = arrow = Panel("dumper arrow");
        steps->objctv1 = objective = Panel("objective");
        // A known starting text, so a test can tell whether the objective was rewritten.
        steps->objctv2 = Label("objective text", "old");
        Step();
    }
    void Enter(const std::string& tag, int n = 1) {
        for (int i = 0; i < n; ++i) steps->OnTriggerEnter(Load(tag));
    }
    std::string Objective() { return TextOf(steps->objctv2.get()); }

    GameObject *loader, *scooper, *dumper, *loaderPanel, *scoopPanel, *colider, *bg, *arrow, *objective;
    levelSteps* steps = nullptr;
    Image* bar = nullptr;
};

// Nineteen stones show the background and nothing more, and the twentieth starts the handover. One
// extra stone then arrives 1.5 s into it, when the bar is still full, and must not start a second
// run.
TEST_F(LevelStepsTest, TwentyStonesHandTheLoaderStageToTheDumperOnce) {
    Gameconstant::selectedlevel = 1;
    Enter("Stone", 19);
    EXPECT_TRUE(bg->activeSelf());
    StepSeconds(1);
    EXPECT_FALSE(objective->activeSelf());
    Enter("Stone");
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    Step();
    EXPECT_TRUE(objective->activeSelf());
    EXPECT_EQ(Objective(), levelSteps::kStoneObjective);
    StepSeconds(1.5);
    Enter("Stone");   // inside the 2 s before the panel hides: the bar is still full
    StepSeconds(0.6);
    EXPECT_FALSE(loader->activeSelf());
    // The old vehicle has to lose the tag as the dumper gains it, or a lookup by tag could find
    // either one.
    EXPECT_EQ(loader->tag, "Untagged");
    EXPECT_FALSE(loaderPanel->activeSelf());
    EXPECT_EQ(dumper->tag, "Maincar");
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(bg->activeSelf());
    StepSeconds(3.0);
    EXPECT_FALSE(objective->activeSelf());   // a second objective run would still show it
    // The waits since the twentieth stone now add up to 1.5 + 0.6 + 3.0 + 2.75 = 7.85 s plus a
    // frame. The next 0.2 s carries the time past 8 s, when the trigger object appears.
    StepSeconds(2.75);
    EXPECT_FALSE(colider->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(colider->activeSelf());
    colider->SetActive(false);
    // A delay started by the extra stone at 1.5 s would end at 9.5 s. This wait runs to about 10
    // s, so it would be caught.
    StepSeconds(2);
    EXPECT_FALSE(colider->activeSelf());     // and a second delay would show it again
    Enter("Stone", 20);
    EXPECT_EQ(bar->fillAmount(), 0.0f);      // the stage is over
}

// Twenty-five stones would be enough to finish the stage if they counted, and 9 s would be enough
// for its trigger to appear.
TEST_F(LevelStepsTest, StonesCountOnlyWhileTheLoaderPanelShows) {
    Gameconstant::selectedlevel = 1;
    loaderPanel->SetActive(false);
    Enter("Stone", 25);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(bg->activeSelf());
    StepSeconds(9);
    EXPECT_FALSE(colider->activeSelf());
}

// The number of sand loads that completes the excavator stage in the given level: two in level 3,
// three in level 9.
struct SandStage {
    int level;
    int loads;
};
void PrintTo(const SandStage& s, std::ostream* os) { *os << "level " << s.level; }

class LevelStepsSand : public LevelStepsTest, public ::testing::WithParamInterface<SandStage> {};

// Brings the stage to one load short, then checks that the last load hides the excavator and its
// panel and passes the Maincar tag to the dumper.
TEST_P(LevelStepsSand, TheLastSandLoadHandsTheExcavatorStageOver) {
    const SandStage s = GetParam();
    Gameconstant::selectedlevel = s.level;
    scooper->tag = "Maincar";
    Enter("sand", s.loads - 1);
    EXPECT_LT(bar->fillAmount(), 1.0f);
    Enter("Stone", 30);   // the loader stage is not this level's, but its panel shows
    Enter("sand");
    StepSeconds(2.1);
    EXPECT_FALSE(scooper->activeSelf());
    EXPECT_FALSE(scoopPanel->activeSelf());
    EXPECT_EQ(dumper->tag, "Maincar");
    // The thirty stones are more than the loader stage needs, so finding the sand text here also
    // shows that they did not start the stone handover.
    EXPECT_EQ(Objective(), levelSteps::kSandObjective);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelStepsSand, ::testing::Values(SandStage{3, 2}, SandStage{9, 3}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Three loads would complete the stage in either sand level, so an empty bar shows that the level
// alone decides.
TEST_F(LevelStepsTest, SandOutsideLevelsThreeAndNineCountsNothing) {
    Gameconstant::selectedlevel = 5;
    Enter("sand", 3);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_TRUE(scooper->activeSelf());
}

// Each brick starts a delay of its own: the trigger shows 8 s after the first, and again 8 s
// after each later one if something hid it meanwhile.
TEST_F(LevelStepsTest, EachBrickInLevelFiveStartsAnEightSecondDelayOfItsOwn) {
    // Counted from the first brick, the second enters at 5 s and the checks fall at 7.9, 8.1, 12.7
    // and 13.3 s, just before and after the two delays end at 8 and 13 s.
    Gameconstant::selectedlevel = 5;
    Enter("Brick");
    StepSeconds(5);
    Enter("Brick");
    StepSeconds(2.9);
    EXPECT_FALSE(colider->activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(colider->activeSelf());   // 8 s after the first brick
    colider->SetActive(false);
    StepSeconds(4.6);
    EXPECT_FALSE(colider->activeSelf());
    StepSeconds(0.6);
    EXPECT_TRUE(colider->activeSelf());   // 8 s after the second
    // Bricks bring up the trigger only and leave the objective text alone.
    EXPECT_EQ(Objective(), "old");
    // The same brick in level 1 must start no delay, and 9 s is long enough for one to have ended.
    Gameconstant::selectedlevel = 1;
    colider->SetActive(false);
    Enter("Brick");
    StepSeconds(9);
    EXPECT_FALSE(colider->activeSelf());
}

} // namespace
} // namespace gb::test
