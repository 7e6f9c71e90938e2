// The dumper's levers answer their keys at once on both levels that hand the player a dumper:
// level 5 from the start, level 1 after the loader's hand-over. A newcomer lets go of a key
// that shows no motion within a moment. The panel shows what the levers did and what the bed
// holds.
#include "e2e/GameplayWorld.h"

#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/DumperGauge.h"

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

// The joints move, and the gauges beside the levers show it.
TEST_P(DumperKeys, TAndROpenTheBarAndTipTheBedWithinAMoment) {
    playToTheDumper(GetParam());
    if (HasFatalFailure()) return;
    auto fill = [&](const char* lever) { return Obj(lever)->transform()->Find("Gauge")->gameObject()->GetComponent<Image>()->fillAmount(); };
    EXPECT_LT(fill("DumperBar"), 0.01f) << "closed";
    EXPECT_GT(heldFor(Key::T, keys::name::DumperBarJoint, kMoment), kVisible) << "the rear bar";
    EXPECT_GT(heldFor(Key::R, keys::name::DumperBedJoint, kMoment), kVisible) << "the bed";
    EXPECT_GT(fill("DumperBar"), 0.03f);
    EXPECT_GT(fill("DumperBack"), 0.03f);
}

// Level 5's panel counts what is still in the bed.
TEST_F(DumperKeys, LevelFiveThePanelCountsTheLoadsInTheBed) {
    playToTheDumper(5);
    if (HasFatalFailure()) return;
    Step();
    EXPECT_EQ(Obj("DumperPanel")->transform()->Find("Left/Name")->gameObject()->GetComponent<Text>()->text, "BED: 16 LOADS");
    EXPECT_EQ(DumperGauge::Line(1), "BED: 1 LOAD");
    EXPECT_EQ(DumperGauge::Line(0), "BED: EMPTY");
}

INSTANTIATE_TEST_SUITE_P(Levels, DumperKeys, ::testing::Values(1, 5), [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
} // namespace gb::test
