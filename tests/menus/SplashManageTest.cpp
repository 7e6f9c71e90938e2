/*
 * Checks the consent splash in its three situations: a first run that asks, a later run that
 * remembers the answer, and the same component in a scene at another build index, where it offers
 * the privacy button. Preferences carry the answer between runs, and the recorded ad calls show
 * when ads start and with which consent. Simulated time measures the wait before the menu.
 */
#include "menus/MenuWorld.h"

#include "platform/io/Prefs.h"
#include "scripts/menus/SplashManage.h"

namespace gb::test {
namespace {

const char* kSplash = R"({ "name": "Splash", "objects": [
    { "id": "bg", "name": "Background" },
    { "id": "terms", "name": "TermsPanel", "active": false },
    { "id": "privacy", "name": "PrivacyButton", "active": false },
    { "name": "Manager", "components": [ { "type": "SplashManage", "MainMenuName": "MainMenu",
        "TermsPanel": "#terms", "PrivacyButton": "#privacy", "Background": "#bg" } ] } ] })";

class SplashManageTest : public MenuWorld {
protected:
    SplashManage* manager() { return GameObject::Find("Manager")->GetComponent<SplashManage>(); }
    // Runs until just before `seconds` have passed, then past them.
    void expectMenuAfter(double seconds) {
        // For 5 seconds this looks at 4.9 and then at 5.1, so the change must fall between the
        // two.
        StepSeconds(seconds - 0.1);
        EXPECT_EQ(sceneName(), "Splash");
        StepSeconds(0.2);
        EXPECT_EQ(sceneName(), "MainMenu");
    }
};

TEST_F(SplashManageTest, FirstRunStoresTheAnswerStartsAdsAndGoesOn) {
    struct Case { bool yes; int consent; double seconds; };
    // A yes goes on after 5 seconds, a no after 50.
    for (const Case c : {Case{true, 1, 5.0}, Case{false, 0, 50.0}}) {
        SCOPED_TRACE(c.yes ? "yes" : "no");
        Prefs::DeleteAll();
        ads->calls.clear();
        LoadAt(kSplash, 0);
        Step();
        EXPECT_TRUE(shown("TermsPanel"));
        // Ads must not start before the question is answered.
        EXPECT_TRUE(ads->calls.empty());
        c.yes ? manager()->OnClickYes() : manager()->OnClickNo();
        // The default of -1 tells a stored no, which is 0, from a missing answer.
        EXPECT_EQ(Prefs::GetInt("userConsent", -1), c.consent);
        EXPECT_EQ(Prefs::GetInt("TermsShown"), 1);
        EXPECT_EQ(ads->calls, std::vector<std::string>{"init " + std::to_string(c.consent)});
        EXPECT_FALSE(shown("TermsPanel"));
        expectMenuAfter(c.seconds);
    }
}

TEST_F(SplashManageTest, LaterRunsSkipThePanelAndGoOnAfterFiveSeconds) {
    Prefs::SetInt("TermsShown", 1);
    Prefs::SetInt("userConsent", 0);
    LoadAt(kSplash, 0);
    Step();
    EXPECT_FALSE(shown("TermsPanel"));
    EXPECT_EQ(ads->calls, std::vector<std::string>{"init 0"});
    // The stored answer is no, yet the wait is 5 seconds; the 50 apply just to a no given on the
    // panel.
    expectMenuAfter(5.0);
    EXPECT_EQ(Prefs::GetInt("userConsent", -1), 0);
}

TEST_F(SplashManageTest, ThePrivacyButtonElsewhereAnswersAgainAndStays) {
    Prefs::SetInt("TermsShown", 1);
    Prefs::SetInt("userConsent", 0);
    // The same objects are loaded as build index 3 instead of 0, which is what changes the
    // behaviour.
    LoadAt(kSplash, 3);
    Step();
    EXPECT_FALSE(shown("Background"));
    EXPECT_TRUE(shown("PrivacyButton"));
    EXPECT_TRUE(ads->calls.empty());
    manager()->OnClickYes();
    EXPECT_EQ(Prefs::GetInt("userConsent"), 1);
    EXPECT_EQ(ads->calls, std::vector<std::string>{"init 1"});
    manager()->LoadNextScene();
    // A minute is longer than either wait, so neither the answer nor the direct call leads away
    // from this scene.
    StepSeconds(60.0);
    EXPECT_EQ(sceneName(), "Splash");
}

} // namespace
} // namespace gb::test
