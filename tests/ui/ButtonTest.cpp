/*
 * Drives buttons with touches and mouse presses and checks who receives them, in what order, and
 * which tint results. MakeButton wires a button's click and its pointer down and up events into
 * one shared log, so a single comparison covers both the receivers and the order. Pointer events
 * are pushed through Input and take effect when a frame is stepped.
 */
#include "UiWorld.h"

namespace gb::test {
namespace {

class ButtonTest : public UiWorld {
protected:
    // Each button is a 200 by 200 square from its corner. On a release inside it the log shows the
    // up before the click.
    Button* MakeButton(const std::string& name, glm::vec2 corner) {
        Image* img = ImageAt(name, corner, {200, 200});
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([this, name] { log.push_back(name + " click"); });
        auto* t = img->gameObject()->AddComponent<EventTrigger>();
        for (PointerEventType type : {PointerEventType::PointerDown, PointerEventType::PointerUp})
            t->AddListener(type, [this, name, type](const PointerEventData& d) {
                log.push_back(name + (type == PointerEventType::PointerDown ? " down " : " up ") + std::to_string(d.pointerId));
            });
        return b;
    }
    std::vector<std::string> log;
};

// Two fingers hold two HUD buttons at once; each button keeps its own finger.
TEST_F(ButtonTest, TwoFingersOnTwoButtons) {
    Button* gas = MakeButton("gas", {0, 0});
    Button* brake = MakeButton("brake", {600, 0});
    // Both touches are queued before one step, so the two presses arrive in the same frame.
    Input::PushTouch(0, TouchPhase::Began, {100, 100});
    Input::PushTouch(1, TouchPhase::Began, {700, 100});
    Step();
    EXPECT_TRUE(gas->isPressed());
    EXPECT_TRUE(brake->isPressed());
    Touch(1, TouchPhase::Ended, {710, 90});
    EXPECT_FALSE(brake->isPressed());
    EXPECT_TRUE(gas->isPressed());
    Touch(0, TouchPhase::Moved, {400, 100});   // slides off the gas button, which keeps it
    Touch(0, TouchPhase::Ended, {400, 100});
    EXPECT_FALSE(gas->isPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"gas down 0", "brake down 1", "brake up 1", "brake click", "gas up 0"}));
}

TEST_F(ButtonTest, NotInteractableTakesThePressButDoesNothing) {
    Button* parent = MakeButton("parent", {0, 0});
    Button* locked = MakeButton("locked", {50, 50});
    // Keeping the world position leaves locked at 50 to 250 on both axes, so the point (100, 100)
    // lies on both buttons.
    locked->transform()->SetParent(parent->transform(), true);
    locked->interactable = false;
    Mouse(true, {100, 100});
    Step();   // late update applies the tint
    EXPECT_EQ(locked->target()->tint, locked->disabledColor);
    Mouse(false, {100, 100});
    // Pointer id -1 is the mouse. The parent logs nothing: a disabled button still blocks what
    // lies beneath it, and its own trigger still hears the down and up.
    EXPECT_EQ(log, (std::vector<std::string>{"locked down -1", "locked up -1"}));
}

TEST_F(ButtonTest, PressedTintWhileHeldHighlightWhileOver) {
    Button* b = MakeButton("b", {0, 0});
    Mouse(true, {100, 100});
    EXPECT_EQ(b->target()->drawColor(), b->pressedColor);
    Mouse(false, {100, 100});
    EXPECT_EQ(b->target()->drawColor(), b->highlightedColor);
    MouseMove({900, 500});
    Step();
    EXPECT_EQ(b->target()->drawColor(), b->normalColor);
}

// A label without links never keeps the click from its button; a link does.
TEST_F(ButtonTest, LabelOnAButton) {
    Button* b = MakeButton("b", {0, 0});
    auto* label = Create("label", b->transform())->AddComponent<Text>();
    label->rectTransform()->anchorMin = glm::vec2(0.0f);
    label->rectTransform()->anchorMax = glm::vec2(1.0f);
    label->rectTransform()->sizeDelta = glm::vec2(0.0f);
    label->text = "Play";
    // The label is stretched over the whole button, and this point is 10 in from the left and 10
    // below the top, on the text.
    Mouse(true, {10, 190});
    Mouse(false, {10, 190});
    EXPECT_EQ(log.back(), "b click");
    log.clear();
    label->text = "<link=\"x\">Play</link>";
    Mouse(true, {10, 190});
    Mouse(false, {10, 190});
    // An empty log means the link kept the down and up from the button too, not just the click.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(label->clickedLink, "x");
}

} // namespace
} // namespace gb::test
