// The excavator on the real gameplay scene, worked from the keyboard and a gamepad through
// its tool panel's own levers: each joint stops at its limit and turns back.
#include "e2e/GameplayWorld.h"

#include "platform/physics/WheelCollider.h"
#include "platform/ui/Slider.h"
#include "scripts/driving/CarController.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/ExcavatorWorkingToolsInput.h"
#include "scripts/machines/earth/craneworking.h"

namespace gb::test {
namespace {

using Tools = ExcavatorWorkingToolsInput;

struct LeverRow {
    const char* joint;      // object name in the excavator
    Key push, pull;         // lever above rest, below rest
    double lower, upper;    // limits on the x component of its local rotation
    float rate;             // degrees per second
};
void PrintTo(const LeverRow& r, std::ostream* os) { *os << r.joint; }

class ExcavatorLevers : public GameplayWorld, public ::testing::WithParamInterface<LeverRow> {
protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        Play(3);
        excavator = ActiveVehicle();
        ASSERT_NE(excavator, nullptr);
        ASSERT_EQ(excavator->name, "Scoopexcavator");
        Step(2);
        ASSERT_TRUE(Shown("ExcavatorPanel"));
    }
    void Key_(Key k, bool down) {
        Input::PushKey(k, down);
        Step();
    }
    GameObject* Part(const char* name) {
        Transform* found = nullptr;
        std::function<void(Transform*)> walk = [&](Transform* t) {
            if (!found && t->gameObject()->name == name) found = t;
            for (Transform* c : t->children()) walk(c);
        };
        walk(excavator->transform());
        return found ? found->gameObject() : nullptr;
    }
    double X(GameObject* joint) { return tools::RotationPart(joint, tools::Part::X); }
    GameObject* excavator = nullptr;
};

TEST_P(ExcavatorLevers, EachJointStopsJustPastItsLimitAndTurnsBack) {
    const LeverRow row = GetParam();
    GameObject* joint = Part(row.joint);
    ASSERT_NE(joint, nullptr);
    const double step = std::sin(glm::radians(row.rate / 60.0f) / 2) + 1e-6;   // one frame's turn, in x
    const double range = 2 * glm::degrees(std::asin(row.upper) - std::asin(row.lower)) / row.rate + 0.3;   // seconds

    Key_(row.push, true);
    StepSeconds(range);
    EXPECT_LT(X(joint), row.lower);
    EXPECT_GT(X(joint), row.lower - step);
    const double stopped = X(joint);
    Step(10);
    EXPECT_DOUBLE_EQ(X(joint), stopped) << "held past its limit, it stays";
    Key_(row.push, false);
    EXPECT_EQ(tools::LeverValue(Tools::kSwingLever), tools::kRest);

    Key_(row.pull, true);
    Step(30);
    EXPECT_GT(X(joint), stopped) << "turns back";
    StepSeconds(range);
    EXPECT_GT(X(joint), row.upper);
    EXPECT_LT(X(joint), row.upper + step);
    Key_(row.pull, false);
    EXPECT_FALSE(Tools::rotateup || Tools::craneextend || Tools::CraneToolflag);
}

INSTANTIATE_TEST_SUITE_P(Table, ExcavatorLevers,
                         ::testing::Values(LeverRow{"Dipper", Key::T, Key::G, -0.1003226, 0.1, 15},
                                           LeverRow{"Boom", Key::U, Key::J, -0.4754253, -0.009537593, 15},
                                           LeverRow{"BucketJoint", Key::I, Key::K, -0.3603112, 0.9, 20}),
                         [](const auto& info) { return std::string(info.param.joint); });

// The bucket tips for emptying past x = -0.205 (rounded to -0.21), and is held up above.
TEST_F(ExcavatorLevers, TippingTheBucketSetsScoopNowAndCurlingItBackClearsIt) {
    GameObject* bucket = Part("BucketJoint");
    EXPECT_FALSE(craneworking::ScoopNow);
    Key_(Key::I, true);
    ASSERT_TRUE(RunUntil([&] { return craneworking::ScoopNow; }, 5));
    EXPECT_LT(X(bucket), -0.204);
    Key_(Key::I, false);
    Key_(Key::K, true);
    ASSERT_TRUE(RunUntil([&] { return !craneworking::ScoopNow; }, 5));
    EXPECT_GT(X(bucket), -0.206);
}

// The gamepad's left stick steers and nothing else, however it is pushed; the levers are on
// the right stick: across swings, up works the dipper, and with the left bumper held up
// works the boom and across the bucket. Two at once both move.
TEST_F(ExcavatorLevers, TheLeftStickSteersAndTheRightStickWorksTheLevers) {
    GameObject* upper = Part("CraneUperPart");
    GameObject *dipper = Part("Dipper"), *boom = Part("Boom"), *bucket = Part("BucketJoint");
    const glm::quat swing0 = upper->transform()->localRotation();
    const double dipper0 = X(dipper), boom0 = X(boom), bucket0 = X(bucket);
    auto swung = [&] { return upper->transform()->localRotation() != swing0; };

    Input::PushGamepadAxis(GamepadAxis::LeftX, 1.0f);
    Input::PushGamepadAxis(GamepadAxis::LeftY, 1.0f);
    Step(30);
    EXPECT_GT(excavator->GetComponent<CarController>()->wheel(0)->steerAngle, 20.0f) << "steers right";
    EXPECT_FALSE(Tools::rotatecrane || Tools::rotateup || Tools::craneextend || Tools::CraneToolflag);
    EXPECT_FALSE(swung());
    EXPECT_DOUBLE_EQ(X(dipper), dipper0);
    Input::PushGamepadAxis(GamepadAxis::LeftX, 0.0f);
    Input::PushGamepadAxis(GamepadAxis::LeftY, 0.0f);

    Input::PushGamepadAxis(GamepadAxis::RightX, 1.0f);
    Input::PushGamepadAxis(GamepadAxis::RightY, 1.0f);
    Step(30);
    EXPECT_TRUE(swung());
    EXPECT_LT(X(dipper), dipper0 - 0.02);
    EXPECT_DOUBLE_EQ(X(boom), boom0);
    EXPECT_DOUBLE_EQ(X(bucket), bucket0);

    Key_(Key::GamepadLeftShoulder, true);
    const glm::quat swing1 = upper->transform()->localRotation();
    const double dipper1 = X(dipper);
    Step(30);
    EXPECT_EQ(upper->transform()->localRotation(), swing1) << "the bumper takes the stick off the swing";
    EXPECT_DOUBLE_EQ(X(dipper), dipper1);
    EXPECT_LT(X(boom), boom0 - 0.02);
    EXPECT_LT(X(bucket), bucket0 - 0.02);

    Input::PushGamepadAxis(GamepadAxis::RightX, 0.0f);
    Input::PushGamepadAxis(GamepadAxis::RightY, 0.0f);
    Key_(Key::GamepadLeftShoulder, false);
    Step();
    EXPECT_FALSE(Tools::rotatecrane || Tools::rotateup || Tools::craneextend || Tools::CraneToolflag);
}

// The swing has no limit: a full turn and more.
TEST_F(ExcavatorLevers, TheUpperStructureSwingsWithoutLimit) {
    GameObject* upper = Part("CraneUperPart");
    Key_(Key::R, true);
    float turned = 0.0f;
    glm::quat last = upper->transform()->localRotation();
    for (int i = 0; i < 60 * 15; ++i) {
        Step();
        const glm::quat now = upper->transform()->localRotation();
        turned += glm::degrees(glm::angle(now * glm::inverse(last)));
        last = now;
    }
    EXPECT_GT(turned, 400.0f);
    Key_(Key::R, false);
}

} // namespace
} // namespace gb::test
