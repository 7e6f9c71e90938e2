// The gameplay scene under the touch-platform rules: every vehicle steers from the on-screen
// wheel and from the left and right buttons, the pilots drive with fingers alone, and the
// sounds and the countdown of the real scene behave as a player meets them.
#include "e2e/GameplayWorld.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/PlatformKind.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/EventTrigger.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/autopilot/TouchHands.h"
#include "scripts/driving/CarAudioController.h"
#include "scripts/driving/CarController.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/driving/SteeringWheel.h"

namespace gb::test {
namespace {

class TouchControls : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        Platform::SetCurrent(Platform::Kind::Android);
        TouchHands::Reset();
    }
    void TearDown() override {
        TouchHands::Reset();
        Platform::SetCurrent(Platform::Kind::Desktop);
        Gameconstant::controls = ControlMode::Steering;
        GameplayWorld::TearDown();
    }

    std::vector<CarController*> Cars() {
        std::vector<CarController*> cars;
        scene().ForEachObject([&](GameObject* g) {
            if (auto* c = g->GetComponent<CarController>()) cars.push_back(c);
        });
        return cars;
    }
    float SteerAngle() {
        auto* car = ActiveVehicle()->GetComponent<CarController>();
        return car->wheels->transform()->GetChild(0)->gameObject()->GetComponent<WheelCollider>()->steerAngle;
    }
    // A driving control of the HUD (a cab has a steering wheel of its own).
    GameObject* Control(const char* name) { return Obj("DrivingControls")->transform()->Find(name)->gameObject(); }
    glm::vec2 Centre(const char* name) { return Control(name)->GetComponent<RectTransform>()->screenRect().center(); }
};

// The scene's wiring: each vehicle reads the HUD's wheel, and the buttons reach each one.
TEST_F(TouchControls, EveryVehicleOfTheSceneReadsTheWheelAndGetsTheButtons) {
    Play(2);
    const auto* wheel = Control("SteeringWheel")->GetComponent<SteeringWheel>();
    const auto cars = Cars();
    ASSERT_EQ(cars.size(), 11u);
    for (CarController* car : cars) EXPECT_EQ(car->steerwheel.get(), wheel) << car->gameObject()->name;
    PointerEventData press;
    for (const auto& [button, value] : {std::pair{"LeftButton", -1.0f}, std::pair{"RightButton", 1.0f}}) {
        auto* trigger = Control(button)->GetComponent<EventTrigger>();
        trigger->OnPointerEvent(PointerEventType::PointerDown, press);
        for (CarController* car : cars) EXPECT_EQ(car->buttons, value) << button << " on " << car->gameObject()->name;
        trigger->OnPointerEvent(PointerEventType::PointerUp, press);
        for (CarController* car : cars) EXPECT_EQ(car->buttons, 0.0f) << button << " let go on " << car->gameObject()->name;
    }
    // Drawn as arrows pointing left and right (the arrow image points up).
    EXPECT_NEAR(Control("LeftButton")->transform()->localEulerAngles().z, 90.0f, 0.01f);
    EXPECT_NEAR(std::remainder(Control("RightButton")->transform()->localEulerAngles().z, 360.0f), -90.0f, 0.01f);
}

// A finger on the real controls turns the steered wheels of the machines the story vehicles'
// bindings once missed: the driller, the plow truck, the tow crane and the cutter.
TEST_F(TouchControls, AFingerSteersTheSiteTaskMachinesInBothModes) {
    for (const int task : {1, 2, 3, 5}) {
        for (const ControlMode mode : {ControlMode::Steering, ControlMode::Button}) {
            SCOPED_TRACE("task " + std::to_string(task) + ", " + ControlModeName(mode));
            Gameconstant::controls = mode;
            PlayTask(task);
            ASSERT_TRUE(RunUntil([&] { return PilotDrivenVehicle() != nullptr; }, 10));
            if (mode == ControlMode::Button) {
                Input::PushTouch(1, TouchPhase::Began, Centre("RightButton"));
            } else {
                const glm::vec2 c = Centre("SteeringWheel");
                Input::PushTouch(1, TouchPhase::Began, c + glm::vec2(0, 70));
                Step();
                Input::PushTouch(1, TouchPhase::Moved, c + glm::vec2(70, 0));   // a quarter turn clockwise
            }
            Step(2);
            EXPECT_GT(SteerAngle(), 20.0f);
            Input::PushTouch(1, TouchPhase::Ended, Centre(mode == ControlMode::Button ? "RightButton" : "SteeringWheel"));
            Step(30);
            EXPECT_NEAR(SteerAngle(), 0.0f, 0.01f) << "let go, the wheels come back straight";
        }
    }
}

// The pilot wins level 2 from the wheel and the pedals alone: the steering axis stays at 0
// all along, the wheel turns, and once the level is won the countdown's text is gone.
TEST_F(TouchControls, ThePilotWinsWithFingersAndTheCountdownGoesAtTheEnd) {
    Play(2);
    auto pilot = MakeLevelPilot(2);
    const auto* wheel = Control("SteeringWheel")->GetComponent<SteeringWheel>();
    float widest = 0.0f;
    bool axisUsed = false;
    ASSERT_TRUE(RunUntil([&] { return Shown("CompletePanel"); }, 200, [&] {
        pilot->Drive();
        widest = std::max(widest, std::abs(wheel->GetAngle()));
        axisUsed = axisUsed || Input::GetAxis("Horizontal") != 0.0f;
    }));
    EXPECT_FALSE(axisUsed);
    EXPECT_GT(widest, 5.0f);
    EXPECT_FALSE(Shown("Timer"));
}

// The effects source of the scene loops a tool sound for as long as the lever is held, and
// the engine loop plays on while the throttle is.
TEST_F(TouchControls, ToolAndEngineLoopsLastWhileTheirInputIsHeld) {
    Play(3);
    ASSERT_TRUE(RunUntil([&] { return PilotDrivenVehicle() != nullptr; }, 10));
    auto* sound = Obj("SoundManager")->GetComponent<SoundManager>();
    sound->playCollision();   // what every lever's press handler does
    Hud()->AccelerationStart();
    StepSeconds(3);
    EXPECT_TRUE(sound->source->isPlaying()) << "the tool clip is half a second long";
    EXPECT_TRUE(ActiveVehicle()->GetComponent<CarAudioController>()->carIdle_audio->isPlaying());
    sound->StopCollisionSound();
    EXPECT_FALSE(sound->source->isPlaying());
}

} // namespace
} // namespace gb::test
