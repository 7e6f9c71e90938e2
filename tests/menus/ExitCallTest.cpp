/*
 * Drives the exit dialogue of a small main menu in two ways: through pushed Escape keys that
 * travel the real input pass, and by calling the button handlers directly. The recording ad and
 * analytics services inherited from MenuWorld show what each step reported, and in which order the
 * quit request came.
 */
#include "menus/MenuWorld.h"

#include "platform/app/Platform.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "scripts/menus/ExitCall.h"

namespace gb::test {
namespace {

class ExitCallTest : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        world->onInput = RunInputPass;
        LoadAt(R"({ "name": "MainMenu", "objects": [
            { "id": "dialog", "name": "ExitDialog", "active": false },
            { "name": "Exit", "components": [ { "type": "ExitCall", "dialog_exit": "#dialog" } ] } ] })", 3);
        Step();
    }
    // Press and release get a frame each, so two calls in a row count as two separate key presses.
    void pressBack() {
        Input::PushKey(Key::Escape, true);
        Step();
        Input::PushKey(Key::Escape, false);
        Step();
    }
    ExitCall* exitCall() { return GameObject::Find("Exit")->GetComponent<ExitCall>(); }
};

TEST_F(ExitCallTest, TheBackKeyOpensTheDialogOncePerShowing) {
    pressBack();
    EXPECT_TRUE(shown("ExitDialog"));
    pressBack();
    EXPECT_EQ(ads->calls, std::vector<std::string>{"interstitial 0"});
    EXPECT_EQ(analytics->texts, std::vector<std::string>{"LogScreen:Exit Screen"});

    exitCall()->no();
    EXPECT_FALSE(shown("ExitDialog"));
    EXPECT_EQ(analytics->texts.back(), "Game Exit Navigation:No Button Pressed:0");
    // After a no, the next press opens the dialogue again and brings a second ad; the repeated
    // press above brought none.
    pressBack();
    EXPECT_TRUE(shown("ExitDialog"));
    EXPECT_EQ(ads->calls.size(), 2u);
    EXPECT_FALSE(Platform::QuitRequested());
}

TEST_F(ExitCallTest, QuitAsksThePlatformThenReports) {
    bool quitBeforeEvent = false;
    analytics->onEvent = [&](const std::string&) { quitBeforeEvent = Platform::QuitRequested(); };
    exitCall()->quit();
    EXPECT_TRUE(Platform::QuitRequested());
    EXPECT_TRUE(quitBeforeEvent);
    EXPECT_EQ(analytics->texts, std::vector<std::string>{"Game Exit Navigation:Yes Button Pressed:0"});
}

} // namespace
} // namespace gb::test
