/*
 * Feeds synthetic touches and mouse events to a slider, one frame per event, and checks its value,
 * its handle and its notifications. The fixture binds the slider's change event to the probe,
 * which reads the value back and appends it to a log. Comparing that log shows how many
 * notifications fired and in what order, which the final value alone could not.
 */
#include "UiWorld.h"

namespace gb::test {
namespace {

// A lever: a 400 × 40 slider whose handle (20 wide) slides over its whole width.
class SliderTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        RectTransform* rt = Element("lever", {100, 100}, {400, 40});
        GameObject* lever = rt->gameObject();
        ImageAt("Background", {0, 0}, {400, 40}, lever);
        auto* handle = Create("Handle", lever->transform())->AddComponent<RectTransform>();
        // Anchored to the bottom and top edges with no extra height, the handle fills the lever
        // vertically and is 20 wide.
        handle->anchorMin = {0, 0};
        handle->anchorMax = {0, 1};
        handle->sizeDelta = {20, 0};
        handle->gameObject()->AddComponent<Image>();
        slider = lever->AddComponent<Slider>();
        slider->handleRect = handle;
        slider->onValueChanged.bindings.push_back(Bound("OnValue"));
        // The bound method takes no argument and reads the value through this pointer; left unset,
        // it would log -1.
        probe->slider = slider;
    }
    // Screen point at mid-height of the lever for a value from 0 to 1: 0.25 gives x = 100 + 100 =
    // 200.
    glm::vec2 at(float fraction) { return {100 + 400 * fraction, 120}; }
    Slider* slider = nullptr;
};

TEST_F(SliderTest, DragFromPressToRelease) {
    Touch(0, TouchPhase::Began, at(0.25f));   // on the track: the value jumps there
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    Touch(0, TouchPhase::Moved, at(0.26f));   // no drag threshold for a slider
    EXPECT_FLOAT_EQ(slider->value(), 0.26f);
    Touch(0, TouchPhase::Moved, at(0.75f));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.75f);
    Touch(0, TouchPhase::Moved, {900, 400});  // far past the end, off the slider: still this drag
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Touch(0, TouchPhase::Ended, {900, 400});
    Touch(1, TouchPhase::Began, {900, 400});   // a new press off the slider moves nothing
    Touch(1, TouchPhase::Moved, at(0.1f));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // One entry per change: the release at the end of the drag and the second finger add none.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"value 0.250000", "value 0.260000", "value 0.750000", "value 1.000000"}));
}

TEST_F(SliderTest, PressOnTheHandleDragsFromWhereItWasGrabbed) {
    slider->setValue(0.5f);
    // The press is at x = 306, inside the handle's 290 to 310. The 6 px offset is kept, so moving
    // to 406 puts the centre at 400, which is 0.75.
    Mouse(true, at(0.5f) + glm::vec2(6, 0));   // 6 px right of the handle's centre
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    MouseMove(at(0.75f) + glm::vec2(6, 0));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    Mouse(false, at(0.75f) + glm::vec2(6, 0));
}

TEST_F(SliderTest, CodeSetsTheValueAndNotifiesOnlyOnChange) {
    slider->setValue(0.5f);
    slider->setValue(0.5f);
    // Clamped to the default maximum of 1, which is what gets logged.
    slider->setValue(7.0f);
    slider->SetValueWithoutNotify(0.3f);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"value 0.500000", "value 1.000000"}));

    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->setValue(3.4f);
    EXPECT_EQ(slider->value(), 3.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
}

// The lever pattern: the release handler recentres the lever, which reports the change.
TEST_F(SliderTest, ReleaseHandlerOnTheSameObjectRecentresTheLever) {
    auto* trigger = slider->gameObject()->AddComponent<EventTrigger>();
    trigger->AddListener(PointerEventType::PointerUp, [this](const PointerEventData&) { slider->setValue(0.5f); });
    Touch(0, TouchPhase::Began, at(0.9f));
    Touch(0, TouchPhase::Moved, at(1.0f));
    Touch(0, TouchPhase::Ended, at(1.0f));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The recentring must come last: a slider that applied the pointer position after the handler
    // would end at 1.
    EXPECT_EQ(probe->log.back(), "value 0.500000");
}

TEST_F(SliderTest, NotInteractableIgnoresPointers) {
    slider->interactable = false;
    Touch(0, TouchPhase::Began, at(0.25f));
    Touch(0, TouchPhase::Moved, at(0.8f));
    Touch(0, TouchPhase::Ended, at(0.8f));
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(probe->log.empty());
}

} // namespace
} // namespace gb::test
