/*
 * Moves a car with a small driving component and checks where the camera components place a second
 * object. The fixture builds both objects, and each test adds the camera component it needs to
 * cam. Places are mostly compared in the car's own frame, so the expected offsets hold wherever it
 * has driven and whichever way it faces. Runs of several seconds let the damping settle, while
 * single frames show what happens at once.
 */
#include "TestWorld.h"
#include "anim/WarningLog.h"

#include "platform/cameras/FollowCamera.h"
#include "platform/cameras/VehicleCameraRig.h"

namespace gb::test {
namespace {

// Drives its object forward along its heading, turning at a steady rate.
class Driver : public Component {
    GB_COMPONENT(Driver, Component)
public:
    float speed = 10.0f;      // m/s
    float turnRate = 0.0f;    // degrees per second
    // Turns before moving, so a frame's movement already uses the new heading.
    void Update() override {
        transform()->Rotate({0, 1, 0}, turnRate * Time::deltaTime);
        transform()->Translate(transform()->forward() * speed * Time::deltaTime);
    }
};
GB_DEFINE_COMPONENT(Driver)
void Driver::describe(TypeInfo<Driver>& t) {
    t.field("speed", &Driver::speed);
    t.field("turnRate", &Driver::turnRate);
}

class Cameras : public TestWorld {
protected:
    // The base set-up comes first because Create needs its world, and Driver is registered before
    // it is added. The camera starts far from any expected place, so a camera that does not move
    // cannot pass the placement checks.
    void SetUp() override {
        TestWorld::SetUp();
        TypeRegistry::Get().add<Driver>();
        car = Create("Maincar");
        car->transform()->setPosition({0, 1, 0});
        driver = car->AddComponent<Driver>();
        cam = Create("MainCamera");
        cam->transform()->setPosition({30, 20, 30});
    }
    // The camera's offset from the car in the car's frame.
    glm::vec3 offsetInCarFrame() const {
        // Turns the world offset into the car's axes, where forward is +z: 6 m behind and 2.5 m
        // above reads (0, 2.5, -6).
        return car->transform()->InverseTransformDirection(cam->transform()->position() - car->transform()->position());
    }
    bool looksAtCar() const {
        const glm::vec3 to = glm::normalize(car->transform()->position() - cam->transform()->position());
        // A dot product of 0.999 allows about 2.6 degrees of error. Camera and car must not share
        // a position, as the direction between them would have no length.
        return glm::dot(cam->transform()->forward(), to) > 0.999f;
    }
    GameObject* car = nullptr;
    GameObject* cam = nullptr;
    Driver* driver = nullptr;
};

TEST_F(Cameras, FollowCameraConvergesBehindAMovingTarget) {
    auto* follow = cam->AddComponent<FollowCamera>();
    follow->target = car->transform();
    follow->distance = 6.0f;
    follow->height = 2.5f;
    // Facing +x instead of +z makes the test fail for a camera that follows world axes and not the
    // car's heading.
    car->transform()->setEulerAngles({0, 90, 0});
    StepSeconds(5.0);
    const glm::vec3 o = offsetInCarFrame();
    EXPECT_NEAR(o.z, -6.0f, 0.05f);
    EXPECT_NEAR(o.x, 0.0f, 0.05f);
    EXPECT_NEAR(o.y, 2.5f, 0.05f);
    EXPECT_TRUE(looksAtCar());
    // Turning, the camera lags the heading a little and stays at its distance.
    driver->turnRate = 30.0f;
    // Turns the car by 90 degrees in all, 30 per second.
    StepSeconds(3.0);
    const glm::vec3 lag = offsetInCarFrame();
    EXPECT_GT(std::abs(lag.x), 0.2f);
    // The sideways lag runs along a circle: the horizontal distance stays 6 while x moves off 0.
    EXPECT_NEAR(glm::length(glm::vec2(lag.x, lag.z)), 6.0f, 0.05f);
    driver->turnRate = 0.0f;
    StepSeconds(5.0);
    EXPECT_NEAR(offsetInCarFrame().x, 0.0f, 0.05f);
}

TEST_F(Cameras, FollowCameraDampsHeightAndStandsStillWhenFrozen) {
    auto* follow = cam->AddComponent<FollowCamera>();
    follow->target = car->transform();
    driver->speed = 0.0f;
    Step();
    const float y0 = cam->transform()->position().y;
    EXPECT_GT(y0, 1.0f + follow->height + 1.0f);   // still on its way down from 20
    Time::timeScale = 0.0f;
    // The damping runs on scaled time, so at scale 0 the height must stay exactly the same.
    StepSeconds(1.0);
    EXPECT_EQ(cam->transform()->position().y, y0);
    follow->target = nullptr;   // no target: the camera stays put
    Time::timeScale = 1.0f;
    StepSeconds(1.0);
    EXPECT_EQ(cam->transform()->position().y, y0);
}

// A cut lands in one frame where the damping would take seconds, then damps again.
TEST_F(Cameras, FollowCameraCutLandsAtOnceThenDampsAgain) {
    auto* follow = cam->AddComponent<FollowCamera>();
    follow->target = car->transform();
    follow->distance = 6.0f;
    follow->height = 2.5f;
    driver->speed = 0.0f;
    car->transform()->setEulerAngles({0, 90, 0});
    // Takes effect in the next frame, hence the Step before the checks and a tolerance far tighter
    // than for the damped follow.
    follow->Cut();
    Step();
    const glm::vec3 o = offsetInCarFrame();
    EXPECT_NEAR(o.z, -6.0f, 1e-3f);
    EXPECT_NEAR(o.y, 2.5f, 1e-3f);
    EXPECT_TRUE(looksAtCar());
    // The goal jumps from 2.5 to 9 m. Staying below 5 after one frame shows that the cut was used
    // up and damping is back.
    follow->height = 9.0f;
    Step();
    EXPECT_LT(offsetInCarFrame().y, 5.0f);
}

TEST_F(Cameras, RigModesPlaceTheCamera) {
    GameObject* anchor = Create("FixedTargetPos", car->transform());
    // As a child of the car, the anchor moves and turns with it.
    anchor->transform()->setLocalPosition({0, 1.5f, 0.5f});
    auto* rig = cam->AddComponent<VehicleCameraRig>();
    rig->target = car->transform();
    rig->fixedTarget = anchor->transform();
    driver->speed = 2.0f;

    rig->SetMode(CameraMode::Fixed);
    Step(10);
    // At 2 m/s the car moves about 0.033 m per frame, so a camera placed before the car's Update
    // would miss this tolerance.
    EXPECT_NEAR(glm::distance(cam->transform()->position(), anchor->transform()->position()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(cam->transform()->forward(), car->transform()->forward()), 1.0f, 1e-4f);

    rig->NextMode();
    EXPECT_EQ(rig->mode, CameraMode::SmoothFollow);
    rig->followDistance = 5.0f;
    rig->followHeight = 3.0f;
    StepSeconds(5.0);
    EXPECT_NEAR(offsetInCarFrame().z, -5.0f, 0.05f);
    EXPECT_NEAR(offsetInCarFrame().y, 3.0f, 0.05f);

    rig->NextMode();
    EXPECT_EQ(rig->mode, CameraMode::Orbit);
    rig->orbitDistance = 5.0f;
    rig->orbitPitch = 0.0f;
    // Adds 90 degrees of yaw and tries to add 500 of pitch, which is held at the maximum. The next
    // call takes that maximum off again, leaving a level orbit with the yaw kept.
    rig->Orbit(90.0f, 500.0f);
    EXPECT_EQ(rig->orbitPitch, rig->orbitMaxPitch);
    rig->Orbit(0.0f, -rig->orbitMaxPitch);
    // One frame is enough: the orbit places the camera directly, without damping.
    Step();
    EXPECT_NEAR(glm::distance(cam->transform()->position(), car->transform()->position()), 5.0f, 1e-3f);
    EXPECT_NEAR(offsetInCarFrame().x, -5.0f, 1e-3f);   // a quarter turn from behind
    EXPECT_TRUE(looksAtCar());
    // From the last mode NextMode wraps round to the first.
    rig->NextMode();
    EXPECT_EQ(rig->mode, CameraMode::Fixed);
}

TEST_F(Cameras, FixedModeWithoutAPositionWarnsOnceAndStays) {
    WarningLog log;
    auto* rig = cam->AddComponent<VehicleCameraRig>();
    rig->target = car->transform();
    rig->mode = CameraMode::Fixed;
    // fixedTarget is left unset. Many frames pass while the car drives off, yet the camera keeps
    // its exact place and the log holds one warning.
    StepSeconds(0.5);
    EXPECT_EQ(cam->transform()->position(), glm::vec3(30, 20, 30));
    EXPECT_EQ(log.countWith({"MainCamera", "fixed"}), 1u);
    EXPECT_EQ(log.count(), 1u);
}

} // namespace
} // namespace gb::test
