// The machine-tool pattern: lever look-ups, the joint step against its limits, the panel
// release, and the keyboard and gamepad on a panel's levers through the levers' bindings.
#include "TestWorld.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scripts/machines/LeverKeys.h"
#include "scripts/machines/MachineTools.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace gb::test {
namespace {

// Counts the handlers the levers are bound to; its release recentres the panel as a
// machine's release handler does.
class LeverLog : public Component {
    GB_COMPONENT(LeverLog, Component)
public:
    // Static, so it outlives the component and the test; SetUp clears it. Tests read it without
    // having to find the Log object.
    static inline std::vector<std::string> calls;
    // Logs the lever's value at the moment of the call, which shows that the lever was moved
    // before its handler ran. std::to_string prints six decimals, hence expectations such as "A
    // 1.000000".
    void PressA() { calls.push_back("A " + std::to_string(tools::LeverValue("LeverA"))); }
    void PressB() { calls.push_back("B " + std::to_string(tools::LeverValue("LeverB"))); }
    // The entry is logged before the panel is recentred, so a press that follows from the release
    // appears after it in the log.
    void Release() {
        calls.push_back("release");
        tools::ReleasePanel({"LeverA", "LeverB"}, {}, nullptr);
    }
};

// The trigger callbacks in the JSON name their methods as strings. These names have to match those
// strings exactly, or the bindings find no handler.
void LeverLog::describe(TypeInfo<LeverLog>& t) {
    t.method("PressA", &LeverLog::PressA);
    t.method("PressB", &LeverLog::PressB);
    t.method("Release", &LeverLog::Release);
}
const TypeDesc* LeverLog::typeDesc() const { return TypeDescOf<LeverLog>::get(); }

// Builds one lever as JSON text. The name serves as both id and object name, so "#LeverA" in the
// panel and the look-up by name reach the same object. The slider starts at 0.5, the middle of its
// travel, and both pointer events are bound to the object with id log.
std::string lever(const char* name, const char* press, const char* title) {
    // Makes one label child; an empty value leaves a Text for the panel to fill in, as Push, Pull
    // and Stick do.
    const auto text = [](const char* child, const char* value) {
        return std::string(R"({ "name": ")") + child + R"(", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": ")" +
               value + R"(" } ] })";
    };
    return std::string(R"({ "id": ")") + name + R"(", "name": ")" + name + R"(", "components": [
        { "type": "RectTransform", "sizeDelta": [40, 200] }, { "type": "Slider", "value": 0.5 },
        { "type": "EventTrigger", "triggers": [
          { "eventID": "PointerDown", "callback": [ { "target": "#log", "component": "LeverLog", "method": ")" + press + R"(" } ] },
          { "eventID": "PointerUp", "callback": [ { "target": "#log", "component": "LeverLog", "method": "Release" } ] } ] } ],
        "children": [ )" + text("Title", title) + ", " + text("Push", "") + ", " + text("Pull", "") + ", " + text("Stick", "") + " ] }";
}

class MachineTools : public TestWorld {
protected:
    // LeverLog must be registered before the panel is loaded, since the JSON names it as a
    // component type. Input is reset first because its state is static and could carry a held key
    // over from another test.
    void SetUp() override {
        TestWorld::SetUp();
        TypeRegistry::Get().add<LeverLog>();
        LeverLog::calls.clear();
        Input::Reset();
        // Ties the input pass to the world's frame, so a pushed key, axis or touch reaches the
        // levers when Step runs and not at the push.
        world->onInput = [] { RunInputPass(); };
        // The joint hangs below the tagged machine and has no tag itself. The order of the levers
        // list counts: keys and sticks are matched to levers by their place in it.
        LoadInline(R"({ "name": "Panel", "objects": [
          { "id": "log", "name": "Log", "components": [ { "type": "LeverLog" } ] },
          { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
          { "id": "machine", "name": "Machine", "tag": "Maincar", "children": [ { "id": "joint", "name": "Joint" } ] },
          { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "Panel", "components": [ { "type": "RectTransform" },
                { "type": "LeverKeys", "machine": "Digger", "levers": ["#LeverA", "#LeverB"] } ], "children": [ )" +
                   lever("LeverA", "PressA", "ARM") + ", " + lever("LeverB", "PressB", "TILT") + " ] } ] } ] }");
        joint = GameObject::Find("Joint");
    }
    // Input is reset before the world goes, so held keys and touches do not reach the next test.
    void TearDown() override {
        Input::Reset();
        TestWorld::TearDown();
    }
    // Pushes the change and runs one frame, so the handlers have been called by the time it
    // returns.
    void key(Key k, bool down) {
        Input::PushKey(k, down);
        Step();
    }
    GameObject* joint = nullptr;
};

// A fully pushed lever turns the joint until its rotation part lies beyond the lower limit. The
// limit is tested before a step, not clamped after it, so the joint may end slightly past it.
TEST_F(MachineTools, AJointTurnsAwayFromTheLeverUntilPastItsLimitAndCanTurnBack) {
    const tools::JointRow row{"LeverA", tools::Axis::X, 15.0f, tools::Part::X, -0.1003226, 0.1};
    EXPECT_FALSE(tools::TurnJoint(joint, row, 0.1f)) << "at rest";
    tools::SetLever("LeverA", 1.0f);
    int steps = 0;
    while (tools::TurnJoint(joint, row, 0.1f)) ++steps;
    EXPECT_LT(tools::RotationPart(joint, tools::Part::X), -0.1003226);
    // The allowance covers one step: 1.5 degrees changes the quaternion part by at most about
    // sin(0.75 degrees) = 0.0131.
    EXPECT_GT(tools::RotationPart(joint, tools::Part::X), -0.1003226 - 0.014) << "one step past at most";
    // The part is the sine of half the angle, so the limit lies at about 11.5 degrees. Seven steps
    // give 10.5 degrees, still inside; the eighth gives 12 degrees, or -0.1045, and the next call
    // returns false.
    EXPECT_EQ(steps, 8);   // 11.5 degrees at 1.5 degrees a step
    // The opposite lever position must still turn a joint that is past its limit, or it would be
    // stuck there for good.
    tools::SetLever("LeverA", 0.0f);
    EXPECT_TRUE(tools::TurnJoint(joint, row, 0.1f));
    EXPECT_TRUE(tools::IsActiveMachine(joint));
    // The joint counts as active through its parent's tag, so changing the parent alone is enough
    // to switch it off.
    joint->transform()->parent()->gameObject()->tag = "Untagged";
    EXPECT_FALSE(tools::IsActiveMachine(joint));
    // An unknown lever reads as resting, so code that asks for a lever the panel lacks sees no
    // movement.
    EXPECT_EQ(tools::LeverValue("NoSuchLever"), tools::kRest);
}

TEST_F(MachineTools, KeysPressTheLeversThroughTheirBindingsAndTwoHandsWorkTwoLevers) {
    // R pushes the first lever to 1, while G below pulls the second to 0; the two ends of the
    // slider are the two directions.
    key(Key::R, true);
    EXPECT_EQ(LeverLog::calls, (std::vector<std::string>{"A 1.000000"}));
    key(Key::G, true);
    EXPECT_EQ(LeverLog::calls.back(), "B 0.000000");
    LeverLog::calls.clear();
    key(Key::R, false);   // the release recentres both; B, still held, is pressed again
    EXPECT_EQ(LeverLog::calls, (std::vector<std::string>{"release", "B 0.000000"}));
    EXPECT_EQ(tools::LeverValue("LeverA"), tools::kRest);
    key(Key::G, false);
    EXPECT_EQ(LeverLog::calls.back(), "release");
    EXPECT_EQ(tools::LeverValue("LeverB"), tools::kRest);
}

TEST_F(MachineTools, AStickMovesItsLeverInProportionAndPressesAgainAsItMoves) {
    Input::PushGamepadAxis(GamepadAxis::RightY, 0.6f);
    Step();
    // Exactly one call shows that a stick held for a frame presses once and that the other lever
    // is left alone.
    ASSERT_EQ(LeverLog::calls.size(), 1u);
    EXPECT_EQ(LeverLog::calls[0].substr(0, 1), "B");
    const float first = tools::LeverValue("LeverB");
    EXPECT_GT(first, 0.5f);
    // The first value is compared, not fixed, so the test demands that more deflection moves the
    // lever further without tying it to a particular response curve.
    Input::PushGamepadAxis(GamepadAxis::RightY, 1.0f);
    Step();
    EXPECT_GT(tools::LeverValue("LeverB"), first);
    Input::PushGamepadAxis(GamepadAxis::RightY, 0.0f);
    Step();
    EXPECT_EQ(LeverLog::calls.back(), "release");
}

// The left stick steers and works no lever. An entry with a button reads only while it is
// held, and one without only while no button of the panel's entries is, so one axis works one
// lever at a time.
TEST_F(MachineTools, TheLeftStickWorksNoLeverAndAHeldButtonTurnsTheRightStickOver) {
    Input::PushGamepadAxis(GamepadAxis::LeftX, 1.0f);
    Input::PushGamepadAxis(GamepadAxis::LeftY, -1.0f);
    Step();
    EXPECT_TRUE(LeverLog::calls.empty());

    // One entry per lever, in the order of the levers list: the bare axis works LeverA, and the
    // same axis with the shoulder button works LeverB.
    GameObject::Find("Panel")->GetComponent<LeverKeys>()->sticks = {"RightY", "GamepadLeftShoulder+RightY"};
    Input::PushGamepadAxis(GamepadAxis::RightY, 1.0f);
    Step();
    EXPECT_EQ(LeverLog::calls, (std::vector<std::string>{"A 1.000000"}));
    LeverLog::calls.clear();
    // Counts the releases since the log was last cleared; exactly one per change-over means the
    // panel is not let go repeatedly.
    const auto letGo = [] { return std::count(LeverLog::calls.begin(), LeverLog::calls.end(), "release"); };
    key(Key::GamepadLeftShoulder, true);   // A let go (the panel recentred), B pressed
    EXPECT_EQ(letGo(), 1);
    EXPECT_EQ(LeverLog::calls.back(), "B 1.000000");
    EXPECT_EQ(tools::LeverValue("LeverA"), tools::kRest);
    LeverLog::calls.clear();
    // The axis is still at 1, so letting the button go hands the stick back to LeverA without a
    // new stick movement.
    key(Key::GamepadLeftShoulder, false);
    EXPECT_EQ(letGo(), 1);
    EXPECT_EQ(LeverLog::calls.back(), "A 1.000000");
    EXPECT_EQ(tools::LeverValue("LeverB"), tools::kRest);
}

// A hidden child gives "(hidden)" instead of its text, so a label that is switched off cannot be
// mistaken for one that is shown but empty. The lever and the child must both exist.
std::string childText(const char* lever, const char* child) {
    Transform* t = GameObject::Find(lever)->transform()->Find(child);
    return t->gameObject()->activeSelf() ? t->gameObject()->GetComponent<Text>()->text : "(hidden)";
}

// Each lever shows its two keys, and its stick once a gamepad is in use; the pause panel's
// list names the shown panel's levers by their titles, and the slots' keys when none shows.
TEST_F(MachineTools, EachLeverShowsItsKeysAndThePauseListNamesTheShownPanelsLevers) {
    Step();
    EXPECT_EQ(childText("LeverA", "Push") + childText("LeverA", "Pull"), "RF");
    EXPECT_EQ(childText("LeverB", "Push") + childText("LeverB", "Pull"), "TG");
    EXPECT_EQ(childText("LeverA", "Stick"), "(hidden)");
    // The list takes the machine name from the LeverKeys field and each lever's word from its
    // Title child in lower case, so ARM becomes arm.
    EXPECT_NE(LeverKeys::KeyList().find("Digger: R / F arm, T / G tilt"), std::string::npos) << LeverKeys::KeyList();

    // The stick is moved and then returned to zero, so the labels checked below must stay on after
    // the gamepad has been used, not just while it is deflected.
    Input::PushGamepadAxis(GamepadAxis::RightX, 0.5f);
    Step();
    Input::PushGamepadAxis(GamepadAxis::RightX, 0.0f);
    Step();
    EXPECT_EQ(childText("LeverA", "Stick"), "RS X");
    EXPECT_EQ(childText("LeverB", "Stick"), "RS Y");

    const int version = LeverKeys::KeyListVersion();
    GameObject::Find("Panel")->SetActive(false);
    // The version changes as soon as the panel is hidden, with no frame in between, so a reader
    // that compares versions knows to fetch the list again.
    EXPECT_NE(LeverKeys::KeyListVersion(), version);
    EXPECT_NE(LeverKeys::KeyList().find("tool levers 1 to 4"), std::string::npos) << LeverKeys::KeyList();
}

// Two fingers on two levers: lifting one recentres the panel, and the lever the other finger
// still holds is pressed again where that finger holds it.
TEST_F(MachineTools, AFingerStillOnALeverKeepsItWhenAnotherFingerLetsGo) {
    // Moves the second lever 200 units aside, well past the 40-unit width, so that each finger
    // lands on one lever. The step that follows comes before the screen rectangles are read.
    GameObject::Find("LeverB")->GetComponent<RectTransform>()->anchoredPosition = {200, 0};
    Step();
    const glm::vec2 a = GameObject::Find("LeverA")->GetComponent<RectTransform>()->screenRect().center();
    const glm::vec2 b = GameObject::Find("LeverB")->GetComponent<RectTransform>()->screenRect().center();
    // The fingers land 12 units off centre, one to each side, because a touch at the very centre
    // would leave the slider at its rest value.
    Input::PushTouch(0, TouchPhase::Began, a + glm::vec2(12, 0));
    Input::PushTouch(1, TouchPhase::Began, b - glm::vec2(12, 0));
    Step();
    const float held = tools::LeverValue("LeverA");
    // Guards the later comparison: had the touch not moved the lever, finding it unchanged after
    // the release would prove nothing.
    ASSERT_NE(held, tools::kRest);
    LeverLog::calls.clear();
    Input::PushTouch(1, TouchPhase::Ended, b - glm::vec2(12, 0));
    Step();
    EXPECT_EQ(tools::LeverValue("LeverA"), held);
    EXPECT_EQ(tools::LeverValue("LeverB"), tools::kRest);
    ASSERT_FALSE(LeverLog::calls.empty());
    // Release first and A last is the whole point: the panel is recentred as a unit, then the
    // remaining finger's lever is set and pressed again.
    EXPECT_EQ(LeverLog::calls.front(), "release");
    EXPECT_EQ(LeverLog::calls.back().substr(0, 1), "A");
    Input::PushTouch(0, TouchPhase::Ended, a + glm::vec2(12, 0));
    Step();
    EXPECT_EQ(tools::LeverValue("LeverA"), tools::kRest);
}

TEST_F(MachineTools, AHiddenPanelLetsGoOfItsLevers) {
    key(Key::R, true);
    // R is never let go in this test, so the release can come only from the panel being hidden.
    // Without it a machine would go on moving with no lever in sight.
    GameObject::Find("Panel")->SetActive(false);
    Step();
    EXPECT_EQ(LeverLog::calls.back(), "release");
}

} // namespace
} // namespace gb::test
