// LoadingControlScript: the arm's fixed steps per physics step whatever the frame rate, the
// second joint's limits on the swing lever, and the button that moves nothing.
#include "TestWorld.h"

#include "platform/ui/Slider.h"
#include "scripts/machines/lifting/LoadingControlScript.h"

namespace gb::test {
namespace {

// Loads a small scene for the script and keeps pointers to the two joints whose local pitch the
// tests read. The lever is a Slider that rests at 0.5.
class LoadingControl : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        LoadInline(R"({ "name": "Loading", "objects": [
          { "id": "machine", "name": "Machine", "components": [ { "type": "LoadingControlScript" } ], "children": [
            { "name": "C0" },
            { "name": "C1", "children": [ { "name": "C10", "children": [ { "name": "Second" } ] } ] },
            { "name": "C2" },
            { "name": "C3", "children": [ { "name": "Arm", "transform": { "rotation": [-10, 0, 0] } } ] } ] },
          { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "CraneUpperRoate", "components": [ { "type": "RectTransform" }, { "type": "Slider", "value": 0.5 } ] } ] } ] })");
        tool = GameObject::Find("Machine")->GetComponent<LoadingControlScript>();
        arm = GameObject::Find("Arm")->transform();
        second = GameObject::Find("Second")->transform();
    }
    // Local pitch brought into 0 to 360. Adding 360 before fmod keeps a small negative angle in
    // range: -10 becomes 350, while 370 becomes 10.
    static float Pitch(const Transform* t) {
        const float x = std::fmod(t->localEulerAngles().x + 360.0f, 360.0f);
        return x;
    }
    LoadingControlScript* tool = nullptr;
    Transform *arm = nullptr, *second = nullptr;
};

TEST_F(LoadingControl, TheArmMovesATenthOfADegreePerPhysicsStepWhateverTheFrameRate) {
    for (float frame : {1.0f / 60.0f, 1.0f / 20.0f}) {
        // 350 is the scene's own -10 degrees. Setting it again gives both frame rates the same
        // start: 50 steps of 0.1 degrees take 5 off, leaving 345.
        arm->setLocalEulerAngles({350.0f, 0, 0});
        tool->DoArmRotateUp();
        StepSeconds(1.0, frame);   // 50 physics steps
        tool->ReleaseArmRotateUp();
        EXPECT_NEAR(Pitch(arm), 345.0f, 0.15f) << "frame " << frame;
    }
    tool->DoArmRotateDown();
    // Ten seconds would turn the arm 50 degrees, far more than the 13 or so from 345 to 358, so
    // the result shows the lower stop and not the travel time.
    StepSeconds(10.0);
    EXPECT_GE(Pitch(arm), 358.0f);
    EXPECT_LT(Pitch(arm), 358.2f);
}

TEST_F(LoadingControl, TheSecondJointFollowsTheSwingLeverWithinItsLimitsAndTheOtherButtonMovesNothing) {
    tool->DoScoopRotateUp();
    // The lever is pushed fully over first, so a joint still at 0 proves that this button ignores
    // it.
    GameObject::Find("CraneUpperRoate")->GetComponent<Slider>()->setValue(1.0f);
    StepSeconds(1.0);
    EXPECT_NEAR(Pitch(second), 0.0f, 1e-3f);
    tool->ReleaseScoopRotateUp();
    EXPECT_FLOAT_EQ(GameObject::Find("CraneUpperRoate")->GetComponent<Slider>()->value(), 0.5f);
    // The release above put the lever back to 0.5, so it has to be pushed again before the button
    // that does move the joint.
    GameObject::Find("CraneUpperRoate")->GetComponent<Slider>()->setValue(1.0f);
    tool->DoScoopRotateDown();
    // With the lever at 1 the pitch falls from 0 through 360 and stops at the limit near 330.
    StepSeconds(3.0);
    EXPECT_LE(Pitch(second), 330.0f);
    EXPECT_GT(Pitch(second), 329.5f);
    GameObject::Find("CraneUpperRoate")->GetComponent<Slider>()->setValue(0.0f);
    // The lever at 0 turns the joint the other way, from about 330 up through 0 to the limit near
    // 83, a path of some 113 degrees.
    StepSeconds(8.0);
    EXPECT_GE(Pitch(second), 83.0f);
    EXPECT_LT(Pitch(second), 83.5f);
    tool->ReleaseScoopRotateDown();
    // The lever is not touched after the release, so an unchanged pitch shows that the joint rests
    // once the button is up.
    const float held = Pitch(second);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Pitch(second), held);
}

} // namespace
} // namespace gb::test
