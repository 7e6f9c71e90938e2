// The plow truck's blade lever and its ice-clearing task with the hand-over that follows.
#include "TestWorld.h"

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/PlowTruckToolInput.h"
#include "scripts/machines/earth/PlowTruckToolWorking.h"
#include "scripts/machines/earth/plowTruckWorking.h"
#include "scripts/state/VehicleManager.h"

#include <string>

namespace gb::test {
namespace {

// A plow truck root with its blade joint, and its panel with the lever as the scene binds it.
constexpr const char* kBladeScene = R"({ "name": "Plow", "objects": [
  { "id": "input", "name": "Input", "components": [ { "type": "PlowTruckToolInput" } ] },
  { "id": "truck", "name": "blowerTruck", "tag": "Maincar",
    "components": [ { "type": "PlowTruckToolWorking", "Plow": "#blade", "plowController": "#panel", "bladeGauge": "#gauge" } ],
    "children": [ { "id": "blade", "name": "Plow" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "panel", "name": "PlowPanel", "active": false,
      "components": [ { "type": "RectTransform" }, { "type": "LeverKeys", "levers": ["#lever"] } ],
      "children": [ { "id": "gauge", "name": "Gauge", "components": [ { "type": "RectTransform" }, { "type": "Image", "imageType": "Filled" } ] },
        { "id": "lever", "name": "PlowHead", "components": [
        { "type": "RectTransform", "sizeDelta": [40, 200] }, { "type": "Slider", "value": 0.5 },
        { "type": "EventTrigger", "triggers": [
          { "eventID": "PointerDown", "callback": [ { "target": "#input", "component": "PlowTruckToolInput", "method": "RotateArm" } ] },
          { "eventID": "PointerUp", "callback": [ { "target": "#input", "component": "PlowTruckToolInput", "method": "ReleaseButton" } ] } ] } ] } ] } ] } ] })";

// Fixture for the blade lever. It loads the inline scene, so a key press travels the whole way:
// input pass, lever keys, the slider with its pointer events, the input flag, and at last the
// blade's rotation.
class PlowBlade : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Input keeps its state outside the test world. It is reset here and again in TearDown so
        // that a key left held cannot leak from one test into another.
        Input::Reset();
        // Runs the input pass as part of the world's frame. Without this hook a pushed key would
        // never move the lever.
        world->onInput = [] { RunInputPass(); };
        LoadInline(kBladeScene);
        blade = GameObject::Find("Plow");
        truck = GameObject::Find("blowerTruck");
        // The panel starts inactive, so it is reached through its parent's transform and not by a
        // search on its name.
        panel = GameObject::Find("Canvas")->transform()->Find("PlowPanel")->gameObject();
    }
    void TearDown() override {
        Input::Reset();
        TestWorld::TearDown();
    }
    // Pushes one key change and runs a frame, so its effect can be read on return. The key stays
    // held through later steps until it is pushed up.
    void Key_(Key k, bool down) {
        Input::PushKey(k, down);
        Step();
    }
    // This is the y part of the rotation quaternion, the sine of half the angle for a pure turn
    // about Y, not a number of degrees. The limits in kBlade are compared in the same unit.
    double Y() const { return tools::RotationPart(blade, tools::Part::Y); }

    GameObject *blade = nullptr, *truck = nullptr, *panel = nullptr;
};

// R swings the blade one way, F the other; each stops one step past its limit, about local Y.
TEST_F(PlowBlade, TheKeysSwingTheBladeAboutItsYAxisBetweenItsLimits) {
    const auto& row = PlowTruckToolWorking::kBlade;
    // Half the angle turned in one frame, in radians: 10 / 60 is 0.1667 degrees, and times pi /
    // 360 that gives about 0.00145. The sine of the half angle never grows faster than this, so it
    // bounds one frame's change.
    const double step = 10.0 / 60.0 * 3.14159 / 360.0;   // one frame's change of y at 10°/s
    Step();
    EXPECT_TRUE(panel->activeSelf());
    Key_(Key::R, true);
    EXPECT_TRUE(PlowTruckToolInput::PlowHead);
    StepSeconds(8);
    EXPECT_LT(Y(), row.lower);
    // The blade may pass its limit by one frame's turn but no more. The factor 1.5 allows about
    // 0.0022 past the limit, which covers one step and would catch two full ones near the middle
    // of the range.
    EXPECT_GT(Y(), row.lower - step * 1.5);
    EXPECT_NEAR(blade->transform()->localRotation().x, 0.0, 1e-6) << "about Y only";
    Key_(Key::R, false);
    EXPECT_FALSE(PlowTruckToolInput::PlowHead);
    EXPECT_EQ(tools::LeverValue("PlowHead"), tools::kRest);
    // The comparison after five more frames is exact, with no tolerance: at rest the blade must
    // not creep at all.
    const double held = Y();
    Step(5);
    EXPECT_EQ(Y(), held);
    Key_(Key::F, true);
    StepSeconds(10);
    EXPECT_GT(Y(), row.upper);
    EXPECT_LT(Y(), row.upper + step * 1.5);
}

// The knob springs back on release, so the strip beside it tells where the blade stands.
TEST_F(PlowBlade, TheGaugeShowsTheBladeFromLeftLimitToRightLimit) {
    auto* gauge = panel->transform()->Find("Gauge")->gameObject()->GetComponent<Image>();
    Step();
    // The fill runs against the y part. Straight ahead is 0.5, the lower limit reached with R
    // fills the strip, and the upper limit reached with F empties it.
    EXPECT_NEAR(gauge->fillAmount(), 0.5f, 1e-3) << "straight ahead";
    Key_(Key::R, true);
    EXPECT_GT(tools::LeverValue("PlowHead"), 0.9f) << "the knob is up while R is held";
    StepSeconds(8);
    Key_(Key::R, false);
    EXPECT_GT(gauge->fillAmount(), 0.99f);
    Step(5);
    EXPECT_GT(gauge->fillAmount(), 0.99f) << "the knob is back in the middle, the gauge still tells";
    Key_(Key::F, true);
    StepSeconds(10);
    EXPECT_LT(gauge->fillAmount(), 0.01f);
}

// The blade needs both a lever away from rest and a truck tagged "Maincar". Each half of the test
// takes away one of the two.
TEST_F(PlowBlade, AtRestOrOnAnInactiveTruckTheBladeStays) {
    Step();
    // Sets the flag directly, without a key, so the lever stays at 0.5 while the input claims that
    // it is held.
    PlowTruckToolInput::PlowHead = true;
    Step(10);
    EXPECT_EQ(Y(), 0.0) << "the lever at 0.5 moves nothing";
    truck->tag = "Untagged";
    // The lever is now fully over and the flag is still set, so the missing tag is the only thing
    // left to keep the blade still.
    tools::SetLever("PlowHead", 1.0f);
    Step(10);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Y(), 0.0);
}

// Fixture for the ice-clearing task, built in code without the blade or its panel. It wires
// plowTruckWorking to a field of three pieces, two heaps, the spray and three parking spots, and
// delivers contacts by hand.
class PlowTask : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Prefs::SetInt("LevelNo", 2);
        GameObject* vehicles = Create("Vehicles");
        manager = vehicles->AddComponent<VehicleManager>();
        truck = Create("blowerTruck", vehicles->transform());
        truck->tag = "Maincar";
        dumper = Create("Dumper", vehicles->transform());
        loader = Create("loader", vehicles->transform());
        // Only this spot is shown at the start. The other two are hidden so that a test can see
        // the task bring them up.
        mainSpot = Spot("MainParking", true);
        plowSpot = Spot("plowingparking", false);
        dumperSpot = Spot("dumperparking", false);
        field = Create("plowice");
        for (int i = 0; i < 3; ++i) {
            GameObject* piece = Create("Ice", field->transform());
            piece->tag = "plowice";
            // The colliders are kept here because the tests pass them to the task directly, even
            // though entering a piece hides its object.
            pieces.push_back(piece->AddComponent<BoxCollider>());
        }
        heap1 = Hidden("heap 1");
        heap2 = Hidden("heap 2");
        spray = Hidden("spray");
        // SetUp ends without a Step, unlike the loader's fixture. Tests can therefore still change
        // "LevelNo" or empty the field before the task sees its first frame.
        plow = truck->AddComponent<plowTruckWorking>();
        plow->plowice = field;
        plow->plowpartciles = spray;
        plow->icedheri1 = heap1;
        plow->icedheri2 = heap2;
        plow->vehicle = manager;
    }
    GameObject* Spot(const char* parking, bool shown) {
        GameObject* spot = Create("Spot", Create(parking)->transform());
        spot->tag = "park";
        spot->AddComponent<BoxCollider>()->isTrigger = true;
        spot->SetActive(shown);
        return spot;
    }
    GameObject* Hidden(const char* name) {
        GameObject* g = Create(name);
        g->SetActive(false);
        return g;
    }
    // Entering the pieces only counts them. The Step afterwards is needed, since the field becomes
    // cleared in a frame and not in the last contact.
    void ClearField() {
        for (Collider* piece : pieces) plow->OnTriggerEnter(piece);
        Step();
    }
    // Shows the spot before entering it, so that a later check that it is hidden proves the task
    // did it.
    void Enter(GameObject* spot) {
        spot->SetActive(true);
        plow->OnTriggerEnter(spot->GetComponent<BoxCollider>());
    }

    VehicleManager* manager = nullptr;
    GameObject *truck, *dumper, *loader, *mainSpot, *plowSpot, *dumperSpot, *field, *heap1, *heap2, *spray;
    std::vector<Collider*> pieces;
    plowTruckWorking* plow = nullptr;
};

// Each piece entered is hidden and counted; "MainParking"'s spot hides; the spray, switched
// on by the first two contacts, is then set by the (still) wheel rule every frame.
TEST_F(PlowTask, EachPieceEnteredIsHiddenAndCountedAndTheLastClearsTheField) {
    Step();
    // From here on contacts and frames alternate, because the spray is switched on in the contact
    // and off again in the next frame.
    plow->OnTriggerEnter(pieces[0]);
    EXPECT_FALSE(pieces[0]->gameObject()->activeSelf());
    EXPECT_TRUE(spray->activeSelf());
    EXPECT_FALSE(mainSpot->activeSelf());
    EXPECT_EQ(plow->Counted(), 1);
    Step();
    EXPECT_FALSE(spray->activeSelf()) << "no wheel turns";
    plow->OnTriggerEnter(pieces[1]);
    EXPECT_TRUE(spray->activeSelf()) << "the second contact";
    Step();
    EXPECT_FALSE(plow->Cleared());
    EXPECT_FALSE(heap1->activeSelf() || plowSpot->activeSelf());
    plow->OnTriggerEnter(pieces[2]);
    EXPECT_FALSE(spray->activeSelf()) << "the third contact leaves the spray alone";
    Step();
    EXPECT_TRUE(plow->Cleared());
    EXPECT_EQ(plow->Counted(), 3);
    EXPECT_TRUE(heap1->activeSelf() && heap2->activeSelf());
    EXPECT_TRUE(plowSpot->activeSelf());
    // The pieces are hidden, not destroyed, so the child count stays 3 and cannot itself show
    // progress. What counts is three entered out of three.
    EXPECT_EQ(field->transform()->childCount(), 3u) << "hidden pieces stay in the field";
}

TEST_F(PlowTask, AnEmptyFieldIsClearedInTheFirstFrame) {
    // Destroyed at once, before the first frame, so the task starts with nothing to count: zero
    // entered out of zero already means cleared.
    for (Collider* piece : pieces) DestroyImmediate(piece->gameObject());
    Step();
    EXPECT_TRUE(plow->Cleared());
    EXPECT_TRUE(plowSpot->activeSelf());
}

// Neither vehicle may receive the "Maincar" tag here. Handing on early would leave a field with
// ice and no active plow truck.
TEST_F(PlowTask, ParkingBeforeTheFieldIsClearedOnlyHidesTheSpot) {
    Step();
    Enter(mainSpot);
    EXPECT_FALSE(mainSpot->activeSelf());
    EXPECT_EQ(truck->tag, "Maincar");
    EXPECT_EQ(dumper->tag, "Untagged");
    EXPECT_EQ(loader->tag, "Untagged");
}

// One stored level with the vehicle expected to take over. The name in next is checked against the
// object that toLoader selects, so the two fields must agree.
struct HandOverCase {
    int levelNo;
    const char* next;
    bool toLoader;
};

// Takes over PlowTask's SetUp and adds the parameter, so each case starts from a fresh field.
class PlowHandOver : public PlowTask, public ::testing::WithParamInterface<HandOverCase> {};

// Parked after the field is cleared, the truck hands the task on, once: to the loader on
// "LevelNo" 4 and 8 (with "MainParking"'s spot), to the dumper otherwise (with its spot).
TEST_P(PlowHandOver, ParkingAfterClearingHandsOnByTheStoredLevel) {
    const HandOverCase c = GetParam();
    // Replaces the 2 stored by SetUp, and does so before the first frame.
    Prefs::SetInt("LevelNo", c.levelNo);
    Step();
    ClearField();
    // Makes sure that "MainParking"'s spot is hidden, so finding it shown below can only come from
    // the hand-over.
    mainSpot->SetActive(false);
    Enter(plowSpot);
    EXPECT_FALSE(plowSpot->activeSelf());
    EXPECT_EQ(truck->tag, "Untagged");
    GameObject* next = c.toLoader ? loader : dumper;
    GameObject* other = c.toLoader ? dumper : loader;
    EXPECT_EQ(next->name, c.next);
    EXPECT_EQ(next->tag, "Maincar");
    EXPECT_EQ(other->tag, "Untagged");
    EXPECT_EQ(mainSpot->activeSelf(), c.toLoader);
    EXPECT_EQ(dumperSpot->activeSelf(), !c.toLoader);

    // Takes the tag away again so that a second hand-over would be visible. On level 4, for
    // example, the loader is untagged, the dumper's spot is entered, and the loader must stay
    // untagged.
    next->tag = "Untagged";
    GameObject* again = c.toLoader ? dumperSpot : mainSpot;
    Enter(again);
    EXPECT_EQ(next->tag, "Untagged") << "handed on once";
}

// Two levels that go to the loader and two that do not, 0 among them. The test names come from the
// level number, such as "LevelNo4", so a number may appear only once in this list.
INSTANTIATE_TEST_SUITE_P(ByLevelNo, PlowHandOver,
                         ::testing::Values(HandOverCase{4, "loader", true}, HandOverCase{8, "loader", true},
                                           HandOverCase{2, "Dumper", false}, HandOverCase{0, "Dumper", false}),
                         [](const auto& info) { return "LevelNo" + std::to_string(info.param.levelNo); });

} // namespace
} // namespace gb::test
