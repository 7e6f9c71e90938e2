/*
 * Checks a camera's conversions between viewport, screen and world against each other and against
 * its matrices, then which camera counts as main and in what order the cameras are listed. The
 * geometry tests set up one camera and read its results directly. The last test changes tags,
 * depths and active states and steps the world where a new or destroyed camera has to be taken
 * into account.
 */
#include "TestWorld.h"

#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"

namespace gb::test {
namespace {

class CameraMath : public TestWorld {
protected:
    // The default tag keeps a camera from being considered for main unless a test asks for it.
    Camera* make(const std::string& name, const std::string& tag = "Untagged") {
        GameObject* g = Create(name);
        g->tag = tag;
        return g->AddComponent<Camera>();
    }
};

// Viewport points, world points and the GL matrices agree, for a turned camera with a
// viewport rectangle on a wide screen.
TEST_F(CameraMath, ViewportWorldAndProjectionAgree) {
    Screen::SetSize(1600, 900);
    Camera* cam = make("Cam");
    // The right half of the 1600 by 900 screen: 800 by 900 pixels, beginning at x 800.
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    cam->fieldOfView = 50.0f;
    cam->transform()->setPosition({3, 2, -4});
    cam->transform()->setEulerAngles({20, 35, 0});
    const glm::mat4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
    // x and y run from 0 to 1 within the camera's own rectangle, and z is the distance in front of
    // it. The points cover the centre, edges and a corner, near and far.
    for (const glm::vec3 v : {glm::vec3(0.5f, 0.5f, 1), glm::vec3(0, 0, 0.3f), glm::vec3(1, 0.25f, 40), glm::vec3(0.2f, 1, 7)}) {
        const glm::vec3 world = cam->ViewportToWorldPoint(v);
        const glm::vec3 back = cam->WorldToViewportPoint(world);
        EXPECT_NEAR(back.x, v.x, 1e-4f);
        EXPECT_NEAR(back.y, v.y, 1e-4f);
        EXPECT_NEAR(back.z, v.z, 1e-3f);
        const glm::vec4 clip = viewProj * glm::vec4(world, 1.0f);
        // The viewport's 0 to 1 becomes -1 to 1 after the division by w, so 0.25 must arrive at
        // -0.5.
        EXPECT_NEAR(clip.x / clip.w, v.x * 2 - 1, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, v.y * 2 - 1, 1e-4f);
        EXPECT_NEAR(clip.w, v.z, 1e-3f);   // in front of the camera, at its distance
    }
    // The viewport's centre lies straight ahead; its screen point is the rectangle's centre.
    const glm::vec3 ahead = cam->ViewportToWorldPoint({0.5f, 0.5f, 10});
    EXPECT_NEAR(glm::distance(ahead, cam->transform()->position() + cam->transform()->forward() * 10.0f), 0.0f, 1e-4f);
    const glm::vec3 screen = cam->WorldToScreenPoint(ahead);
    // 800 pixels of offset plus half of the 800 wide rectangle make 1200; half of the height of
    // 900 is 450.
    EXPECT_NEAR(screen.x, 1200.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 450.0f, 1e-2f);
    EXPECT_NEAR(glm::distance(cam->ScreenToWorldPoint(screen), ahead), 0.0f, 1e-3f);
    EXPECT_NEAR(cam->aspect(), 800.0f / 900.0f, 1e-5f);
}

TEST_F(CameraMath, NearPlaneCornersLieAtTheNearDistanceAndSpanTheView) {
    Camera* cam = make("Cam");
    cam->nearClipPlane = 0.5f;
    const glm::vec3 lowLeft = cam->ViewportToWorldPoint({0, 0, cam->nearClipPlane});
    const glm::vec3 upRight = cam->ViewportToWorldPoint({1, 1, cam->nearClipPlane});
    EXPECT_FLOAT_EQ(lowLeft.z, 0.5f);
    // Half of a vertical view of 60 degrees at distance 0.5: tan 30° × 0.5 is about 0.289. The
    // test sets neither angle nor screen size, so it relies on a default of 60 and a 1280 by 720
    // screen, which puts the left edge at about -0.513.
    const float halfHeight = std::tan(glm::radians(30.0f)) * 0.5f;
    EXPECT_NEAR(upRight.y, halfHeight, 1e-5f);
    EXPECT_NEAR(lowLeft.x, -halfHeight * 1280.0f / 720.0f, 1e-5f);
}

TEST_F(CameraMath, MainIsTheFirstEnabledCameraTaggedMainCameraAndOthersDrawByDepth) {
    // Created first but given the highest depth, so that creation order and drawing order differ.
    Camera* overlay = make("Overlay");
    overlay->depth = 5;
    Camera* off = make("Off", "MainCamera");
    // This one carries the tag and is older than Main, so it would be chosen if disabled cameras
    // were not skipped.
    off->setEnabled(false);
    Camera* main = make("Main", "MainCamera");
    main->depth = -1;
    Camera* second = make("Second", "MainCamera");
    Camera* hidden = make("Hidden");
    hidden->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{main, second, overlay}));
    main->gameObject()->SetActive(false);
    // Deactivating takes effect without a step, whereas the destroyed camera below is checked only
    // after one.
    EXPECT_EQ(Camera::main(), second);
    Destroy(second->gameObject());
    Step();
    // Overlay is still enabled, but without the tag it does not stand in as the main camera.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{overlay}));
}

} // namespace
} // namespace gb::test
