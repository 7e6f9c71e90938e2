// The crane levers and joint driver: the release by level, the unlimited swing, the boom
// and telescope limits, the forced telescope yaw, the panel gate; and the hook's pick-ups.
#include "TestWorld.h"

#include "platform/ui/Slider.h"
#include "scripts/driving/LookAt.h"
#include "scripts/machines/lifting/CraneWrokingToolInput.h"
#include "scripts/machines/lifting/Longcraneworking.h"
#include "scripts/machines/lifting/hookAttach.h"
#include "scripts/state/Gameconstant.h"

#include <glm/gtc/quaternion.hpp>

namespace gb::test {
namespace {

// Loads a small crane and its lever panel, and drives them through the same handlers the levers
// use. The upper part carries the bar and the bar carries the section, so each joint moves
// whatever hangs below it.
class CraneControls : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Values starting with "#" refer to objects by id, which lets the driver name a panel that
        // is declared after it. The three sliders start centred, so nothing moves until a test
        // presses one.
        LoadInline(R"({ "name": "Crane", "objects": [
          { "id": "crane", "name": "Crane", "children": [
            { "id": "upper", "name": "Upper", "children": [
              { "id": "bar", "name": "Bar", "transform": { "rotation": [-1.0929, 0, 0] }, "children": [
                { "id": "section", "name": "Section", "transform": { "position": [0, 0, 9.646837] } } ] } ] },
            { "name": "ArrowParent", "children": [ { "id": "arrow", "name": "Arrow", "components": [ { "type": "LookAt" } ] } ] } ],
            "components": [ { "type": "Longcraneworking", "CraneUperPart": "#upper", "CraneUperBar": "#bar",
                              "craneextendedbaar": "#section", "CraneController": "#panel" } ] },
          { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
            { "id": "panel", "name": "Panel", "components": [ { "type": "RectTransform" }, { "type": "CraneWrokingToolInput" } ],
              "children": [
                { "name": "CraneUpperRoate", "components": [ { "type": "RectTransform" }, { "type": "Slider", "value": 0.5 } ] },
                { "name": "CraneDipper", "components": [ { "type": "RectTransform" }, { "type": "Slider", "value": 0.5 } ] },
                { "name": "CraneBoom", "components": [ { "type": "RectTransform" }, { "type": "Slider", "value": 0.5 } ] } ] } ] } ] })");
        crane = GameObject::Find("Crane");
        upper = GameObject::Find("Upper")->transform();
        bar = GameObject::Find("Bar")->transform();
        section = GameObject::Find("Section")->transform();
        panel = GameObject::Find("Panel");
        input = panel->GetComponent<CraneWrokingToolInput>();
        Step();
    }
    Slider* Lever(const char* name) { return GameObject::Find(name)->GetComponent<Slider>(); }
    // Pushes a lever to `value` and calls its handler, as a finger does.
    void Press(const char* name, float value) {
        // The value is set first because the handler reads the slider. The handler raises its own
        // flag and writes the speed shared by the three levers, so the last press decides how fast
        // and which way they move.
        Lever(name)->setValue(value);
        if (std::string(name) == "CraneUpperRoate") input->RoateCrane();
        if (std::string(name) == "CraneDipper") input->RotateUp();
        if (std::string(name) == "CraneBoom") input->CraneExtend();
    }
    // Turns the forward axis by the upper part's local rotation and reads its heading. The result
    // stays within -180 to 180 degrees, so whole turns drop out: 370 degrees reads as 10.
    float Yaw() const {
        const glm::vec3 f = upper->localRotation() * glm::vec3(0, 0, 1);
        return glm::degrees(std::atan2(f.x, f.z));
    }

    GameObject* crane = nullptr;
    Transform *upper = nullptr, *bar = nullptr, *section = nullptr;
    GameObject* panel = nullptr;
    CraneWrokingToolInput* input = nullptr;
};

struct Release {
    int level;
    bool allLevers;   // boom and telescope recentred too
};
// GoogleTest prints the parameter through this when a case fails, instead of dumping its bytes.
void PrintTo(const Release& r, std::ostream* os) { *os << "level " << r.level; }

class CraneRelease : public CraneControls, public ::testing::WithParamInterface<Release> {};

// Flags clear on each of the three levels, but the levers differ: level 4 recentres all three,
// while levels 7 and 9 recentre only the swing and leave the dipper at 0.2 and the boom at 1.0.
TEST_P(CraneRelease, TheReleaseRecentresTheLeversOfItsCraneAndClearsEveryFlag) {
    Gameconstant::selectedlevel = GetParam().level;
    Press("CraneUpperRoate", 0.9f);
    Press("CraneDipper", 0.2f);
    Press("CraneBoom", 1.0f);
    // The boom was pressed last, and its 1.0 maps to a speed of 1; the earlier 0.9 and 0.2 have
    // been overwritten.
    EXPECT_FLOAT_EQ(CraneWrokingToolInput::speed, 1.0f);
    EXPECT_TRUE(CraneWrokingToolInput::rotatecraneflag && CraneWrokingToolInput::rotateupflag &&
                CraneWrokingToolInput::craneextendflag);
    input->ReleaseRotateButton();
    EXPECT_FLOAT_EQ(Lever("CraneUpperRoate")->value(), 0.5f);
    EXPECT_FLOAT_EQ(Lever("CraneDipper")->value(), GetParam().allLevers ? 0.5f : 0.2f);
    EXPECT_FLOAT_EQ(Lever("CraneBoom")->value(), GetParam().allLevers ? 0.5f : 1.0f);
    EXPECT_FALSE(CraneWrokingToolInput::rotatecraneflag || CraneWrokingToolInput::rotateupflag ||
                 CraneWrokingToolInput::craneextendflag);
    EXPECT_FLOAT_EQ(CraneWrokingToolInput::speed, 1.0f);   // keeps its last value
}

INSTANTIATE_TEST_SUITE_P(Levels, CraneRelease, ::testing::Values(Release{4, true}, Release{7, false}, Release{9, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The mobile crane works while its carrier is the active vehicle.
class MobileCrane : public CraneControls {
protected:
    void SetUp() override {
        // The base fixture has already run one frame with the crane untagged. The tag goes on the
        // crane's root here, whereas the tower crane looks for it on its upper part.
        CraneControls::SetUp();
        Gameconstant::selectedlevel = 4;
        crane->tag = "Maincar";
    }
};

TEST_F(MobileCrane, TheSwingTurnsWithoutLimitAtTenDegreesASecondEitherWay) {
    Press("CraneUpperRoate", 1.0f);
    StepSeconds(1.0);
    EXPECT_NEAR(Yaw(), 10.0f, 0.3f);
    // With the first second this makes 37 s, or 370 degrees, which reads as 10 again. A stop
    // anywhere along the way would give another heading. The tolerance is wider because many small
    // turns add up their rounding.
    StepSeconds(36.0);   // a full turn and more
    EXPECT_NEAR(Yaw(), 10.0f, 1.0f);
    // A lever at 0 gives a speed of -1: two seconds take off 20 degrees, from 10 to -10.
    Press("CraneUpperRoate", 0.0f);
    StepSeconds(2.0);
    EXPECT_NEAR(Yaw(), -10.0f, 1.0f);
    // The swing's flag is still set, but the centred lever makes the speed 0, so the upper part
    // holds its heading exactly.
    Press("CraneUpperRoate", 0.5f);
    const float still = Yaw();
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Yaw(), still);
}

TEST_F(MobileCrane, TheBoomAndTheTelescopeStopAStepPastTheirLimits) {
    // One frame's travel of the telescope at full lever, taking 60 frames a second and one unit a
    // second.
    const float step = 1.0f / 60.0f;
    Press("CraneDipper", 1.0f);
    // Five seconds is ample to reach the limit, so the joint is at rest against it when it is
    // measured.
    StepSeconds(5.0);
    // The boom's limits are compared with the x part of its quaternion, which falls as the boom
    // rises. The highest position is therefore the smaller number, and the resting value lies just
    // below it.
    EXPECT_LT(bar->localRotation().x, Longcraneworking::kBoomHighest);
    EXPECT_GT(bar->localRotation().x, Longcraneworking::kBoomHighest - 0.002);
    // The joint now sits slightly past its upper limit and must still come back, so a limit may
    // block only movement further out.
    Press("CraneDipper", 0.0f);
    StepSeconds(5.0);
    EXPECT_GT(bar->localRotation().x, Longcraneworking::kBoomLowest);
    EXPECT_LT(bar->localRotation().x, Longcraneworking::kBoomLowest + 0.002);
    // No release comes between the presses, so the dipper's flag is still set here; only the
    // section is measured from this point on.
    Press("CraneBoom", 1.0f);
    StepSeconds(5.0);
    EXPECT_GT(section->localPosition().z, Longcraneworking::kTelescopeLongest);
    // The limit is tested before a move, so the last move may carry the section up to one frame's
    // travel beyond it. The extra 1e-4 covers rounding.
    EXPECT_LE(section->localPosition().z, Longcraneworking::kTelescopeLongest + step + 1e-4f);
    Press("CraneBoom", 0.0f);
    StepSeconds(5.0);
    EXPECT_LT(section->localPosition().z, Longcraneworking::kTelescopeShortest);
    EXPECT_GE(section->localPosition().z, Longcraneworking::kTelescopeShortest - step - 1e-4f);
}

TEST_F(MobileCrane, WhileTheTelescopeFlagIsSetItsYawIsForcedEvenAtRest) {
    section->setLocalRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)));
    // A centred lever gives no speed but still raises the telescope's flag, and the flag alone is
    // enough to force the yaw.
    Press("CraneBoom", 0.5f);
    const float z = section->localPosition().z;
    Step();
    // 359.82 degrees is the same heading as -0.18, so the 20 degrees set above must be gone after
    // one frame.
    const glm::quat want = glm::angleAxis(glm::radians(359.82f), glm::vec3(0, 1, 0));
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(section->localRotation(), want)), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(section->localPosition().z, z);
}

TEST_F(MobileCrane, ItsPanelShowsWhileActiveAndIsNeverHiddenByTheDriver) {
    Step();
    EXPECT_TRUE(panel->activeSelf());
    crane->tag = "Untagged";
    // The press still sets the flag and the speed, so only the missing tag keeps the upper part
    // from turning.
    Press("CraneUpperRoate", 1.0f);
    const float yaw = Yaw();
    StepSeconds(1.0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Yaw(), yaw);   // not the active vehicle: nothing turns
    // Hidden by hand, to show that the driver doesn't bring the panel back while its crane is
    // inactive.
    panel->SetActive(false);
    Step();
    EXPECT_FALSE(panel->activeSelf());
}

// The tower crane's upper part itself carries "Maincar".
TEST_F(CraneControls, TheTowerCranePanelHidesWhileItsUpperPartIsNotActive) {
    Gameconstant::selectedlevel = 7;
    panel->SetActive(true);
    // The press comes before the panel is hidden. Its flag and speed are static and outlast that,
    // so the swing below runs without another press.
    Press("CraneUpperRoate", 1.0f);
    Step();
    EXPECT_FALSE(panel->activeSelf());
    upper->gameObject()->tag = "Maincar";
    panel->SetActive(true);
    StepSeconds(1.0);
    EXPECT_TRUE(panel->activeSelf());
    // One second at full lever gives 10 degrees, so the frame spent without the tag added no turn.
    EXPECT_NEAR(Yaw(), 10.0f, 0.3f);
}

// The hook's pick-ups, with contacts delivered directly.
class HookPickUps : public CraneControls {
protected:
    void SetUp() override {
        CraneControls::SetUp();
        hook = Create("Hook")->AddComponent<hookAttach>();
        // Pairs each field with its object's name, so a single loop fills them. Roof2 and Blocks1
        // start shown because a pick-up hides them; the others start hidden because a pick-up may
        // show them.
        for (auto [field, name] : {std::pair{&hook->roof1, "Roof1"}, {&hook->roof2, "Roof2"}, {&hook->towerRoofOne, "RoofOne"},
                                   {&hook->towerCounterOne, "CounterOne"}, {&hook->blocks1, "Blocks1"},
                                   {&hook->blocks2, "Blocks2"}}) {
            *field = Create(name);
            (*field)->SetActive(std::string(name) == "Roof2" || std::string(name) == "Blocks1");
        }
        // Ordered by level, three spots each for 4, 7 and 9, so "Spot0" is parkingOne and "Spot4"
        // is parkingTwoLevelSeven.
        spots = {&hook->parkingOne, &hook->parkingTwo, &hook->parkingThree, &hook->parkingOneLevelSeven,
                 &hook->parkingTwoLevelSeven, &hook->parkingThreeLevelSeven, &hook->parkingOneLevelNine,
                 &hook->parkingTwoLevelNine, &hook->parkingThreeLevelNine};
        for (size_t i = 0; i < spots.size(); ++i) {
            *spots[i] = Create("Spot" + std::to_string(i));
            (*spots[i])->SetActive(false);
        }
        crane->tag = "Maincar";
        arrow = GameObject::Find("Arrow")->GetComponent<LookAt>();
        Step();
    }
    bool Shown(const Ref<GameObject>& g) const { return g->activeSelf(); }
    hookAttach* hook = nullptr;
    std::vector<Ref<GameObject>*> spots;
    LookAt* arrow = nullptr;
};

TEST_F(HookPickUps, OnLevelFourEachLoadShowsItsSpotAndTurnsTheArrowAndALoadedHookIgnoresContacts) {
    Gameconstant::selectedlevel = 4;
    // A null collider will do, because the hook acts on the contact itself and not on what it
    // touched.
    hook->OnTriggerEnter(nullptr);
    EXPECT_EQ(hookAttach::count, 1);
    EXPECT_TRUE(hookAttach::once);
    EXPECT_TRUE(Shown(hook->roof1));
    EXPECT_FALSE(Shown(hook->roof2));
    EXPECT_TRUE(Shown(hook->parkingOne));
    EXPECT_EQ(arrow->target.get(), hook->parkingOne.get());
    // Shown again as a probe: if the loaded hook took the next contact, it would hide this roof
    // once more.
    hook->roof2->SetActive(true);
    hook->OnTriggerEnter(nullptr);   // still loaded
    EXPECT_EQ(hookAttach::count, 1);
    EXPECT_TRUE(Shown(hook->roof2));
    EXPECT_FALSE(Shown(hook->parkingTwo));
    // Clearing once is what lets the hook take its next load; the count carries on from 1 to 2.
    hookAttach::once = false;   // placed
    hook->OnTriggerEnter(nullptr);
    EXPECT_EQ(hookAttach::count, 2);
    EXPECT_TRUE(Shown(hook->parkingTwo));
    EXPECT_EQ(arrow->target.get(), hook->parkingTwo.get());
}

// Member pointers let one test body read the fields that belong to each tower level.
struct TowerLevel {
    int level;
    Ref<GameObject> hookAttach::*load;
    Ref<GameObject> hookAttach::*second;
};
void PrintTo(const TowerLevel& t, std::ostream* os) { *os << "level " << t.level; }

class TowerPickUps : public HookPickUps, public ::testing::WithParamInterface<TowerLevel> {};

TEST_P(TowerPickUps, ThePickUpShowsTheLoadAndTheNextSpotButLeavesTheArrow) {
    const TowerLevel L = GetParam();
    Gameconstant::selectedlevel = L.level;
    // Neither tower level uses "Spot0", so the arrow can only still point there if the pick-ups
    // left it alone.
    GameObject* before = GameObject::Find("Spot0");
    arrow->target = before;
    hook->OnTriggerEnter(nullptr);
    // Two pick-ups are needed, since the spot checked below is the second one; the flag has to be
    // cleared between them.
    hookAttach::once = false;
    hook->OnTriggerEnter(nullptr);
    EXPECT_EQ(hookAttach::count, 2);
    EXPECT_TRUE(Shown(hook->*L.load));
    EXPECT_TRUE(Shown(hook->*L.second));
    EXPECT_TRUE(Shown(hook->roof2));   // only level 4 hides it
    EXPECT_EQ(arrow->target.get(), before);
}

INSTANTIATE_TEST_SUITE_P(Levels, TowerPickUps,
                         ::testing::Values(TowerLevel{7, &hookAttach::towerCounterOne, &hookAttach::parkingTwoLevelSeven},
                                           TowerLevel{9, &hookAttach::towerRoofOne, &hookAttach::parkingTwoLevelNine}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(HookPickUps, OnLevelEightEveryContactSwapsTheBlocksWithoutCounting) {
    Gameconstant::selectedlevel = 8;
    for (int i = 0; i < 3; ++i) {
        // Put back by hand each round, so every contact has something to hide. A hook that locked
        // itself after the first contact would leave this shown in the second round.
        hook->blocks1->SetActive(true);
        hook->OnTriggerEnter(nullptr);
        EXPECT_FALSE(Shown(hook->blocks1));
        EXPECT_TRUE(Shown(hook->blocks2));
    }
    EXPECT_EQ(hookAttach::count, 0);
    EXPECT_FALSE(hookAttach::once);
}

} // namespace
} // namespace gb::test
