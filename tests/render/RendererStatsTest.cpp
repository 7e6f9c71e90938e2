// The renderer on a real OpenGL context (SDL's offscreen driver, Mesa's software renderer),
// judged by its statistics and by pixels read back. The context lives in a forked child
// that reports through a pipe and leaves with _exit: the driver keeps memory that the leak
// check of this process would count.
#include "TestWorld.h"

#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Screen.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace gb::test {
namespace {

constexpr int kCrates = 6;

struct Report {
    bool opened = false;
    RenderStats stats;
    int redCrates = 0;   // crates whose centre reads red on screen
    unsigned char glass[4] = {};   // the pixel at "Glass"'s centre, when there is one
    std::uint64_t firstImage = 0, lastImage = 0;   // hashes of the first and the last frame's pixels
    int shadowed = 0, lit = 0;                      // last frame's brightness under Crate1 and beside it
};

// Runs before each frame with the frame's number, from 0.
using BeforeFrame = std::function<void(int)>;

class RendererStats : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Six crates of one mesh and material, two textured spheres, a crate behind the
        // camera and one past the shadow distance; the sun straight above.
        LoadInline(R"({ "objects": [
            { "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera", "farClipPlane": 400 } ] },
            { "name": "Sun", "transform": { "rotation": [90, 0, 0] }, "components": [ { "type": "Light", "shadows": true } ] },
            { "name": "Environment", "components": [ { "type": "RenderSettings", "shadowDistance": 40, "fog": false } ] },
            { "name": "Crate0", "transform": { "position": [-3, -1, 10] }, "components": [ { "type": "MeshFilter", "mesh": "box" },
                { "type": "MeshRenderer", "materials": [ { "color": "#ff0000", "unlit": true } ] } ] },
            { "name": "Crate1", "transform": { "position": [0, -1, 10] }, "components": [ { "type": "MeshFilter", "mesh": "box" },
                { "type": "MeshRenderer", "materials": [ { "color": "#ff0000", "unlit": true } ] } ] },
            { "name": "Crate2", "transform": { "position": [3, -1, 10] }, "components": [ { "type": "MeshFilter", "mesh": "box" },
                { "type": "MeshRenderer", "materials": [ { "color": "#ff0000", "unlit": true } ] } ] },
            { "name": "Crate3", "transform": { "position": [-4, 1.5, 18] }, "components": [ { "type": "MeshFilter", "mesh": "box" },
                { "type": "MeshRenderer", "materials": [ { "color": "#ff0000", "unlit": true } ] } ] },
            { "name": "Crate4", "transform": { "position": [0, 1.5, 18] }, "components": [ { "type": "MeshFilter", "mesh": "box" },
                { "type": "MeshRenderer", "materials": [ { "color": "#ff0000", "unlit": true } ] } ] },
            { "name": "Crate5", "transform": { "position": [4, 1.5, 18] }, "components": [ { "type": "MeshFilter", "mesh": "box" },
                { "type": "MeshRenderer", "materials": [ { "color": "#ff0000", "unlit": true } ] } ] },
            { "name": "Wood ball", "transform": { "position": [-2, 4, 15] }, "components": [ { "type": "MeshFilter", "mesh": "sphere" },
                { "type": "MeshRenderer", "materials": [ { "texture": "wood" } ] } ] },
            { "name": "Brick ball", "transform": { "position": [2, 4, 15] }, "components": [ { "type": "MeshFilter", "mesh": "sphere" },
                { "type": "MeshRenderer", "materials": [ { "texture": "brick" } ] } ] },
            { "name": "Behind", "transform": { "position": [0, 0, -30] }, "components": [ { "type": "MeshFilter", "mesh": "box" },
                { "type": "MeshRenderer", "materials": [ { "color": "#ff0000", "unlit": true } ] } ] },
            { "name": "Far", "transform": { "position": [0, 0, 150] }, "components": [ { "type": "MeshFilter", "mesh": "box" },
                { "type": "MeshRenderer", "materials": [ { "color": "#ff0000", "unlit": true } ] } ] } ] })");
    }

    // One frame drawn in a child process with a context of its own.
    Report draw(float viewScale = 1.0f, int frames = 1, const BeforeFrame& beforeFrame = {}) {
        int fds[2];
        if (pipe(fds) != 0) return {};
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            Report report = drawHere(viewScale, frames, beforeFrame);
            const ssize_t written = write(fds[1], &report, sizeof report);
            _exit(written == static_cast<ssize_t>(sizeof report) ? 0 : 1);
        }
        close(fds[1]);
        Report report;
        const ssize_t got = read(fds[0], &report, sizeof report);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (got != static_cast<ssize_t>(sizeof report)) return {};
        return report;
    }

private:
    static Report drawHere(float viewScale, int frames, const BeforeFrame& beforeFrame) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Report report;
        std::string error;
        WindowOptions options;
        options.vsync = false;
        auto window = Window::Open(options, error);
        if (!window) return report;
        Renderer renderer;
        if (!renderer.Init(error)) return report;
        report.opened = true;
        const glm::ivec2 size = window->drawableSize();
        Screen::SetSize(size.x, size.y);
        for (int frame = 0; frame < frames; ++frame) {
            if (beforeFrame) beforeFrame(frame);
            renderer.RenderScene(size.x, size.y, viewScale);
            (frame == 0 ? report.firstImage : report.lastImage) = imageHash(size);
        }
        report.stats = renderer.stats();
        const Camera* cam = Camera::main();
        report.shadowed = brightnessAt(*cam, {0, -2, 9.8f});
        report.lit = brightnessAt(*cam, {1.5f, -2, 9.8f});
        for (int i = 0; i < kCrates; ++i) {
            const glm::vec3 p = cam->WorldToScreenPoint(GameObject::Find("Crate" + std::to_string(i))->transform()->position());
            unsigned char rgba[4] = {};
            glReadPixels(static_cast<GLint>(p.x), static_cast<GLint>(p.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            if (rgba[0] > 200 && rgba[1] < 60 && rgba[2] < 60) ++report.redCrates;
        }
        if (const GameObject* glass = GameObject::Find("Glass")) {
            const glm::vec3 p = cam->WorldToScreenPoint(glass->transform()->position());
            glReadPixels(static_cast<GLint>(p.x), static_cast<GLint>(p.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, report.glass);
        }
        return report;
    }

    static std::uint64_t imageHash(glm::ivec2 size) {
        std::vector<unsigned char> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (const unsigned char c : pixels) h = (h ^ c) * 0x100000001b3ull;
        return h;
    }

    static int brightnessAt(const Camera& cam, const glm::vec3& world) {
        const glm::vec3 p = cam.WorldToScreenPoint(world);
        unsigned char rgba[4] = {};
        glReadPixels(static_cast<GLint>(p.x), static_cast<GLint>(p.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return rgba[0] + rgba[1] + rgba[2];
    }
};

int trianglesOf(const Mesh& mesh) { return static_cast<int>(mesh.GetTriangles(0).size() / 3); }

// The crates go in one instanced draw and every one of them lands on screen; casters are
// what the light's volume holds: not the crate behind the camera nor the one far ahead.
TEST_F(RendererStats, InstancedBatchesDrawEveryObjectAndShadowsTakeOnlyTheLightsVolume) {
    const Report report = draw();
    ASSERT_TRUE(report.opened) << "no offscreen OpenGL context";
    const RenderStats& s = report.stats;
    EXPECT_EQ(report.redCrates, kCrates);
    EXPECT_EQ(s.culled, 1);                 // behind the camera
    EXPECT_EQ(s.shadowCasters, kCrates + 2);   // not the far crate
    EXPECT_EQ(s.instances, (kCrates + 3) + (kCrates + 2));
    // View: the boxes, each ball (its own texture), the sky; shadow map: the boxes, the balls
    // one level of detail coarser.
    EXPECT_EQ(s.drawCalls, 3 + 1 + 2);
    const Mesh& box = *Mesh::Primitive("box");
    const Mesh& sphere = *Mesh::Primitive("sphere");
    const int viewBalls = 2 * trianglesOf(*Mesh::Detail(sphere, 2));
    const int shadowBalls = 2 * trianglesOf(*Mesh::Detail(sphere, 3));
    EXPECT_EQ(s.triangles, (kCrates + 1) * trianglesOf(box) + viewBalls + kCrates * trianglesOf(box) + shadowBalls);

    // Crates moved out of the light's volume leave the shadow pass and only it.
    for (int i = 0; i < 3; ++i) GameObject::Find("Crate" + std::to_string(i))->transform()->setPosition({-3.0f + 3.0f * i, -1, 60});
    const Report moved = draw();
    EXPECT_EQ(moved.stats.shadowCasters, kCrates + 2 - 3);
    EXPECT_EQ(moved.stats.culled, 1);
    EXPECT_EQ(moved.stats.instances, (kCrates + 3) + (kCrates + 2 - 3));
}

// A smaller view draws the same items (round ones coarser, as they cover fewer pixels) and
// is stretched over the whole window.
TEST_F(RendererStats, AQuarterResolutionViewDrawsTheSameAndFillsTheWindow) {
    const Report full = draw();
    ASSERT_TRUE(full.opened) << "no offscreen OpenGL context";
    const Report quarter = draw(0.25f);
    EXPECT_EQ(quarter.redCrates, kCrates);
    EXPECT_EQ(quarter.stats.drawCalls, full.stats.drawCalls);
    EXPECT_EQ(quarter.stats.instances, full.stats.instances);
    EXPECT_LT(quarter.stats.triangles, full.stats.triangles);
}

// A translucent pane draws after the opaque pass and the sky, blended over the crate behind it.
TEST_F(RendererStats, TranslucentSurfacesBlendOverWhatIsBehindThem) {
    GameObject* glass = Create("Glass");
    glass->transform()->setPosition({0, -0.6f, 6});   // on the line from the eye to Crate1
    glass->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive("box");
    Material& m = glass->AddComponent<MeshRenderer>()->material();
    m.color = {0, 1, 0, 0.5f};
    m.unlit = true;
    const Report report = draw();
    ASSERT_TRUE(report.opened) << "no offscreen OpenGL context";
    const unsigned char* c = report.glass;
    EXPECT_TRUE(c[0] > 60 && c[0] < 200 && c[1] > 60 && c[2] < 60) << int(c[0]) << " " << int(c[1]) << " " << int(c[2]);
}

// Casters that stand still come from the cached shadow map: the shadow pass draws only what
// moves (over a copy of the cache), and the frame looks as it did when everything was drawn.
TEST_F(RendererStats, StillCastersAreDrawnOnceIntoTheCachedShadowMap) {
    GameObject* ground = Create("Ground");
    ground->transform()->setPosition({0, -2, 10});
    ground->transform()->setLocalScale({3, 1, 3});
    ground->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive("plane");
    ground->AddComponent<MeshRenderer>()->material().color = {0.8f, 0.8f, 0.8f};
    const int frames = RenderQueue::kStillCollections + 3;   // odd: the last frame matches the first
    const int casters = kCrates + 2 + 1;

    const Report still = draw(1.0f, frames);
    ASSERT_TRUE(still.opened) << "no offscreen OpenGL context";
    EXPECT_EQ(still.stats.shadowCasters, casters);
    EXPECT_EQ(still.stats.shadowCached, casters);
    EXPECT_EQ(still.stats.instances, kCrates + 3 + 1);   // the view's alone
    EXPECT_EQ(still.lastImage, still.firstImage);
    EXPECT_LT(still.shadowed + 60, still.lit) << still.shadowed << " in the shadow, " << still.lit << " beside it";

    // A crate that moves every frame ends where it started.
    Transform* crate = GameObject::Find("Crate2")->transform();
    const Report moving = draw(1.0f, frames, [crate](int frame) { crate->setPosition({3, -1, frame % 2 ? 11.0f : 10.0f}); });
    EXPECT_EQ(moving.stats.shadowCached, casters - 1);
    EXPECT_EQ(moving.stats.instances, kCrates + 3 + 1 + 1);
    EXPECT_EQ(moving.lastImage, moving.firstImage);
    EXPECT_EQ(moving.lastImage, still.lastImage);
}

TEST(RendererViewSize, ScalesEachSideWithinItsLimits) {
    struct Case { float scale; glm::ivec2 size; };
    const Case cases[] = {{1.0f, {1280, 720}}, {0.75f, {960, 540}}, {0.5f, {640, 360}}, {0.1f, {320, 180}},
                          {2.0f, {1280, 720}}, {std::nanf(""), {1280, 720}}};
    for (const Case& c : cases) EXPECT_EQ(Renderer::ViewSize(1280, 720, c.scale), c.size) << c.scale;
    EXPECT_EQ(Renderer::ViewSize(1, 1, 0.25f), glm::ivec2(1, 1));
}

} // namespace
} // namespace gb::test
