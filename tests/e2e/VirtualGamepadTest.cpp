// A gamepad attached as SDL's virtual joystick drives level 1's loader and works its arm lever
// through SDL's own event path: the device's state becomes SDL controller events, SdlInput
// turns them into Input, and the HUD and the tool panel answer as to a real pad.
#include "e2e/GameplayWorld.h"

#include "platform/input/SdlInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/CarController.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/LoaderTruckToolWorking.h"

#include <SDL2/SDL.h>

namespace gb::test {
namespace {

class VirtualGamepad : public GameplayWorld {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SdlInput::Start();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        Pump();
    }
    void TearDown() override {
        SdlInput::Stop();
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        GameplayWorld::TearDown();
    }

    // Every SDL event so far through the game's own handler, as the windowed runner does.
    int Pump() {
        SDL_JoystickUpdate();
        int input = 0;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (SdlInput::HandleEvent(e, {1280, 720})) ++input;
        return input;
    }
    void Axis(SDL_GameControllerAxis axis, float value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value * 32767.0f));
    }
    // Frames of `seconds` with the device's events pumped before each.
    void Hold(double seconds) {
        RunUntil([] { return false; }, seconds, [this] { Pump(); });
    }

    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualGamepad, DrivesTheLoaderAndWorksItsArmThroughSdlsEvents) {
    Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
    Prefs::SetInt(keys::pref::StoryLevels, 2);   // no hints
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return ActiveVehicle() && Hud()->carscript; }, 10));
    GameObject* loader = ActiveVehicle();
    auto* car = loader->GetComponent<CarController>();
    const glm::vec3 start = loader->transform()->position();

    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);   // the throttle
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);          // full right
    EXPECT_GT(Pump(), 0) << "the device's moves arrive as SDL events";
    Hold(2.0);
    EXPECT_TRUE(car->apply_gas);
    const auto* front = car->wheels->transform()->GetChild(0)->gameObject()->GetComponent<WheelCollider>();
    EXPECT_NEAR(front->steerAngle, CarController::kAxisSteer, 0.5f);
    EXPECT_GT(glm::distance(loader->transform()->position(), start), 1.0f) << "the loader drove";

    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    Hold(0.5);
    EXPECT_FALSE(car->apply_gas);
    EXPECT_NEAR(front->steerAngle, 0.0f, 0.01f);

    // The right stick works the tool panel's first lever: up raises the bucket from the
    // ground it starts on.
    GameObject* arm = Obj("ArmJoint");
    const double rest = tools::RotationPart(arm, tools::Part::X);
    Axis(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f);
    Hold(3.0);
    EXPECT_NE(tools::LeverValue(LoaderTruckToolWorking::kArm.lever), 0.5f);
    EXPECT_GT(std::abs(tools::RotationPart(arm, tools::Part::X) - rest), 0.05);
    Axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.0f);
    Hold(0.5);
    EXPECT_FLOAT_EQ(tools::LeverValue(LoaderTruckToolWorking::kArm.lever), 0.5f) << "let go, the lever springs back";
}

} // namespace
} // namespace gb::test
