// Every level drawn offscreen from its first frames, as a player first sees it: the level's
// machine covers a plausible share of the view at its spawn point and its guidance arrow shows
// above it in the arrow's colour. Rules on pixel statistics, no stored image: the machine's
// pixels are those that change when its renderers are switched off, the arrow's those that
// change when the arrow's are.
#include "e2e/GameplayWorld.h"

#include "platform/io/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Presenter.h"
#include "platform/render/Window.h"
#include "platform/ui/Screen.h"
#include "scripts/GameKeys.h"

#include <stb_image.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define GB_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GB_LEAK_CHECKED 1
#endif
#endif
#ifdef GB_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace gb::test {
namespace {

constexpr int kWidth = 320, kHeight = 180;
// The countdown releases the level 4.4 s in (its event at 3.4 s, then a second); then the
// vehicle's camera closes in.
constexpr double kIntroSeconds = 5.0;
constexpr float kChanged = 6.0f / 255.0f;
// Of the frame: a tower crane seen from behind its jib covers little more than 1 %; more than
// 85 % would put the camera inside the machine.
constexpr float kMinShare = 0.01f, kMaxShare = 0.85f;
constexpr int kMinArrowPixels = 8;   // the arrow at a crane's jib tip is a few pixels at this size

using Image = std::vector<glm::vec3>;   // rows from the top, 0..1

struct Mask {
    int count = 0;
    glm::vec2 centre{0.0f};   // pixels, y from the top
    glm::vec3 meanColour{0.0f};
};

// Pixels where `a` and `b` differ, with their mean colour in `colours`.
Mask changed(const Image& a, const Image& b, const Image& colours) {
    Mask m;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const glm::vec3 d = glm::abs(a[static_cast<size_t>(i)] - b[static_cast<size_t>(i)]);
        if (std::max({d.r, d.g, d.b}) <= kChanged) continue;
        ++m.count;
        m.centre += glm::vec2(static_cast<float>(i % kWidth), static_cast<float>(i / kWidth));
        m.meanColour += colours[static_cast<size_t>(i)];
    }
    if (m.count > 0) {
        m.centre /= static_cast<float>(m.count);
        m.meanColour /= static_cast<float>(m.count);
    }
    return m;
}

// How alike two colours' hues are: the cosine of their chroma (colour less its grey).
float hueLikeness(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ca = a - glm::vec3((a.r + a.g + a.b) / 3.0f), cb = b - glm::vec3((b.r + b.g + b.b) / 3.0f);
    const float la = glm::length(ca), lb = glm::length(cb);
    return la > 1e-4f && lb > 1e-4f ? glm::dot(ca, cb) / (la * lb) : 0.0f;
}

std::vector<MeshRenderer*> renderersOf(GameObject* g) { return g->GetComponentsInChildren<MeshRenderer>(); }

void setEnabled(const std::vector<MeshRenderer*>& rs, bool on) {
    for (MeshRenderer* r : rs) r->setEnabled(on);
}

#ifdef GB_LEAK_CHECKED
// Mesa's drivers keep allocations past their unload, where the leak check cannot name them.
using DriverLeaksIgnored = __lsan::ScopedDisabler;
#else
struct DriverLeaksIgnored {};
#endif

class LevelScreenshots : public GameplayWorld {
protected:
    Image draw() {
        presenter->DrawFrame();
        const auto file = dataDir / "shot.png";
        std::string error;
        EXPECT_TRUE(presenter->Screenshot(file.string(), error)) << error;
        int w = 0, h = 0, channels = 0;
        unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
        Image img(static_cast<size_t>(kWidth * kHeight), glm::vec3(0.0f));
        if (data && w == kWidth && h == kHeight)
            for (size_t i = 0; i < img.size(); ++i) img[i] = glm::vec3(data[i * 3], data[i * 3 + 1], data[i * 3 + 2]) / 255.0f;
        stbi_image_free(data);
        return img;
    }
    Presenter* presenter = nullptr;
};

TEST_F(LevelScreenshots, EachLevelShowsItsMachineWithTheArrowAboveIt) {
    DriverLeaksIgnored ignored;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    auto window = Window::Open(options, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->drawableSize(), glm::ivec2(kWidth, kHeight));
    Presenter shots(*window);
    ASSERT_TRUE(shots.Init(error)) << error;
    presenter = &shots;
    Screen::SetSize(kWidth, kHeight);
    // Level 1 without its prologue, on a site grown as far as the story goes.
    Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
    Prefs::SetInt(keys::pref::StoryLevels, 10);
    Prefs::SetInt(keys::pref::StoryComplete, 1);

    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Play(level);
        StepSeconds(kIntroSeconds);
        GameObject* machine = ActiveVehicle();
        ASSERT_NE(machine, nullptr);
        Transform* arrowParent = machine->transform()->Find(keys::name::ArrowParent);
        ASSERT_TRUE(arrowParent && arrowParent->childCount() > 0);
        GameObject* arrow = arrowParent->GetChild(0)->gameObject();
        const auto arrowParts = renderersOf(arrow);
        ASSERT_FALSE(arrowParts.empty());
        const Color c = arrowParts.front()->material().color;
        const glm::vec3 arrowColour{c.r, c.g, c.b};
        std::vector<MeshRenderer*> body;
        for (MeshRenderer* r : renderersOf(machine))
            if (r->enabled() && !r->transform()->IsChildOf(arrow->transform())) body.push_back(r);

        const Image full = draw();
        setEnabled(arrowParts, false);
        const Image noArrow = draw();
        setEnabled(body, false);
        const Image empty = draw();
        setEnabled(body, true);
        setEnabled(arrowParts, true);

        const Mask seen = changed(noArrow, empty, noArrow);
        const float share = static_cast<float>(seen.count) / (kWidth * kHeight);
        EXPECT_GT(share, kMinShare) << "the machine is hardly in view";
        EXPECT_LT(share, kMaxShare) << "the camera is inside the machine";
        const Mask pointer = changed(full, noArrow, full);
        EXPECT_GE(pointer.count, kMinArrowPixels) << "no arrow in view";
        EXPECT_LT(pointer.centre.y, seen.centre.y) << "the arrow is not above the machine";
        EXPECT_GT(hueLikeness(pointer.meanColour, arrowColour), 0.8f) << "the arrow's pixels are not its colour";
    }
}

} // namespace
} // namespace gb::test
