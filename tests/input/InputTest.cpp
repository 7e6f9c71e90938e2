/*
 * Pushes raw key, mouse, touch and gamepad events into Input, advances frames and checks what a
 * game would read. A push only queues its event; the next frame applies it, so the reads follow a
 * Step or a BeginFrame. Later parts of a test build on what earlier ones left held.
 */
#include "TestWorld.h"

#include "anim/WarningLog.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace gb::test {
namespace {

class InputTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        world->onInput = RunInputPass;
    }
};

TEST_F(InputTest, KeysAreDownHeldAndUpFrameByFrame) {
    Input::PushKey(Key::Space, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    Input::PushKey(Key::Space, false);
    Step();
    // On the release frame the key already reads as not held; the up flag lasts that one frame.
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

// A tap that comes and goes between two frames is still seen down for one frame.
TEST_F(InputTest, PressAndReleaseInOneFrameSpanTwoFrames) {
    // All devices share one queue, and a release waits when its press came in the same frame.
    // Frame 1 takes Escape down, frame 2 Escape up and mouse down, frame 3 mouse up and touch
    // begin, frame 4 touch end. Frame 5 drops the ended touch.
    Input::PushKey(Key::Escape, true);
    Input::PushKey(Key::Escape, false);
    Input::PushMouseButton(0, true, {10, 10});
    Input::PushMouseButton(0, false, {20, 20});
    Input::PushTouch(2, TouchPhase::Began, {5, 5});
    Input::PushTouch(2, TouchPhase::Ended, {6, 6});
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
    EXPECT_EQ(Input::touchCount(), 0);   // everything after the first waiting release waits too
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(20, 20, 0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(6, 6));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::pendingEvents(), 0u);
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    Input::PushTouch(0, TouchPhase::Began, {100, 100});
    Input::PushTouch(1, TouchPhase::Began, {500, 100});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Moves within one frame add up: from (100, 100) to (130, 90) is (30, -10), not just the last
    // hop of (20, -10).
    Input::PushTouch(0, TouchPhase::Moved, {110, 100});
    Input::PushTouch(0, TouchPhase::Moved, {130, 90});
    Step();
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, glm::vec2(30, -10));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Input::PushReleaseAll();   // focus lost
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    WarningLog warnings;
    // An index past the last touch gives a Canceled touch, and the two calls warn only once.
    EXPECT_EQ(Input::GetTouch(4).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(4).phase, TouchPhase::Canceled);
    EXPECT_EQ(warnings.count(), 1u);
}

// Keys ease the axis to full in 0.2 s and back to 0 in 0.125 s, snapping to 0 on reversal; a
// stick reads raw past its dead zone; the source further from 0 wins.
TEST_F(InputTest, AxesSmoothKeysAndReadSticks) {
    const float dt = 1.0f / 60.0f;
    // This comes to 1/12, about 0.083 a frame: twelve frames reach 1 and six reach 0.5.
    const float up = AxisSettings{}.sensitivity * dt;
    Input::PushKey(Key::RightArrow, true);
    Step(1, dt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), up, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Step(11, dt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-5f) << "full after 0.2 s";
    Input::PushKey(Key::RightArrow, false);
    // 0.125 s is 7.5 frames, so after seven the axis is still above 0. The eighth would overshoot
    // and is clamped to exactly 0.
    Step(7, dt);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.0f);
    Step(1, dt);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "centred after 0.125 s";
    // Three frames bring the axis to 0.25. When A replaces D it drops to 0 and steps to -0.083;
    // without the snap it would read about 0.167.
    Input::PushKey(Key::D, true);
    Step(3, dt);
    Input::PushKey(Key::D, false);
    Input::PushKey(Key::A, true);
    Step(1, dt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -up, 1e-5f) << "a reversal starts from 0";
    Input::PushKey(Key::A, false);
    Step(1, dt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);

    Input::PushKey(Key::W, true);
    Step(6, dt);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4f);
    // The stick counts as 0 here, so the held W eases on to 7/12. At -1 the stick then outweighs
    // the key and shows in full at once.
    Input::PushGamepadAxis(GamepadAxis::LeftY, -0.1f);   // inside the dead zone
    Step(1, dt);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f + up, 1e-4f);
    Input::PushGamepadAxis(GamepadAxis::LeftY, -1.0f);
    Step(1, dt);
    EXPECT_EQ(Input::GetAxis("Vertical"), -1.0f);
    Input::PushGamepadAxis(GamepadAxis::LeftX, 0.595f);
    Step(1, dt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);

    WarningLog warnings;
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(warnings.countWith({"Jump"}), 1u);
}

TEST_F(InputTest, KeyNamesReadInAnyCase) {
    EXPECT_EQ(KeyFromName("space"), Key::Space);
    EXPECT_EQ(KeyFromName("UpArrow"), Key::UpArrow);
    EXPECT_EQ(KeyFromName("Spcae"), Key::None);
    // Value 0 is left out. The round trip also fails if two keys share a name, as a name leads
    // back to only one key.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        EXPECT_EQ(KeyFromName(KeyName(static_cast<Key>(k))), static_cast<Key>(k)) << KeyName(static_cast<Key>(k));
}

// A key the UI took reads as up until it is released, then works again.
TEST_F(InputTest, SwallowedKeyReadsUpUntilReleased) {
    Input::PushKey(Key::Escape, true);
    // BeginFrame is called directly, not through Step, so the key can be swallowed within the
    // frame that reports it down.
    Input::BeginFrame(0.016f);
    ASSERT_TRUE(Input::GetKeyDown(Key::Escape));
    Input::Swallow(Key::Escape);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::KeysDown().empty());
    Input::BeginFrame(0.016f);
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    Input::PushKey(Key::Escape, false);
    Input::BeginFrame(0.016f);
    // The release ends the swallowing but is not reported, so no up appears for a press the UI
    // took.
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
    Input::PushKey(Key::Escape, true);
    Input::BeginFrame(0.016f);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    Input::Swallow(Key::Space);   // not held: nothing to take
    EXPECT_FALSE(Input::Swallowed(Key::Space));
}

} // namespace
} // namespace gb::test
