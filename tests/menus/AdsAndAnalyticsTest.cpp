/*
 * Checks the ad manager, the main menu and the analytics calls through recording services that
 * store each request as text. The fixture installs both recorders before a test creates any
 * component, so start-up calls are caught too. AdsManager keeps one record per placement and lives
 * on across scenes through its static Instance, which the menu uses to show its banner.
 */
#include "TestWorld.h"
#include "platform/app/Platform.h"
#include "platform/audio/AudioSource.h"
#include "scripts/menus/AdsManager.h"
#include "scripts/menus/Add_MainMenu.h"
#include "scripts/menus/GA_Analytics.h"
#include "services/RecordingServices.h"

namespace gb::test {
namespace {

class AdsAndAnalytics : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        analytics = &InstallRecordingAnalytics();
        ads = &InstallRecordingAds();
    }
    RecordingAnalytics* analytics = nullptr;
    RecordingAds* ads = nullptr;
};

// Fixes the exact text of each report. An event joins category, name and value with colons, a
// progression sends the level number as the score too, and a currency amount is written with six
// decimals.
TEST_F(AdsAndAnalytics, WireTexts) {
    GA_Analytics::LogScreen("Exit Screen");
    GA_Analytics::LogEvent("Game Exit Navigation", "No Button Pressed", 0);
    GA_Analytics::LogEvent("Level Progression", "Level 4 Quit", 0);
    GA_Analytics::LogEvent("Type", "Name", -12);
    GA_Analytics::GamePlayStart(3);
    GA_Analytics::GamePlayFail(10);
    // No item is given here, so the report ends in empty quotes, while the removal below names its
    // item.
    GA_Analytics::AddVirtualCurrency("coins", 5.0f, "reward");
    GA_Analytics::RemoveVirtualCurrency("coins", 2.0f, "shop", "horn");
    EXPECT_EQ(analytics->texts, (std::vector<std::string>{
                                    "LogScreen:Exit Screen",
                                    "Game Exit Navigation:No Button Pressed:0",
                                    "Level Progression:Level 4 Quit:0",
                                    "Type:Name:-12",
                                    "progression Start GamePlay level 3 score 3",
                                    "progression Fail GamePlay level 10 score 10",
                                    "currency Source coins 5.000000 reward ''",
                                    "currency Sink coins 2.000000 shop 'horn'",
                                }));
}

TEST_F(AdsAndAnalytics, BannerViewIsCreatedOncePerPlacement) {
    auto* manager = Create("ads")->AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance.get(), manager);
    manager->HideBanner();   // nothing recorded yet: nothing to hide
    manager->ShowBanner(0);
    manager->ShowBanner(1);
    // Shows placement 0 again. The request is sent a third time, but the view made for the first
    // one is reused, so two views exist.
    manager->ShowBanner(0);
    EXPECT_EQ(ads->viewsCreated, 2);
    ASSERT_EQ(manager->banners().size(), 2u);
    EXPECT_EQ(manager->banners()[0].sceneIndex, 0);
    EXPECT_EQ(manager->banners()[1].sceneIndex, 1);
    manager->HideBanner();
    // No banner belongs to number 7. The expected calls hold two rounds over the recorded banners,
    // 0 and 1, and a closing hide all.
    manager->HideAllBanner(7);
    manager->hideAllAds();
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"banner 0", "banner 1", "banner 0", "hide banner 0", "hide banner 1",
                                                    "hide banner 0", "hide banner 1", "hide all"}));
}

TEST_F(AdsAndAnalytics, FirstManagerSurvivesSceneLoadsAndASecondOneRemovesItself) {
    auto* first = Create("ads")->AddComponent<AdsManager>();
    first->ShowBanner(0);
    // Replaces the scene in which the manager was created; the manager must outlive it.
    world->SetActiveScene(std::make_unique<Scene>("MainMenu"));
    ASSERT_EQ(AdsManager::Instance.get(), first);
    GameObject* second = Create("ads");
    second->AddComponent<AdsManager>();
    // The second manager is removed by the end of this frame.
    Step();
    // The global search still finds the first manager, while the search in the new scene finds
    // nothing: the survivor lives outside the scene and the newcomer is gone.
    EXPECT_EQ(GameObject::Find("ads"), first->gameObject());
    EXPECT_EQ(scene().Find("ads"), nullptr);
    EXPECT_EQ(AdsManager::Instance.get(), first);
    // The banner record came along with the manager, so showing the same placement in the new
    // scene creates no second view.
    first->ShowBanner(0);
    EXPECT_EQ(first->banners().size(), 1u);
    EXPECT_EQ(ads->viewsCreated, 1);
}

TEST_F(AdsAndAnalytics, NoAdServiceMeansNoCalls) {
    auto* manager = Create("ads")->AddComponent<AdsManager>();
    // Takes the service out after the manager exists. The calls below must do nothing, and
    // ShowBanner must not even record a placement.
    Ads::Install(nullptr);
    EXPECT_FALSE(AdsManager::isAdServicePresent());
    manager->ShowBanner(0);
    manager->HideBanner();
    manager->hideAllAds();
    EXPECT_TRUE(manager->banners().empty());
}

TEST_F(AdsAndAnalytics, MainMenuPlaysMusicShowsBannerZeroAndReports) {
    Create("ads")->AddComponent<AdsManager>();
    GameObject* menu = Create("menu");
    auto* music = menu->AddComponent<AudioSource>();
    // Keeps the source from starting by itself, so playing music proves that the menu script
    // started it.
    music->playOnAwake = false;
    music->clip = AudioClip::Get("menu_music");
    menu->AddComponent<Add_MainMenu>();
    Step();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(ads->calls, std::vector<std::string>{"banner 0"});
    EXPECT_EQ(analytics->texts, std::vector<std::string>{"LogScreen:Main Menu Screen"});
}

// Both the manager and the music are optional: without them the menu skips the banner and the
// sound but still logs its screen.
TEST_F(AdsAndAnalytics, MainMenuWithoutManagerOrMusicStillReports) {
    Create("menu")->AddComponent<Add_MainMenu>();
    Step();
    EXPECT_TRUE(ads->calls.empty());
    EXPECT_EQ(analytics->texts, std::vector<std::string>{"LogScreen:Main Menu Screen"});
}

TEST_F(AdsAndAnalytics, StoreLinksOpenTheirSettings) {
    std::vector<std::string> opened;
    // Replaces the opening of a browser with a recorder that reports success.
    Platform::SetUrlOpener([&](const std::string& url) { opened.push_back(url); return true; });
    auto* menu = Create("menu")->AddComponent<Add_MainMenu>();
    menu->MoreAppslink();
    menu->RateUslink();
    // A key without a setting opens nothing, so the list holds just the two links before it.
    Add_MainMenu::OpenSettingLink("store.no_such_link");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://play.example.com/store/apps/developer?id=Groundbreak",
                                                "https://play.example.com/store/apps/details?id=com.groundbreak.game"}));
}

} // namespace
} // namespace gb::test
