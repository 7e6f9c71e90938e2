/*
 * Checks which pointer events reach an EventTrigger, in what order and with which positions. For
 * each event type the fixture's pad has two receivers, a method bound by name that writes to the
 * probe's log and a code listener that writes to events. Tests simulate presses on the pad and
 * compare either record, so both ways of delivery are covered.
 */
#include "UiWorld.h"

#include "anim/WarningLog.h"

namespace gb::test {
namespace {

class EventTriggerTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        pad = ImageAt("pad", {100, 100}, {200, 200})->gameObject();
        trigger = pad->AddComponent<EventTrigger>();
        for (PointerEventType type : {PointerEventType::PointerDown, PointerEventType::Drag, PointerEventType::PointerUp,
                                      PointerEventType::PointerClick}) {
            EventTriggerEntry e;
            e.eventID = type;
            e.callback.bindings.push_back(Bound("OnPointer"));
            trigger->triggers.push_back(e);
            // The enum value is used as an index, so the names have to be in the order of the
            // enumerators.
            const std::string name = EnumNames<PointerEventType>::names[static_cast<size_t>(type)];
            trigger->AddListener(type, [this, name](const PointerEventData& d) { events.push_back(name + " " + at(d.position)); });
        }
    }
    static std::string at(glm::vec2 p) {
        // The cast drops fractions, which keeps the expected strings to whole pixels.
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    GameObject* pad = nullptr;
    EventTrigger* trigger = nullptr;
    std::vector<std::string> events;
};

// The pressed element keeps the pointer's drags and its release, wherever they happen.
TEST_F(EventTriggerTest, DownDragAndUpArriveWithPositions) {
    Mouse(true, {150, 150});
    // Five pixels from the press gives no event, while the next move, at twenty, does. The release
    // off the pad still brings PointerUp but no PointerClick.
    MouseMove({155, 150});   // under the drag threshold
    MouseMove({170, 150});
    MouseMove({600, 500});   // off the element
    Mouse(false, {600, 500});
    EXPECT_EQ(events, (std::vector<std::string>{"PointerDown 150,150", "Drag 170,150", "Drag 600,500", "PointerUp 600,500"}));
    // Bound methods without arguments read the same event.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"pointer -1 150,150", "pointer -1 170,150", "pointer -1 600,500",
                                                    "pointer -1 600,500"}));
}

TEST_F(EventTriggerTest, ReleaseOverThePressedElementClicks) {
    Touch(3, TouchPhase::Began, {150, 150});
    // About 14 pixels from the press but still on the pad, which is enough for a click after the
    // up.
    Touch(3, TouchPhase::Ended, {160, 160});
    EXPECT_EQ(events, (std::vector<std::string>{"PointerDown 150,150", "PointerUp 160,160", "PointerClick 160,160"}));
    EXPECT_EQ(probe->log.front(), "pointer 3 150,150");
}

TEST_F(EventTriggerTest, TriggerKeepsThePointerFromAButtonAbove) {
    Image* panel = ImageAt("panel", {0, 0}, {600, 600});
    auto* button = panel->gameObject()->AddComponent<Button>();
    button->onClick.bindings.push_back(Bound("OnClick"));
    // Until now the panel, a later sibling, covers the pad. As its child the pad is drawn on top,
    // and true keeps it in place on screen.
    pad->transform()->SetParent(panel->transform(), true);
    Mouse(true, {150, 150});
    Mouse(false, {150, 150});
    // Down, up and click on the pad; without movement there is no Drag.
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(std::ranges::count(probe->log, std::string("click")), 0);
    Mouse(true, {450, 450});   // beside the pad: the button's own
    Mouse(false, {450, 450});
    EXPECT_EQ(std::ranges::count(probe->log, std::string("click")), 1);
}

// A binding to something missing: one warning naming the object, and the rest still runs.
TEST_F(EventTriggerTest, MissingMethodWarnsOnceNamingTheObject) {
    WarningLog warnings;
    Binding missing = Bound("OnPointer");
    missing.component = "Slider";   // the probe object has none
    // triggers[0] is the PointerDown entry, the first type in SetUp. Putting the broken binding in
    // front makes it run before the working receivers, so the test shows that they are still
    // reached.
    trigger->triggers[0].callback.bindings.insert(trigger->triggers[0].callback.bindings.begin(), missing);
    for (int i = 0; i < 3; ++i) {
        Mouse(true, {150, 150});
        Mouse(false, {150, 150});
    }
    EXPECT_EQ(warnings.countWith({"probe", "Slider"}), 1u);
    // Three presses run into the missing component three times, yet one warning is all that may be
    // logged.
    EXPECT_EQ(warnings.count(), 1u);
    EXPECT_EQ(std::ranges::count(events, std::string("PointerDown 150,150")), 3);
}

} // namespace
} // namespace gb::test
