// Every camera the C key reaches, in every level and the combat level, on the real scenes:
// from where the camera looks (the follow camera's target) to the camera itself no wall,
// pillar, ceiling or ground lies in between, in any frame, standing and driving, so no view
// ends inside or behind geometry; and no view, nor a switch between two, looks up into the sky.
#include "e2e/GameplayWorld.h"

#include "platform/cameras/FollowCamera.h"
#include "platform/core/Layers.h"
#include "platform/render/Camera.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/CameraClipper.h"
#include "scripts/driving/CameraController.h"

#include <string>

namespace gb::test {
namespace {

class CameraViews : public GameplayWorld, public testing::WithParamInterface<int> {
protected:
    static constexpr int kCombat = 0;

    void Start(int level) {
        Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
        Prefs::SetInt(keys::pref::StoryLevels, 11);   // no tutorial hints
        if (level == kCombat) {
            for (const auto& e : SceneManager::LoadSceneNow("Combat")) ADD_FAILURE() << e.text();
            Step(2);
        } else {
            Play(level);
        }
        StepSeconds(5);   // the banner and the objective
    }
    // The frames in which the camera's sight line to what it looks at was blocked.
    int BlockedFrames(double seconds, const std::string& what) {
        int blocked = 0;
        const int mask = Layers::GetMask({"Default"});
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step();
            Camera* cam = Camera::main();
            auto* follow = cam ? cam->gameObject()->GetComponent<FollowCamera>() : nullptr;
            if (!follow || !follow->isActiveAndEnabled() || !follow->target) continue;
            ++checked;
            // Up from the machine's own pitch: on a ramp every view tilts with it.
            const float up = cam->transform()->forward().y - follow->target->forward().y;
            if (up > kSkyward && skyward++ == 0)
                ADD_FAILURE() << what << ": the camera looks up into the sky (forward y "
                              << cam->transform()->forward().y << " over the machine's)";
            glm::vec3 wall;
            const glm::vec3 from = follow->target->position() + glm::vec3(0.0f, CameraClipper::kLookLift, 0.0f);
            if (!CameraClipper::StillSolidBetween(from, cam->transform()->position(), mask, wall)) continue;
            if (blocked++ == 0)
                ADD_FAILURE() << what << ": the camera at (" << cam->transform()->position().x << ", "
                              << cam->transform()->position().y << ", " << cam->transform()->position().z
                              << ") is behind geometry at (" << wall.x << ", " << wall.y << ", " << wall.z << ")";
        }
        return blocked;
    }

    static constexpr float kSkyward = 0.4f;   // forward's y over the machine's (24 degrees up): a view of mostly sky
    int checked = 0;   // frames with a follow camera on a target
    int skyward = 0;   // frames looking up into the sky
};

TEST_P(CameraViews, NoViewEndsInsideOrBehindGeometry) {
    const int level = GetParam();
    Start(level);
    auto* cams = Obj("CameraController")->GetComponent<CameraController>();
    ASSERT_NE(cams, nullptr);
    for (int press = 0; press < 6; ++press) {   // round the ring (a crane's has six views)
        cams->ChangeCam();
        const std::string what = "view " + std::to_string(cams->currentView());
        EXPECT_EQ(BlockedFrames(1.5, what + " standing"), 0);
        Hud()->AccelerationStart();
        EXPECT_EQ(BlockedFrames(2.5, what + " driving"), 0);
        Hud()->AccelerationStop();
        Hud()->ApplyBreak();
        EXPECT_EQ(BlockedFrames(1.0, what + " stopping"), 0);
        Hud()->RemoveBreak();
    }
    if (level != 7) {
        EXPECT_GT(checked, 1000) << "the follow camera had a target";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CameraViews, testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), [](const auto& info) {
    return info.param == 0 ? std::string("Combat") : "Level" + std::to_string(info.param);
});

} // namespace
} // namespace gb::test
