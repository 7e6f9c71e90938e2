// The excavator's panel and arm driver on a small fixture: the emptying threshold, the
// shared swing factor, the release of the whole panel, and who shows the shared panel.
#include "TestWorld.h"

#include "platform/ui/Slider.h"
#include "scripts/machines/earth/ExcavatorWorkingToolsInput.h"
#include "scripts/machines/earth/craneworking.h"

#include <glm/gtc/quaternion.hpp>

namespace gb::test {
namespace {

using Tools = ExcavatorWorkingToolsInput;

// Builds the scoop excavator with its driver, a bare driller as the other variant, and one panel
// that both share. The variant tagged "Maincar" is the active one.
class craneworkingTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        scoopRoot = Create("Scoopexcavator");
        driller = Create("Drillerexcavator");
        upper = Create("CraneUperPart", scoopRoot->transform());
        bucket = Create("BucketJoint", upper->transform());
        panel = Create("ExcavatorPanel");
        // The levers are created under the names the panel script uses and rest at 0.5, the middle
        // of their travel, which stands for no movement.
        for (const char* name : {Tools::kSwingLever, Tools::kDipperLever, Tools::kBoomLever, Tools::kBucketLever})
            Create(name, panel->transform())->AddComponent<Slider>()->setValue(0.5f);
        tools = panel->AddComponent<Tools>();
        arm = scoopRoot->AddComponent<craneworking>();
        arm->CraneUperPart = upper;
        arm->craneTool = bucket;
        arm->ExcavaotController = panel;
        arm->scoopexcavate = scoopRoot;
        arm->drillerexcavate = driller;
        // The first frame runs only once the driver's fields are all set.
        Step();
    }
    // Moves the slider only; a test then calls the matching handler to turn the value into a
    // speed.
    void Lever(const char* name, float v) { GameObject::Find(name)->GetComponent<Slider>()->setValue(v); }
    GameObject *scoopRoot = nullptr, *driller = nullptr, *upper = nullptr, *bucket = nullptr, *panel = nullptr;
    Tools* tools = nullptr;
    craneworking* arm = nullptr;
};

TEST_F(craneworkingTest, TheBucketIsTippedBelowXOfMinusPoint205) {
    EXPECT_FALSE(craneworking::Tipped(-0.204));
    EXPECT_TRUE(craneworking::Tipped(-0.206));
    EXPECT_FALSE(craneworking::Tipped(0.3));
    // The threshold applies to the x part of the quaternion, not to an angle. Taking w as the root
    // of 1 - x² keeps the rotation at unit length, so x stays exactly at -0.206.
    bucket->transform()->setLocalRotation(glm::quat(std::sqrt(1.0f - 0.206f * 0.206f), -0.206f, 0, 0));
    Step();
    EXPECT_TRUE(craneworking::ScoopNow) << "recomputed every frame, active or not";
    bucket->transform()->setLocalRotation(glm::quat(std::sqrt(1.0f - 0.204f * 0.204f), -0.204f, 0, 0));
    Step();
    EXPECT_FALSE(craneworking::ScoopNow);
}

// The last lever handled sets the swing factor; releasing any lever stops and recentres all.
TEST_F(craneworkingTest, TheSwingFollowsTheLastLeverHandledAndAReleaseStopsEverything) {
    scoopRoot->tag = "Maincar";
    Step();
    // A lever's factor is twice its value less one: 1.0 gives 1, 0.5 gives 0 and 0.25 gives -0.5.
    Lever(Tools::kSwingLever, 1.0f);
    tools->RoateCrane();
    EXPECT_FLOAT_EQ(Tools::speed, 1.0f);
    Lever(Tools::kDipperLever, 0.25f);
    // The swing's flag is still set from the call before, and both levers write the same speed, so
    // the dipper's -0.5 now drives the swing.
    tools->RotateUp();
    EXPECT_FLOAT_EQ(Tools::speed, -0.5f);
    const glm::quat before = upper->transform()->localRotation();
    Step(30);
    // Multiplying by the inverse of the earlier rotation leaves only the turn made since. The
    // angle has no sign, so this checks how far the arm turned, not which way.
    const float turned = glm::degrees(glm::angle(upper->transform()->localRotation() * glm::inverse(before)));
    EXPECT_NEAR(turned, 0.5f * 30.0f * 0.5f, 0.3f) << "half a second at half of 30 degrees a second";
    tools->ReleaseRotateButton();
    EXPECT_FALSE(Tools::rotatecrane || Tools::rotateup || Tools::craneextend || Tools::CraneToolflag);
    EXPECT_FLOAT_EQ(GameObject::Find(Tools::kSwingLever)->GetComponent<Slider>()->value(), 0.5f);
    EXPECT_FLOAT_EQ(Tools::speed, -0.5f) << "speed keeps its last value";
    // Since speed is still -0.5, the cleared flags alone are what hold the arm still over these
    // ten frames.
    const glm::quat stopped = upper->transform()->localRotation();
    Step(10);
    EXPECT_EQ(upper->transform()->localRotation(), stopped);
}

TEST_F(craneworkingTest, ThePanelShowsForTheScoopIsLeftToAnotherVariantAndHiddenOtherwise) {
    scoopRoot->tag = "Maincar";
    Step();
    EXPECT_TRUE(panel->activeSelf());
    scoopRoot->tag = "Untagged";
    driller->tag = "Maincar";
    Step();
    EXPECT_TRUE(panel->activeSelf()) << "the driller's panel too";
    // With neither variant tagged, the driver hides the panel; while the driller was active it had
    // to leave it alone.
    driller->tag = "Untagged";
    Step();
    EXPECT_FALSE(panel->activeSelf());
}

} // namespace
} // namespace gb::test
