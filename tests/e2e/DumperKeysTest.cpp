// The dumper's levers answer their keys at once on both levels that hand the player a dumper:
// level 5 from the start, level 1 after the loader's hand-over. A newcomer lets go of a key
// that shows no motion within a moment.
#include "e2e/GameplayWorld.h"

#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"

namespace gb::test {
namespace {

constexpr double kMoment = 0.3;        // seconds a newcomer holds a key before judging it
constexpr double kVisible = 0.02;      // the joint's x component: about 2.3 degrees

class DumperKeys : public GameplayWorld, public ::testing::WithParamInterface<int> {
protected:
    // The level played until its dumper is the active vehicle.
    void playToTheDumper(int level) {
        Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
        Play(level);
        if (level == 1) handOverToTheDumper();
        Step(2);
        ASSERT_NE(ActiveVehicle(), nullptr);
        ASSERT_EQ(ActiveVehicle()->name, keys::name::Dumper);
        ASSERT_TRUE(Shown("DumperPanel"));
    }

    // Level 1's stones dropped through the loading chute until the loader hands over.
    void handOverToTheDumper() {
        const glm::vec3 chute = Obj("LoadingTrigger")->transform()->position();
        for (GameObject* stone : GameObject::FindGameObjectsWithTag(keys::tag::Stone)) {
            stone->transform()->setPosition(chute);
            stone->GetComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
            Step(2);
        }
        ASSERT_TRUE(RunUntil([&] { return ActiveVehicle() && ActiveVehicle()->name == keys::name::Dumper; }, 15));
    }

    double heldFor(Key key, const char* joint, double seconds) {
        GameObject* j = Obj(joint);
        const double before = tools::RotationPart(j, tools::Part::X);
        Input::PushKey(key, true);
        StepSeconds(seconds);
        Input::PushKey(key, false);
        Step(2);
        return before - tools::RotationPart(j, tools::Part::X);
    }
};

TEST_P(DumperKeys, TAndROpenTheBarAndTipTheBedWithinAMoment) {
    playToTheDumper(GetParam());
    if (HasFatalFailure()) return;
    EXPECT_GT(heldFor(Key::T, keys::name::DumperBarJoint, kMoment), kVisible) << "the rear bar";
    EXPECT_GT(heldFor(Key::R, keys::name::DumperBedJoint, kMoment), kVisible) << "the bed";
}

INSTANTIATE_TEST_SUITE_P(Levels, DumperKeys, ::testing::Values(1, 5), [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
} // namespace gb::test
