/*
 * Checks which graphic a screen point hits when images overlap, canvases are stacked or the screen
 * is scaled. Most checks go through top, which turns the raycast's answer into a name. The last
 * test sends a real press instead, to show that input follows the same topmost rule.
 */
#include "UiWorld.h"

namespace gb::test {
namespace {

class HitTest : public UiWorld {
protected:
    // A miss becomes "-", so hits and misses compare as plain strings.
    std::string top(glm::vec2 p) {
        GameObject* g = EventSystem::RaycastTop(p);
        return g ? g->name : "-";
    }
};

TEST_F(HitTest, TopmostActiveRaycastTargetWins) {
    Image* a = ImageAt("A", {0, 0}, {200, 200});
    Image* b = ImageAt("B", {100, 100}, {200, 200});   // later sibling: drawn over A
    ImageAt("A.child", {20, 20}, {40, 40}, a->gameObject());
    b->color.a = 0.0f;                                 // invisible, still a target

    EXPECT_EQ(top({150, 150}), "B");
    EXPECT_EQ(top({50, 50}), "A.child");
    EXPECT_EQ(top({10, 10}), "A");
    EXPECT_EQ(top({250, 250}), "B");
    EXPECT_EQ(top({500, 500}), "-");
    EXPECT_EQ(top({300, 150}), "-");   // the maximum edge is outside

    // The full list runs from the topmost graphic down, so A comes second; A.child ends at 60 and
    // isn't hit here.
    const auto all = EventSystem::RaycastAll({150, 150});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->gameObject()->name, "A");

    struct Case { const char* what; std::function<void()> change, undo; };
    // Each change takes B out of hit testing in a different way. The check after undo makes sure
    // that the next case starts from the same state.
    const Case cases[] = {
        {"not a raycast target", [&] { b->raycastTarget = false; }, [&] { b->raycastTarget = true; }},
        {"object inactive", [&] { b->gameObject()->SetActive(false); }, [&] { b->gameObject()->SetActive(true); }},
        {"image disabled", [&] { b->setEnabled(false); }, [&] { b->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(top({150, 150}), "A");
        c.undo();
        EXPECT_EQ(top({150, 150}), "B");
    }
}

TEST_F(HitTest, CanvasesStackBySortingOrderThenHierarchy) {
    ImageAt("first", {0, 0}, {100, 100});
    GameObject* second = Create("Canvas2");
    Canvas* c2 = second->AddComponent<Canvas>();
    ImageAt("second", {0, 0}, {100, 100}, second);

    // With equal sorting orders the later canvas wins; -1 then puts it below the first one.
    // Disabling the first canvas takes its images out of hit testing altogether.
    EXPECT_EQ(top({50, 50}), "second");
    c2->sortingOrder = -1;
    EXPECT_EQ(top({50, 50}), "first");
    canvas->setEnabled(false);
    EXPECT_EQ(top({50, 50}), "second");

    // Under a canvas that is not a root, graphics belong to the root's order.
    GameObject* nested = Create("nested", canvasObject->transform());
    nested->AddComponent<Canvas>();
    auto* area = nested->GetComponent<RectTransform>();
    // Stretches the nested canvas over its parent, so that corner {0, 0} means the same place in
    // both.
    area->anchorMin = glm::vec2(0.0f);
    area->anchorMax = glm::vec2(1.0f);
    area->sizeDelta = glm::vec2(0.0f);
    canvas->setEnabled(true);
    ImageAt("nestedImage", {0, 0}, {100, 100}, nested);
    // The nested canvas isn't counted as a root. Its image beats "second" because its root still
    // sorts above -1.
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder().size(), 2u);
    EXPECT_EQ(top({50, 50}), "nestedImage");
}

TEST_F(HitTest, HitsFollowTheCanvasScale) {
    // Twice the 1280 by 720 reference, so the box of 100 units covers 200 pixels: 190 is inside
    // and 210 outside.
    Screen::SetSize(2560, 1440);
    ImageAt("box", {0, 0}, {100, 100});
    EXPECT_EQ(top({190, 190}), "box");
    EXPECT_EQ(top({210, 10}), "-");
}

// The press goes to the topmost target, not to what lies beneath it.
TEST_F(HitTest, PointersReachOnlyTheTopmostTarget) {
    for (const char* name : {"under", "over"}) {
        Image* img = ImageAt(name, {0, 0}, {200, 200});
        img->gameObject()->AddComponent<EventTrigger>()->AddListener(
            PointerEventType::PointerDown, [this, name](const PointerEventData&) { probe->log.push_back(name); });
    }
    Mouse(true, {100, 100});
    Mouse(false, {100, 100});
    EXPECT_EQ(probe->log, std::vector<std::string>{"over"});
}

} // namespace
} // namespace gb::test
