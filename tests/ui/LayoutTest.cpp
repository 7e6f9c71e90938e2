/*
 * Checks how canvas scale, anchors, rotation and fill turn into rectangles on the screen. The
 * tests set a screen size, place elements under the world's canvas and compare their corners, or
 * an image's filled part, with numbers worked out by hand. Sizes and anchored positions are in
 * units of the 1280 by 720 reference layout, while world corners are in screen pixels, so the
 * canvas scale lies between the two. Several tests resize the screen midway to show that the
 * layout follows.
 */
#include "UiWorld.h"

#include <cmath>

namespace gb::test {
namespace {

class Layout : public UiWorld {};

// A failure is reported at these lines and not at the caller's, which is why the loops over cases
// add a SCOPED_TRACE.
void ExpectNear(glm::vec2 a, glm::vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(Layout, CanvasScaleBlendsWidthAndHeightInLogSpace) {
    struct Case { int w, h; float match, scale; };
    // The scale is (w / 1280)^(1 - match) * (h / 720)^match. For 1920 x 720 at 0.5 that is
    // sqrt(1.5 * 1), about 1.225, where a plain average of the two ratios would give 1.25.
    const Case cases[] = {
        {1280, 720, 0.5f, 1.0f},  {2560, 1440, 0.5f, 2.0f},           {1920, 720, 0.0f, 1.5f},
        {1920, 720, 1.0f, 1.0f},  {1920, 720, 0.5f, std::sqrt(1.5f)}, {640, 720, 0.5f, std::sqrt(0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        Screen::SetSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        RectTransform* root = canvasObject->GetComponent<RectTransform>();
        ExpectNear(root->rect().size(), glm::vec2(c.w, c.h) / c.scale, 1e-2f);
        ExpectNear(root->GetWorldCorners()[2], glm::vec2(c.w, c.h), 1e-2f);
    }
}

// Expanded, the reference layout fits whole: a wide screen adds width, a tall one height.
TEST_F(Layout, AnExpandedCanvasFollowsTheSmallerRatio) {
    struct Case { int w, h; float scale; };
    // The scale is the smaller of w / 1280 and h / 720. At 2560 x 1080 that is min(2, 1.5) = 1.5,
    // leaving about 1707 x 720 units; at 1024 x 768 it is 0.8, leaving 1280 x 960.
    const Case cases[] = {{1280, 720, 1.0f}, {2560, 1080, 1.5f}, {1024, 768, 0.8f}, {1024, 576, 0.8f}};
    canvas->expand = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        const glm::vec2 size = canvasObject->GetComponent<RectTransform>()->rect().size();
        EXPECT_GE(size.x, 1280.0f - 1e-2f);
        EXPECT_GE(size.y, 720.0f - 1e-2f);
    }
}

TEST_F(Layout, AnchorsPivotAndSizePlaceCornersInScreenPixels) {
    Screen::SetSize(2560, 1440);   // two screen pixels per reference pixel
    auto* topRight = Create("topRight", canvasObject->transform())->AddComponent<RectTransform>();
    topRight->anchorMin = topRight->anchorMax = topRight->pivot = glm::vec2(1.0f);
    topRight->sizeDelta = {100, 50};
    topRight->anchoredPosition = {-10, -10};
    auto* stretched = Create("stretched", canvasObject->transform())->AddComponent<RectTransform>();
    stretched->anchorMin = glm::vec2(0.0f);
    stretched->anchorMax = glm::vec2(1.0f);
    // With the anchors at the parent's corners, sizeDelta is added to the parent's size. -20 takes
    // 10 units off each side, or 20 pixels at this scale.
    stretched->sizeDelta = {-20, -20};
    auto* centred = Create("centred", canvasObject->transform())->AddComponent<RectTransform>();
    centred->sizeDelta = {200, 100};
    // This one hangs from the stretched element, not the canvas, so its bottom edge starts at 20
    // pixels and its top lies at 20 + 2 * 100 = 220.
    auto* bottomMiddle = Create("bottomMiddle", stretched->transform())->AddComponent<RectTransform>();
    bottomMiddle->anchorMin = bottomMiddle->anchorMax = bottomMiddle->pivot = glm::vec2(0.5f, 0.0f);
    bottomMiddle->sizeDelta = {100, 100};

    struct Case { RectTransform* rt; glm::vec2 bottomLeft, topRight; };
    const Case cases[] = {
        {topRight, {2560 - 20 - 200, 1440 - 20 - 100}, {2540, 1420}},
        {stretched, {20, 20}, {2540, 1420}},
        {centred, {1280 - 200, 720 - 100}, {1280 + 200, 720 + 100}},
        {bottomMiddle, {1280 - 100, 20}, {1280 + 100, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rt->name());
        const auto corners = c.rt->GetWorldCorners();
        // Corners run bottom left, top left, top right, bottom right.
        ExpectNear(corners[0], c.bottomLeft);
        ExpectNear(corners[1], {c.bottomLeft.x, c.topRight.y});
        ExpectNear(corners[2], c.topRight);
        ExpectNear(corners[3], {c.topRight.x, c.bottomLeft.y});
    }

    // A resize keeps each rectangle where its anchors put it.
    Screen::SetSize(1280, 720);
    ExpectNear(topRight->GetWorldCorners()[2], {1270, 710});
    ExpectNear(stretched->GetWorldCorners()[2], {1270, 710});
}

TEST_F(Layout, TransformRotationTurnsTheCornersAndHitArea) {
    RectTransform* wheel = Element("wheel", {640, 360}, {200, 200});
    // Moving the pivot makes (640, 360) the wheel's centre, so unturned it spans 540 to 740 across
    // and 260 to 460 up.
    wheel->pivot = glm::vec2(0.5f);
    wheel->transform()->setLocalEulerAngles({0, 0, -90});   // a quarter turn clockwise
    const auto c = wheel->GetWorldCorners();
    ExpectNear(c[0], {540, 460});   // bottom left is now top left
    ExpectNear(c[2], {740, 260});
    RectTransform* bar = Element("bar", {0, 0}, {400, 20});
    bar->pivot = glm::vec2(0.0f);
    bar->transform()->setLocalEulerAngles({0, 0, 90});     // stands up along +y
    // Turned about its bottom-left corner, the bar covers x from -20 to 0 and y from 0 to 400. The
    // second point would hit only if the rotation were ignored.
    EXPECT_TRUE(bar->ContainsScreenPoint({-10, 300}));
    EXPECT_FALSE(bar->ContainsScreenPoint({300, 10}));
}

TEST_F(Layout, MovesOfTheTransformAreKeptAsAnchoredPosition) {
    RectTransform* banner = Element("banner", {100, 100}, {200, 50});
    banner->rect();
    Transform* t = banner->transform();
    t->setLocalPosition(t->localPosition() + glm::vec3(50, 0, 0));   // as a tween on local x does
    ExpectNear(banner->GetWorldCorners()[0], {150, 100});
    ExpectNear(banner->anchoredPosition, {150, 100});
    Screen::SetSize(2560, 1440);
    ExpectNear(banner->GetWorldCorners()[0], {300, 200});

    // Re-parenting that keeps the world position keeps the rectangle on screen.
    RectTransform* panel = Element("panel", {40, 40}, {600, 600});
    Step();   // the frame's layout places the panel's Transform
    t->SetParent(panel->transform(), true);
    ExpectNear(banner->GetWorldCorners()[0], {300, 200});
    // The scale is 2 here, so the panel's corner at (40, 40) sits at pixel (80, 80), and the
    // banner's offset from it is ((300 - 80) / 2, (200 - 80) / 2).
    ExpectNear(banner->anchoredPosition, {110, 60});
}

TEST_F(Layout, FillAmountIsClampedAndShapesTheFilledRect) {
    Image* bar = ImageAt("bar", {0, 0}, {200, 20});
    struct Case { float in, out; };
    // NAN compares false with everything, so an ordinary clamp can let it through; it has to come
    // out as 0.
    for (const Case c : {Case{1.5f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}, {0.25f, 0.25f}}) {
        bar->setFillAmount(c.in);
        EXPECT_EQ(bar->fillAmount(), c.out) << c.in;
    }
    // Twenty loads of 0.05 fill the bar exactly, as do three of 0.34.
    bar->setFillAmount(0.0f);
    // 0.05 has no exact float value, so the exact comparison below also covers the rounding
    // gathered over twenty additions.
    for (int i = 0; i < 20; ++i) bar->setFillAmount(bar->fillAmount() + 0.05f);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    bar->setFillAmount(0.0f);
    // Three steps add up to 1.02, so this one ends on the clamp.
    for (int i = 0; i < 3; ++i) bar->setFillAmount(bar->fillAmount() + 0.34f);
    EXPECT_EQ(bar->fillAmount(), 1.0f);

    bar->type = ImageType::Filled;
    bar->setFillAmount(0.25f);
    EXPECT_EQ(bar->filledRect(), Rect(0, 0, 50, 20));
    // Origin 1 fills from the far end: a quarter of 200 is 50, starting at 200 - 50 = 150. It
    // stays set for the vertical case, where a quarter of 20 is 5 and the strip starts at 15,
    // along the top.
    bar->fillOrigin = 1;
    EXPECT_EQ(bar->filledRect(), Rect(150, 0, 50, 20));
    bar->fillMethod = FillMethod::Vertical;
    EXPECT_EQ(bar->filledRect(), Rect(0, 15, 200, 5));
}

} // namespace
} // namespace gb::test
