/*
 * Runs the driving cameras in small scenes and checks where they end up after whole frames. Each
 * of the three fixtures builds its scene in SetUp; tests then set fields or push input, call Step,
 * and read the components' state. The vehicle camera tests follow one controller that hands the
 * same anchor to a follow camera and a rig. The orbit tests turn pointer drags into angle and
 * height offsets, and the clipper tests put boxes in front of the near plane and count the steps
 * the camera takes. Input is pushed before the Step that is to see it.
 */
#include "DrivingFixture.h"

#include "platform/cameras/FollowCamera.h"
#include "platform/cameras/VehicleCameraRig.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"
#include "scripts/driving/CameraClipper.h"
#include "scripts/driving/CameraController.h"
#include "scripts/driving/FreeRotateCamera.h"
#include "scripts/state/Gameconstant.h"

namespace gb::test {
namespace {

// Vehicle cameras ---------------------------------------------------------------------

class VehicleCameras : public DrivingTest {
protected:
    // No Step is taken here, so a test can still choose the level or a rig target before the
    // components have their first frame. The "Maincar" tag makes the truck the active vehicle.
    void SetUp() override {
        DrivingTest::SetUp();
        GameObject* main = Create("Main Camera");
        follow = main->AddComponent<FollowCamera>();
        rig = Create("rig")->AddComponent<VehicleCameraRig>();
        controller = Create("cameras")->AddComponent<CameraController>();
        controller->MainCam = main;
        controller->cam1 = rig;
        car = vehicle("truck");
        car->tag = "Maincar";
    }
    GameObject* vehicle(const std::string& name) {
        GameObject* v = Create(name);
        GameObject* pos = Create("CamerasPos", v->transform());
        // The anchors are looked up by child index, so the order of creation decides which view
        // uses which one; their names play no part.
        for (int i = 0; i < 4; ++i) Create("anchor" + std::to_string(i), pos->transform());
        Create("FixedTargetPos", v->transform());
        return v;
    }
    static Transform* anchor(GameObject* v, int i) { return v->transform()->Find("CamerasPos")->GetChild(i); }
    // The follow camera and the rig have to share one anchor, while distance and height are
    // checked on the follow camera only.
    void expectView(GameObject* v, int anchorIndex, float distance, float height) {
        EXPECT_EQ(follow->target.get(), anchor(v, anchorIndex));
        EXPECT_FLOAT_EQ(follow->distance, distance);
        EXPECT_FLOAT_EQ(follow->height, height);
        EXPECT_EQ(rig->target.get(), anchor(v, anchorIndex));
    }

    FollowCamera* follow = nullptr;
    VehicleCameraRig* rig = nullptr;
    CameraController* controller = nullptr;
    GameObject* car = nullptr;
};

TEST_F(VehicleCameras, StartAimsTheRigAtTheActiveVehicle) {
    Step();
    EXPECT_EQ(rig->target.get(), car->transform());
    EXPECT_EQ(rig->fixedTarget.get(), car->transform()->Find("FixedTargetPos"));
    EXPECT_FLOAT_EQ(rig->followDistance, 8.0f);
}

TEST_F(VehicleCameras, ForkLifterLevelBringsTheRigCloser) {
    Gameconstant::selectedlevel = 10;
    Step();
    EXPECT_FLOAT_EQ(rig->followDistance, 5.0f);
    EXPECT_FLOAT_EQ(rig->followHeight, 3.0f);
    EXPECT_FLOAT_EQ(rig->orbitDistance, 5.0f);
}

TEST_F(VehicleCameras, TowerCraneLevelKeepsTheSceneTarget) {
    Gameconstant::selectedlevel = 7;
    GameObject* crane = Create("crane");
    // The target is set before the first Step because that is the frame in which the rig would
    // otherwise be aimed at the active vehicle.
    rig->target = crane->transform();
    Step();
    EXPECT_EQ(rig->target.get(), crane->transform());
}

// From view 2 the button runs 3, 4, 5, 1, 2; a vehicle change shows view 2 but the ring
// goes on from where it was.
TEST_F(VehicleCameras, ViewRingAndDefaultPosition) {
    struct View { int anchor; float distance, height; };
    // The rows are views 3, 4, 5, 1 and 2 in press order. Views 5 and 1 share anchor 0 and differ
    // only in height, 9 against 3, so the anchor alone can't tell them apart.
    const View ring[] = {{2, 5, 1}, {3, 5, 1}, {0, 10, 9}, {0, 10, 3}, {1, 1, 0.2f}};
    Step();
    controller->SetDefaultCamPos(car);
    expectView(car, 1, 1, 0.2f);
    EXPECT_EQ(controller->currentView(), 2);
    for (const View& v : ring) {
        controller->ChangeCam();
        expectView(car, v.anchor, v.distance, v.height);
    }
    EXPECT_EQ(controller->currentView(), 2);

    // Two presses take the ring from view 2 to view 4. The new vehicle then shows view 2's anchor,
    // but the next press gives view 5 (anchor 0, distance 10, height 9), not view 3.
    controller->ChangeCam();
    controller->ChangeCam();
    ASSERT_EQ(controller->currentView(), 4);
    GameObject* dumper = vehicle("Dumper");
    controller->SetDefaultCamPos(dumper);
    expectView(dumper, 1, 1, 0.2f);
    controller->ChangeCam();
    expectView(dumper, 0, 10, 9);
}

// Before any hand-over the button takes the active vehicle's views; with no active vehicle,
// or one without views, it only counts.
TEST_F(VehicleCameras, ChangeCamBeforeAHandOverTakesTheActiveVehiclesViews) {
    Step();
    controller->ChangeCam();
    EXPECT_EQ(controller->currentView(), 3);
    expectView(car, 2, 5, 1);

    // With the tag gone there is no active vehicle to fall back on, and the object handed over has
    // no anchors. The count still goes from 3 to 4, while the follow camera stays on the truck's
    // anchor 2.
    car->tag = "Untagged";
    controller->SetDefaultCamPos(Create("no cameras"));
    controller->ChangeCam();
    EXPECT_EQ(controller->currentView(), 4);
    EXPECT_EQ(follow->target.get(), anchor(car, 2));
}

// Orbit camera ---------------------------------------------------------------------------

class OrbitCamera : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        // The zones and drags are in pixels, so the expected numbers below hold only for this
        // screen size.
        Screen::SetSize(960, 640);
        target = Create("target");
        orbit = Create("camera")->AddComponent<FreeRotateCamera>();
        orbit->target = target;
        Step();
    }
    // A point of the free band, in screen pixels from the bottom left.
    static constexpr glm::vec2 kFree{480, 100};

    GameObject* target = nullptr;
    FreeRotateCamera* orbit = nullptr;
};

TEST_F(OrbitCamera, ExclusionZonesCoverTopLeftAndRight) {
    EXPECT_FLOAT_EQ(orbit->zone(0).height, 250.0f);
    EXPECT_FLOAT_EQ(orbit->zone(1).width, 300.0f);
    EXPECT_FLOAT_EQ(orbit->zone(2).x, 600.0f);
    EXPECT_FLOAT_EQ(orbit->zone(2).width, 400.0f);
    // An unused zone must be empty, so that even its own corner at 0,0 is outside it and blocks no
    // drag.
    EXPECT_FALSE(orbit->zone(3).Contains({0, 0}));
    struct Case { glm::vec2 screen; bool turns; };
    // The screen is 640 high, so y 389 is 251 px below the top and free, while y 391 is 249 px
    // below it and blocked. At the sides a zone includes its left edge and excludes its right one:
    // x 300 is free, x 600 is not.
    const Case cases[] = {
        {{480, 200}, true}, {{480, 389}, true}, {{480, 391}, false},   // top 250 px, measured from the top
        {{299, 200}, false}, {{300, 200}, true}, {{599, 200}, true}, {{600, 200}, false},
    };
    // Press in the free band, then move onto the point: the move's own position decides.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        // The angle carries over from case to case, so each case compares against its own starting
        // value.
        const float before = orbit->angleOffset();
        Input::PushMouseButton(0, true, {450, 200});
        Step();
        Input::PushMouseMove(c.screen);
        Step();
        Input::PushMouseButton(0, false, c.screen);
        Step();
        EXPECT_EQ(orbit->angleOffset() != before, c.turns);
    }
}

// Whole pixels, halved with truncation: 1 px a frame turns nothing, ±3 px turn ±1 degree,
// 4.9 px (integer parts 484, 489, ...) 2 degrees.
TEST_F(OrbitCamera, MouseDragTurnsInIntegerSteps) {
    struct Case { float px; float degreesPerFrame; };
    // At 4.9 px a frame the integer positions run 480, 484, 489, 494, 499, 504. The differences
    // are 4 and then 5, and both halve to 2, so five frames turn 10 degrees.
    for (const Case c : {Case{1, 0}, Case{3, 1}, Case{-3, -1}, Case{4.9f, 2}}) {
        SCOPED_TRACE(c.px);
        glm::vec2 p = kFree;
        Input::PushMouseButton(0, true, p);
        Step();
        const float start = orbit->angleOffset();
        for (int i = 0; i < 5; ++i) {
            p.x += c.px;
            Input::PushMouseMove(p);
            Step();
        }
        EXPECT_NEAR(orbit->angleOffset() - start, 5 * c.degreesPerFrame, 1e-5f);
        Input::PushMouseButton(0, false, p);
        Step();
    }
}

TEST_F(OrbitCamera, MouseHeightClampsToMinusOneAndReleaseResetsDamping) {
    Input::PushMouseButton(0, true, kFree);
    Step();
    // 200 px at 0.05 a pixel would lower the camera by 10, and the clamp stops it at -1.
    Input::PushMouseMove(kFree + glm::vec2(0, 200));   // up: lower with the mouse
    Step();
    EXPECT_FLOAT_EQ(orbit->heightOffset(), -1.0f);
    EXPECT_FLOAT_EQ(orbit->rotationDamping, 6.0f);
    EXPECT_FLOAT_EQ(orbit->heightDamping, 6.0f);
    // Coming back down 40 px raises the offset by 2, from -1 to 1. The drag counts on from the
    // clamped value, so the overshoot doesn't have to be undone first.
    Input::PushMouseMove(kFree + glm::vec2(0, 160));
    Step();
    EXPECT_FLOAT_EQ(orbit->heightOffset(), 1.0f);
    Input::PushMouseButton(0, false, kFree + glm::vec2(0, 160));
    Step();
    // Release brings only the rotation damping back down; the height damping keeps its drag value
    // of 6.
    EXPECT_FLOAT_EQ(orbit->rotationDamping, 2.0f);
    EXPECT_FLOAT_EQ(orbit->heightDamping, 6.0f);
    EXPECT_NEAR(orbit->height, 2.0f, 1e-5f);
}

TEST_F(OrbitCamera, TouchDragRaisesClampsAtZeroAndStopsForTwoFingers) {
    Platform::SetCurrent(Platform::Kind::Android);
    Input::PushTouch(0, TouchPhase::Began, kFree);
    Step();
    // Touch works the other way round from the mouse: moving up raises the camera, and the floor
    // is 0 instead of -1.
    Input::PushTouch(0, TouchPhase::Moved, kFree + glm::vec2(0, -100));   // down: stays at 0
    Step();
    EXPECT_FLOAT_EQ(orbit->heightOffset(), 0.0f);
    // From -100 to -40 is 60 px up, which at 0.05 a pixel gives 3.
    Input::PushTouch(0, TouchPhase::Moved, kFree + glm::vec2(0, -40));
    Step();
    EXPECT_FLOAT_EQ(orbit->heightOffset(), 3.0f);
    // Another 140 px would add 7 and make 10, so 4.5 is the upper clamp.
    Input::PushTouch(0, TouchPhase::Moved, kFree + glm::vec2(0, 100));
    Step();
    EXPECT_FLOAT_EQ(orbit->heightOffset(), 4.5f);

    Input::PushTouch(1, TouchPhase::Began, {700, 100});
    Step();
    // While a second finger is down, 60 px of sideways movement by the first turns nothing.
    Input::PushTouch(0, TouchPhase::Moved, kFree + glm::vec2(60, 100));
    Step();
    EXPECT_FLOAT_EQ(orbit->angleOffset(), 0.0f);
    Input::PushTouch(1, TouchPhase::Ended, {700, 100});
    Step(2);
    Input::PushTouch(0, TouchPhase::Moved, kFree + glm::vec2(80, 100));
    Step();
    // The last step taken was at x 480 and the finger is now at 560, so 80 px halve to 40 degrees.
    // The 60 px moved under two fingers are included.
    EXPECT_FLOAT_EQ(orbit->angleOffset(), 40.0f);   // measured from the last step taken
}

// A touch that starts in the left zone turns nothing there; in the free band its first step
// is measured from the last stored position.
TEST_F(OrbitCamera, TouchFromAZoneJumpsFromTheLastStoredPosition) {
    Platform::SetCurrent(Platform::Kind::Android);
    Input::PushTouch(0, TouchPhase::Began, {100, 200});
    Step();
    Input::PushTouch(0, TouchPhase::Moved, {200, 200});
    Step();
    EXPECT_FLOAT_EQ(orbit->angleOffset(), 0.0f);
    Input::PushTouch(0, TouchPhase::Moved, {400, 200});
    Step();
    // 200 degrees is 400 px halved, so the step is measured from a stored x of 0. Neither the
    // start at 100 nor the move to 200 inside the zone was stored; counting from 200 would give
    // 100 degrees.
    EXPECT_FLOAT_EQ(orbit->angleOffset(), 200.0f);
}

TEST_F(OrbitCamera, CameraSitsBehindTheTargetAndLooksAtIt) {
    target->transform()->setPosition({0, 1, 0});
    orbit->transform()->setPosition({0, 1, -5});
    Step(120);
    const Transform* cam = orbit->transform();
    EXPECT_NEAR(glm::distance(cam->position(), glm::vec3(0, 1, -5)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(cam->forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-3f);
    // Turned by 90 degrees the target faces +X, so 5 m behind it is x -5. The camera gets there
    // gradually, hence the 300 frames and the wider tolerance.
    target->transform()->setEulerAngles({0, 90, 0});
    Step(300);
    EXPECT_NEAR(glm::distance(cam->position(), glm::vec3(-5, 1, 0)), 0.0f, 1e-2f);
    // Pausing has to freeze the camera where it stands, even though the target moves 10 m away.
    FreeRotateCamera::isPaused = true;
    target->transform()->setPosition({10, 1, 0});
    Step(10);
    EXPECT_NEAR(glm::distance(cam->position(), glm::vec3(-5, 1, 0)), 0.0f, 1e-2f);
}

// Camera clipper -------------------------------------------------------------------------

// The camera 3 m behind a pivot at the origin, looking along +Z; near plane 0.3 m.
class Clipper : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        // The aspect ratio sets the width of the near plane, and so whether the box at its right
        // edge is in the way.
        Screen::SetSize(1280, 720);
        GameObject* camObj = Create("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<Camera>();
        pivot = Create("pivot");
    }
    // A box between the camera and the right edge of its near plane, `length` metres deep.
    GameObject* wall(float length, int layer = Layers::kDefault) {
        GameObject* w = Create("wall");
        w->setLayer(layer);
        auto* box = w->AddComponent<BoxCollider>();
        box->size = {0.1f, 0.1f, length};
        // The near face is at z -2.75 for every length, 0.25 m ahead of the camera and just before
        // the near plane at -2.7. A longer box only reaches further forward.
        w->transform()->setPosition({0.3f, 0.0f, -3.0f + 0.25f + length * 0.5f});
        return w;
    }
    CameraClipper* enableClipper() { return pivot->AddComponent<CameraClipper>(); }
    float camZ() const { return cam->transform()->position().z; }

    Camera* cam = nullptr;
    GameObject* pivot = nullptr;
};

TEST_F(Clipper, EnablePlacesTheCameraBehindThePivot) {
    pivot->transform()->setPosition({1, 2, 3});
    pivot->transform()->setEulerAngles({0, 90, 0});
    pivot->transform()->setLocalScale({2, 2, 2});
    enableClipper();
    // The 3 m offset is in the pivot's space: scale 2 makes it 6 m, and the 90 degree turn lays it
    // along -X, so x is 1 - 6 = -5.
    EXPECT_NEAR(glm::distance(cam->transform()->position(), glm::vec3(-5, 2, 3)), 0.0f, 1e-4f);
}

TEST_F(Clipper, ClearViewLeavesTheCamera) {
    auto* clipper = enableClipper();
    Step(3);
    EXPECT_EQ(clipper->lastSteps(), 0);
    EXPECT_FLOAT_EQ(camZ(), -3.0f);
}

// A wall cutting one edge of the near plane moves the camera by whole near-clip steps,
// as many in one frame as it takes.
TEST_F(Clipper, BlockedViewMovesForwardByNearClipSteps) {
    struct Case { float length; int steps; };
    // The 0.1 m box ends at z -2.65, and one step takes the near plane from -2.7 to -2.4, past it.
    // The 0.8 m box ends at -1.95: after two steps the near plane is at -2.1, still inside, and
    // the third takes it to -1.8.
    for (const Case c : {Case{0.1f, 1}, Case{0.8f, 3}}) {
        SCOPED_TRACE(c.length);
        GameObject* w = wall(c.length);
        auto* clipper = enableClipper();
        Step();
        EXPECT_EQ(clipper->lastSteps(), c.steps);
        EXPECT_NEAR(camZ(), -3.0f + 0.3f * static_cast<float>(c.steps), 1e-4f);
        // The corrected position has to hold: with the view now clear, a second frame takes no
        // further step.
        Step();
        EXPECT_EQ(clipper->lastSteps(), 0);
        // Both objects go before the next case; the new clipper then puts the camera back at z -3,
        // where the expected positions start from.
        Destroy(clipper);
        Destroy(w);
        Step();
    }
}

TEST_F(Clipper, OnlyTheDefaultLayerBlocks) {
    // The same box on the default layer costs three steps, so zero steps here comes from the layer
    // and not from the placement.
    wall(0.8f, Layers::kWater);
    wall(0.8f, Layers::kIgnoreRaycast);
    auto* clipper = enableClipper();
    Step(2);
    EXPECT_EQ(clipper->lastSteps(), 0);
    EXPECT_FLOAT_EQ(camZ(), -3.0f);
}

// The follow camera places the camera in the late pass; the clipper's correction comes after
// it, so a wall between the machine and the camera ends the frame behind the camera, and a
// moving body (the machine's own, a load) never pulls it in.
TEST_F(Clipper, AFollowCameraBehindAWallEndsTheFrameInFrontOfIt) {
    GameObject* car = Create("car");
    auto* follow = cam->gameObject()->AddComponent<FollowCamera>();
    follow->target = car->transform();
    follow->distance = 8.0f;
    follow->height = 0.0f;
    cam->transform()->setPosition({0, 0, -8});
    GameObject* load = Create("load");
    // This box lies right on the line from the camera to the car, so only its Rigidbody keeps it
    // from counting as a wall.
    load->AddComponent<BoxCollider>()->size = {1, 1, 1};
    load->AddComponent<Rigidbody>()->isKinematic = true;
    load->transform()->setPosition({0, 0, -2});
    enableClipper();
    Step(3);
    EXPECT_NEAR(camZ(), -8.0f, 1e-3f) << "a body is no wall";

    GameObject* w = Create("wall");
    w->AddComponent<BoxCollider>()->size = {20, 20, 1};
    // The wall spans z -8 to -7, and the follow camera wants to be at -8, on its far face.
    w->transform()->setPosition({0, 0, -7.5f});
    // The follow camera pulls back towards -8 in every frame, so the correction has to hold in
    // each one and not just in the first.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        ASSERT_GT(camZ(), -7.0f) << "frame " << frame;
        // The upper limit keeps the camera close to the wall's front face: no further than the
        // near distance plus the gap, with a little tolerance.
        ASSERT_LT(camZ(), -7.0f + cam->nearClipPlane + CameraClipper::kWallGap + 1e-3f);
    }
}

TEST_F(Clipper, ALongObstacleTakesAtMostTheBoundPerFrame) {
    wall(200.0f);
    auto* clipper = enableClipper();
    Step();
    EXPECT_EQ(clipper->lastSteps(), CameraClipper::kMaxSteps);
    EXPECT_NEAR(camZ(), -3.0f + 0.3f * CameraClipper::kMaxSteps, 1e-3f);
    // The box is far too long to clear in one frame. The next frame goes on from where the last
    // one stopped, with the full number of steps again.
    Step();
    EXPECT_EQ(clipper->lastSteps(), CameraClipper::kMaxSteps);
}

} // namespace
} // namespace gb::test
