// A drag on the play area of the gameplay scene orbits the camera round the vehicle's view,
// with a finger or the mouse; a drag that starts on a control leaves the camera alone.
#include "e2e/GameplayWorld.h"

#include "platform/cameras/FollowCamera.h"
#include "platform/core/PlatformKind.h"
#include "scripts/driving/CameraController.h"
#include "scripts/driving/FreeRotateCamera.h"
#include "scripts/driving/OrbitView.h"

namespace gb::test {
namespace {

class OrbitViewTest : public GameplayWorld {
protected:
    void TearDown() override {
        Platform::SetCurrent(Platform::Kind::Desktop);
        GameplayWorld::TearDown();
    }
    GameObject* Camera() { return Obj("Main Camera"); }
    // A pointer pressed at `from`, moved `steps` times by `by`, then lifted.
    void Drag(bool touch, glm::vec2 from, glm::vec2 by, int steps) {
        glm::vec2 at = from;
        if (touch) Input::PushTouch(0, TouchPhase::Began, at);
        else Input::PushMouseButton(0, true, at);
        Step();
        for (int i = 0; i < steps; ++i) {
            at += by;
            if (touch) Input::PushTouch(0, TouchPhase::Moved, at);
            else Input::PushMouseMove(at);
            Step();
        }
        if (touch) Input::PushTouch(0, TouchPhase::Ended, at);
        else Input::PushMouseButton(0, false, at);
        Step();
    }
};

TEST_F(OrbitViewTest, ADragOnThePlayAreaOrbitsTheCameraAndOneOnAControlDoesNot) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "finger" : "mouse");
        Platform::SetCurrent(touch ? Platform::Kind::Android : Platform::Kind::Desktop);
        Play(2);
        auto* view = Camera()->GetComponent<OrbitView>();
        auto* orbit = Camera()->GetComponent<FreeRotateCamera>();
        ASSERT_NE(view, nullptr);
        // From the accelerator across the screen: the pedal keeps the press.
        const glm::vec2 gas = Obj("Accelerator")->GetComponent<RectTransform>()->screenRect().center();
        Drag(touch, gas, {-30, 0}, 10);
        EXPECT_FALSE(view->orbiting());
        EXPECT_TRUE(Camera()->GetComponent<FollowCamera>()->enabled());

        const float yaw = Camera()->transform()->eulerAngles().y;
        Drag(touch, {560, 200}, {6, 0}, 20);   // the free band: lower middle of the screen
        EXPECT_TRUE(view->orbiting());
        EXPECT_FALSE(Camera()->GetComponent<FollowCamera>()->enabled());
        EXPECT_GT(orbit->angleOffset(), 30.0f);
        StepSeconds(2);
        EXPECT_GT(std::abs(std::remainder(Camera()->transform()->eulerAngles().y - yaw, 360.0f)), 20.0f) << "the camera swung round";
    }
}

// After a drag, the camera button and a hand-over both give the camera back to the follow
// camera: kept swung round the old anchor, it looked past the machine and C seemed dead.
TEST_F(OrbitViewTest, TheCameraButtonAndAHandOverReturnAnOrbitedCameraToTheFollowView) {
    Play(3);
    auto* view = Camera()->GetComponent<OrbitView>();
    CameraController* cams = nullptr;
    scene().ForEachObject([&](GameObject* g) {
        if (!cams) cams = g->GetComponent<CameraController>();
    });
    ASSERT_NE(cams, nullptr);
    auto orbitAway = [&] {
        Drag(false, {560, 200}, {6, 0}, 20);
        ASSERT_TRUE(view->orbiting());
    };
    orbitAway();
    cams->ChangeCam();
    Step();
    EXPECT_FALSE(view->orbiting()) << "C";
    EXPECT_TRUE(Camera()->GetComponent<FollowCamera>()->enabled());

    cams->ChangeCam();
    orbitAway();
    GameObject* dumper = Obj("Dumper");
    ASSERT_NE(dumper, nullptr);
    cams->SetDefaultCamPos(dumper);
    Step();
    EXPECT_FALSE(view->orbiting()) << "a hand-over";
    EXPECT_EQ(Camera()->GetComponent<FollowCamera>()->target.get(), dumper->transform()->Find("CamerasPos")->GetChild(1));
}

} // namespace
} // namespace gb::test
