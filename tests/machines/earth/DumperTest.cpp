// The dumper's levers, its bed and rear bar joints, and the arrows that turn to it.
#include "TestWorld.h"

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/EventSystem.h"
#include "scripts/driving/LookAt.h"
#include "scripts/machines/earth/DumperTruckWorking.h"
#include "scripts/machines/earth/DumperWorkingToolInput.h"
#include "scripts/machines/earth/dumperArow.h"
#include "scripts/state/Gameconstant.h"

namespace gb::test {
namespace {

// Drives the dumper's two joints through a scene built from inline JSON, then tests the arrow
// trigger on bare objects. A pushed key is handed on by the input pass to a lever's press handler,
// which sets a static flag; the dumper component then turns the matching joint frame by frame
// while the lever is away from rest. Some tests set the lever or the flag directly to isolate one
// condition. The flags outlive a scene load, but the object pointers do not, so they are looked up
// again after each load.
std::string lever(const char* name, const char* press) {
    return std::string(R"({ "id": ")") + name + R"(", "name": ")" + name + R"(", "components": [
        { "type": "RectTransform", "sizeDelta": [40, 200] }, { "type": "Slider", "value": 0.5 },
        { "type": "EventTrigger", "triggers": [
          { "eventID": "PointerDown", "callback": [ { "target": "#input", "component": "DumperWorkingToolInput", "method": ")" + press + R"(" } ] },
          { "eventID": "PointerUp", "callback": [ { "target": "#input", "component": "DumperWorkingToolInput", "method": "ReleaseButton" } ] } ] } ] })";
}

// A dumper root with its two joints, and its panel with the two levers as the scene binds them.
std::string dumperScene() {
    // References such as "#bed" name an object by its id, which is why lever() uses one string for
    // both id and name. The bar is a child of the bed, so it is carried along when the bed turns.
    // The panel starts inactive, so a test can tell that the dumper switched it on.
    return R"({ "name": "Dumper", "objects": [
      { "id": "input", "name": "Input", "components": [ { "type": "DumperWorkingToolInput" } ] },
      { "id": "dumper", "name": "Dumper", "tag": "Maincar",
        "components": [ { "type": "DumperTruckWorking", "DumperBackBody": "#bed", "DumperBackBar": "#bar", "DumperController": "#panel" } ],
        "children": [ { "id": "bed", "name": "Bed", "transform": { "rotation": [-1.5, 0, 0] },
                        "children": [ { "id": "bar", "name": "Bar", "transform": { "rotation": [-1.5, 0, 0] } } ] } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "id": "panel", "name": "DumperPanel", "active": false,
          "components": [ { "type": "RectTransform" }, { "type": "LeverKeys", "levers": ["#DumperBack", "#DumperBar"] } ],
          "children": [ )" + lever("DumperBack", "DumperBody") + ", " + lever("DumperBar", "DumperBack") + " ] } ] } ] }";
}

class DumperTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Input::Reset();
        // Pushed keys reach the levers' triggers through this hook, so it has to be set before the
        // first Step of a test.
        world->onInput = [] { RunInputPass(); };
        LoadInline(dumperScene());
        Bind();
    }
    void TearDown() override {
        Input::Reset();
        TestWorld::TearDown();
    }
    // Must run after each LoadInline, because the pointers refer to objects of the scene loaded
    // last. The panel is taken from the dumper's own reference, so the dumper has to be found
    // first.
    void Bind() {
        bed = GameObject::Find("Bed");
        bar = GameObject::Find("Bar");
        dumper = GameObject::Find("Dumper");
        panel = dumper->GetComponent<DumperTruckWorking>()->DumperController.get();
    }
    // Steps one frame after the push, so the handler has run and its flag can be checked as soon
    // as this returns.
    void Key_(Key k, bool down) {
        Input::PushKey(k, down);
        Step();
    }
    // Gives a component of the rotation quaternion, not an angle, so limits and tolerances in
    // these tests are in the same unit.
    static double X(GameObject* joint) { return tools::RotationPart(joint, tools::Part::X); }

    GameObject *bed = nullptr, *bar = nullptr, *dumper = nullptr, *panel = nullptr;
};

// Points at the component's own row of limits instead of copying the numbers, so the test follows
// a change to them. The bed field selects both the joint and the flag that are expected to react.
struct JointCase {
    const char* name;
    Key push, pull;
    const tools::JointRow* row;
    bool bed;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const JointCase& c, std::ostream* os) { *os << c.name; }

class DumperJoints : public DumperTest, public ::testing::WithParamInterface<JointCase> {};

// Each lever key reaches the handler of the other name (the crossed names), and its joint
// stops just past each limit and turns back from it.
TEST_P(DumperJoints, ALeverTurnsItsJointBetweenItsLimits) {
    const JointCase c = GetParam();
    GameObject* joint = c.bed ? bed : bar;
    GameObject* other = c.bed ? bar : bed;
    const double otherStart = X(other);
    // One frame lets the dumper show its panel before a key is pressed.
    Step();
    EXPECT_TRUE(panel->activeSelf());
    Key_(c.push, true);
    // For the bed, R moves the lever named DumperBack, whose press calls DumperBody and sets
    // DumperBackBodyFlag. The other flag must stay down, or one key would drive both joints.
    EXPECT_TRUE(c.bed ? DumperWorkingToolInput::DumperBackBodyFlag : DumperWorkingToolInput::DumperBackBarFlag);
    EXPECT_FALSE(c.bed ? DumperWorkingToolInput::DumperBackBarFlag : DumperWorkingToolInput::DumperBackBodyFlag);
    StepSeconds(10);
    // The quaternion's x is the sine of half the angle, so a frame changes it by at most half the
    // turn in radians: 10/60 is 0.1667°, and times pi/360 that is about 0.00145.
    const double step = 10.0 / 60.0 * 3.14159 / 360.0;   // one frame's change of x at 10°/s
    // The first bound proves that the limit was reached, the second that the joint stopped within
    // about one frame's turn beyond it. The factor 1.5 leaves room for rounding.
    EXPECT_LT(X(joint), c.row->lower);
    EXPECT_GT(X(joint), c.row->lower - step * 1.5);
    Key_(c.push, false);
    EXPECT_FALSE(DumperWorkingToolInput::DumperBackBodyFlag || DumperWorkingToolInput::DumperBackBarFlag);
    const double tipped = X(joint);
    Step(5);
    // Exact equality is intended: with no turn applied, the stored value must not change at all.
    EXPECT_EQ(X(joint), tipped) << "released";
    // The pull starts from beyond the lower limit, so this also proves that an overshot joint is
    // not stuck there.
    Key_(c.pull, true);
    StepSeconds(10);
    EXPECT_GT(X(joint), c.row->upper);
    EXPECT_LT(X(joint), c.row->upper + step * 1.5);
    // When the bed turns, its child bar is carried round in the world, yet its reading must stay
    // the same; the value is therefore the joint's own local rotation.
    EXPECT_NEAR(X(other), otherStart, 1e-9);
}

// The last argument turns the case name into the test's suffix, so names must be unique and made
// of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Levers, DumperJoints,
                         ::testing::Values(JointCase{"Bed", Key::R, Key::F, &DumperTruckWorking::kBed, true},
                                           JointCase{"Bar", Key::T, Key::G, &DumperTruckWorking::kBar, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets both levers and calls the handlers directly, without keys, so that both joints are moving
// when the single release comes.
TEST_F(DumperTest, ReleasingOneLeverRecentresBothAndStopsBothJoints) {
    DumperWorkingToolInput* input = GameObject::Find("Input")->GetComponent<DumperWorkingToolInput>();
    Step();
    tools::SetLever("DumperBack", 1.0f);
    input->DumperBody();
    tools::SetLever("DumperBar", 1.0f);
    input->DumperBack();
    Step(10);
    input->ReleaseButton();
    EXPECT_EQ(tools::LeverValue("DumperBack"), tools::kRest);
    EXPECT_EQ(tools::LeverValue("DumperBar"), tools::kRest);
    const double b = X(bed), r = X(bar);
    Step(10);
    EXPECT_EQ(X(bed), b);
    EXPECT_EQ(X(bar), r);
}

TEST_F(DumperTest, ThePanelShowsAndTheJointsMoveOnlyWhileTheDumperIsActive) {
    // The flag is set by hand, so the missing "Maincar" tag is what has to hold the bed still.
    DumperWorkingToolInput::DumperBackBodyFlag = true;
    dumper->tag = "Untagged";
    Step();
    EXPECT_FALSE(panel->activeSelf());
    const double start = X(bed);
    // Switching the panel on by hand proves that an inactive dumper keeps hiding it, not just that
    // it was never shown.
    panel->SetActive(true);
    tools::SetLever("DumperBack", 1.0f);
    Step(10);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(X(bed), start);
}

// The flags are kept over a scene start, as the machine has them; the new scene's levers
// rest at 0.5, so a lever held by a finger through a restart leaves nothing moving.
TEST_F(DumperTest, ALeverHeldThroughARestartMovesNothingAfterIt) {
    Step();
    tools::SetLever("DumperBack", 1.0f);
    GameObject::Find("Input")->GetComponent<DumperWorkingToolInput>()->DumperBody();
    Step(30);
    LoadInline(dumperScene());
    Bind();
    // Confirms that the flag really survived the load, so the still bed below is owed to the new
    // lever at rest and not to a cleared flag.
    EXPECT_TRUE(DumperWorkingToolInput::DumperBackBodyFlag);
    const double start = X(bed);
    Step(60);
    EXPECT_EQ(X(bed), start);
}

class DumperArrowTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        trigger = Create("collect")->AddComponent<dumperArow>();
        trigger->arrow_loader = loaderArrow = Create("loader arrow")->AddComponent<LookAt>();
        trigger->arrow_sccoper = scoopArrow = Create("scoop arrow")->AddComponent<LookAt>();
        trigger->dumper = dumper = Create("Dumper");
    }
    // Makes a new object for each entry, so n entries stand for n different stones or loads. The
    // handler is called directly and no physics runs.
    void Enter(const std::string& tag, int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* g = Create(tag);
            g->tag = tag;
            trigger->OnTriggerEnter(g->AddComponent<BoxCollider>());
        }
    }
    dumperArow* trigger = nullptr;
    LookAt *loaderArrow = nullptr, *scoopArrow = nullptr;
    GameObject* dumper = nullptr;
};

TEST_F(DumperArrowTest, TheLoaderArrowTurnsToTheDumperAtTheEighthStoneOfLevelOne) {
    Gameconstant::selectedlevel = 1;
    Enter("Stone", 7);
    // Three sand entries bring the total to ten, which shows that sand does not count towards the
    // eighth stone.
    Enter("sand", 3);
    EXPECT_EQ(loaderArrow->target.get(), nullptr);
    EXPECT_EQ(scoopArrow->target.get(), nullptr);
    Enter("Stone", 1);
    EXPECT_EQ(loaderArrow->target.get(), dumper);
}

TEST_F(DumperArrowTest, TheExcavatorArrowTurnsAtTheFirstSandOfLevelsThreeAndNineOnly) {
    for (int level : {5, 3, 9}) {
        SCOPED_TRACE(level);
        Gameconstant::selectedlevel = level;
        // Cleared on each pass, so the target set on level 3 cannot be mistaken for one set on
        // level 9.
        scoopArrow->target = nullptr;
        Enter("Stone", 10);
        Enter("sand", 1);
        EXPECT_EQ(scoopArrow->target.get(), level == 5 ? nullptr : dumper);
        EXPECT_EQ(loaderArrow->target.get(), nullptr);
    }
}

} // namespace
} // namespace gb::test
