#include "UiWorld.h"

#include "platform/ui/Navigation.h"

namespace gb::test {
namespace {

using Navigation::Move;

// A menu of three rows: a wide button on top, two side by side, one below the right one.
const std::vector<Rect> kMenu = {
    {500, 500, 280, 80},   // 0 play
    {400, 350, 200, 80},   // 1 left
    {700, 350, 200, 80},   // 2 right
    {700, 200, 200, 80},   // 3 under right
};

TEST(NavigationTest, ReadingOrderTopRowFirstThenLeftToRight) {
    EXPECT_EQ(Navigation::ReadingOrder(kMenu), (std::vector<size_t>{0, 1, 2, 3}));
    const std::vector<Rect> shuffled = {kMenu[3], kMenu[2], kMenu[0], kMenu[1]};
    EXPECT_EQ(Navigation::ReadingOrder(shuffled), (std::vector<size_t>{2, 3, 1, 0}));
}

TEST(NavigationTest, StepsByDirectionAndWraps) {
    struct Case {
        size_t from;
        Move move;
        size_t to;
    };
    const Case cases[] = {
        {0, Move::Down, 1},     {1, Move::Right, 2}, {2, Move::Left, 1},      {2, Move::Down, 3},
        {3, Move::Up, 2},       {1, Move::Up, 0},    {3, Move::Down, 0},      // past the last: wraps
        {0, Move::Up, 3},       {0, Move::Next, 1},  {3, Move::Next, 0},      {0, Move::Previous, 3},
        {kMenu.size(), Move::Down, 0},              // nothing focused: the first
    };
    for (const Case& c : cases)
        EXPECT_EQ(Navigation::Step(kMenu, c.from, c.move), c.to) << "from " << c.from << " move " << static_cast<int>(c.move);
}

class KeyNavigationTest : public UiWorld {
protected:
    Button* MakeButton(const std::string& name, glm::vec2 corner, GameObject* parent = nullptr) {
        auto* b = ImageAt(name, corner, {200, 80}, parent)->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([this, name] { log.push_back(name); });
        return b;
    }
    void Press(Key k) {
        Input::PushKey(k, true);
        Step();
        Input::PushKey(k, false);
        Step();
    }
    std::vector<std::string> log;
};

TEST_F(KeyNavigationTest, ArrowsMoveAVisibleFocusAndEnterPresses) {
    Button* play = MakeButton("play", {540, 500});
    Button* quit = MakeButton("quit", {540, 300});
    EXPECT_FALSE(EventSystem::focusShown());
    Press(Key::DownArrow);   // the first key shows the focus on the first control
    EXPECT_EQ(EventSystem::focused(), play);
    EXPECT_TRUE(EventSystem::focusShown());
    Step();
    EXPECT_EQ(play->target()->tint, play->highlightedColor);
    Press(Key::DownArrow);
    EXPECT_EQ(EventSystem::focused(), quit);
    Press(Key::Return);
    Press(Key::GamepadDpadUp);
    Press(Key::GamepadA);
    EXPECT_EQ(log, (std::vector<std::string>{"quit", "play"}));
}

// A panel in front hides the controls behind it; Esc presses its Back button, not the menu's,
// and the game never sees the Esc.
TEST_F(KeyNavigationTest, PanelInFrontTakesTheKeysAndBackClosesIt) {
    Button* menuBack = MakeButton("menu back", {40, 600});
    menuBack->keyRole = KeyRole::Back;
    MakeButton("under", {540, 300});
    Image* panel = ImageAt("panel", {340, 160}, {600, 400});
    Button* close = MakeButton("close", {200, 40}, panel->gameObject());
    close->keyRole = KeyRole::Back;
    close->onClick.AddListener([panel] { panel->gameObject()->SetActive(false); });
    MakeButton("ok", {200, 200}, panel->gameObject());
    std::vector<std::string> names;
    for (Selectable* s : EventSystem::Navigable()) names.push_back(s->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"menu back", "close", "ok"}));
    Input::PushKey(Key::Escape, true);
    Step();
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    Input::PushKey(Key::Escape, false);
    Step();
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
    Press(Key::Backspace);   // the panel is gone: the menu's own Back
    EXPECT_EQ(log, (std::vector<std::string>{"close", "menu back"}));
}

TEST_F(KeyNavigationTest, AnyKeyButtonTakesAnyKeyAndEnterAloneOnOneControlPressesIt) {
    Image* ad = ImageAt("ad", {0, 0}, {1280, 720});
    Button* shut = MakeButton("shut", {1100, 600}, ad->gameObject());
    shut->keyRole = KeyRole::AnyKey;
    shut->onClick.AddListener([ad] { ad->gameObject()->SetActive(false); });
    Press(Key::W);
    EXPECT_EQ(log, (std::vector<std::string>{"shut"}));
    MakeButton("ok", {540, 300});
    Press(Key::Space);
    EXPECT_EQ(log, (std::vector<std::string>{"shut", "ok"}));
}

// In a game's scene only panels over the screen's centre take the keys: the HUD's own
// buttons keep Space and the arrows for driving.
// Esc on an interstitial closes it alone, though a Back button of the screen behind it is in
// reach beside it and drawn later.
TEST_F(KeyNavigationTest, EscClosesTheInterstitialBeforeTheScreenBehindGoesBack) {
    Image* ad = ImageAt("ad", {200, 100}, {800, 520});
    Button* shut = MakeButton("shut", {700, 400}, ad->gameObject());
    shut->keyRole = KeyRole::AnyKey;
    shut->onClick.AddListener([ad] { ad->gameObject()->SetActive(false); });
    MakeButton("back", {20, 620})->keyRole = KeyRole::Back;
    Press(Key::Escape);
    EXPECT_EQ(log, (std::vector<std::string>{"shut"}));
    Press(Key::Escape);
    EXPECT_EQ(log, (std::vector<std::string>{"shut", "back"}));
}

TEST_F(KeyNavigationTest, PanelsModeLeavesHudControlsToTheGame) {
    GameObject::Find("EventSystem")->GetComponent<EventSystem>()->keyNavigation = KeyNavigation::Panels;
    MakeButton("pause", {1180, 620});
    EXPECT_TRUE(EventSystem::Navigable().empty());
    Input::PushKey(Key::Space, true);
    Step();
    EXPECT_TRUE(Input::GetKey(Key::Space));
    Input::PushKey(Key::Space, false);
    Step();
    Image* panel = ImageAt("panel", {340, 160}, {600, 400});
    MakeButton("resume", {200, 200}, panel->gameObject());
    Press(Key::Space);
    EXPECT_EQ(log, (std::vector<std::string>{"resume"}));
    // A control drawn beside its panel (the pause panel's Settings) is reached when marked so.
    Button* settings = MakeButton("settings", {700, 40});
    EXPECT_EQ(EventSystem::Navigable().size(), 1u);
    settings->panelControl = true;
    EXPECT_EQ(EventSystem::Navigable().size(), 2u);
}

TEST_F(KeyNavigationTest, FocusedSliderMovesWithLeftAndRight) {
    auto* s = ImageAt("volume", {540, 300}, {200, 40})->gameObject()->AddComponent<Slider>();
    MakeButton("close", {540, 100});
    s->setValue(0.5f);
    Press(Key::Tab);
    ASSERT_EQ(EventSystem::focused(), s);
    Press(Key::RightArrow);
    EXPECT_NEAR(s->value(), 0.6f, 1e-5f);
    Press(Key::LeftArrow);
    Press(Key::LeftArrow);
    EXPECT_NEAR(s->value(), 0.4f, 1e-5f);
    Press(Key::Tab);
    EXPECT_NE(EventSystem::focused(), s);
}

} // namespace
} // namespace gb::test
