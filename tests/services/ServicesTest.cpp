/*
 * Tests the two real services, the analytics file and the house ads. Analytics events go in
 * through the service and are read back from analytics.jsonl in the data folder, which the tests
 * also tear, fill and move. The ads are driven by placement number, and their effect is read from
 * the service, its view and a probe component that records pause notifications. Opening an
 * interstitial is announced on a later frame, so those tests must step the world before they look
 * at the probe.
 */
#include "TestWorld.h"
#include "platform/io/Settings.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

#include <fstream>
#include <regex>
#include <thread>

namespace gb::test {
namespace {

// A line that is not valid JSON makes parse throw and fails the test, so a plain line count also
// shows that no line is torn. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

using AnalyticsFile = TestWorld;

TEST_F(AnalyticsFile, AppendsOneJsonLinePerEventWithTimeSessionAndText) {
    Analytics::Get().CustomEvent("LogScreen:Exit Screen");
    Analytics::Get().ProgressionEvent(ProgressionStatus::Complete, {"GamePlay", "level", "3"}, 3);
    const auto lines = readLines(dataDir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["text"], "LogScreen:Exit Screen");
    EXPECT_TRUE(std::regex_match(lines[0]["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
    // Sixteen hex digits, and the same for both events because they come from one run of the sink.
    EXPECT_TRUE(std::regex_match(lines[0]["session"].get<std::string>(), std::regex("[0-9a-f]{16}")));
    EXPECT_EQ(lines[1]["session"], lines[0]["session"]);
    // The status and the parts are joined with colons, while the score stays a field of its own.
    EXPECT_EQ(lines[1]["text"], "Progression:Complete:GamePlay:level:3");
    EXPECT_EQ(lines[1]["score"], 3);
}

TEST_F(AnalyticsFile, FollowsTheDataFolderAndSurvivesOneThatCannotBeWritten) {
    const auto other = dataDir / "other";
    // The sink is not reinstalled, so it has to look up the data folder again when it writes.
    Assets::SetDataDir(other);
    Analytics::Get().CustomEvent("a");
    EXPECT_EQ(readLines(other / "analytics.jsonl").size(), 1u);
    // A data folder that is a file: the event is dropped, nothing throws.
    std::ofstream(dataDir / "blocked") << "x";
    Assets::SetDataDir(dataDir / "blocked");
    Analytics::Get().CustomEvent("b");
    Assets::SetDataDir(dataDir);
}

TEST_F(AnalyticsFile, ATornLastLineCostsNoEventAndAFullFileRotates) {
    const auto file = dataDir / "analytics.jsonl";
    // Ends without a newline, as an interrupted write would. The next event must first close this
    // line, or both would run together and the second getline would find nothing.
    std::ofstream(file) << R"({"time": "2024-05-01T12:00:00.000Z", "text": "torn)";
    Analytics::Get().CustomEvent("after");
    std::ifstream in(file);
    std::string torn, next;
    std::getline(in, torn);
    std::getline(in, next);
    EXPECT_EQ(nlohmann::json::parse(next)["text"], "after");

    // Together with its newline this takes the file past the limit, so the next event has to start
    // a new file and leave the old one as analytics.jsonl.1.
    std::ofstream(file, std::ios::app) << std::string(FileAnalytics::kRotateBytes, 'x') << "\n";
    Analytics::Get().CustomEvent("fresh");
    EXPECT_EQ(readLines(file).size(), 1u);
    EXPECT_GE(std::filesystem::file_size(dataDir / "analytics.jsonl.1"), FileAnalytics::kRotateBytes);
    // A second rotation replaces the first old file.
    std::ofstream(file, std::ios::app) << std::string(FileAnalytics::kRotateBytes, 'y') << "\n";
    Analytics::Get().CustomEvent("again");
    EXPECT_EQ(readLines(file).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "analytics.jsonl.2"));   // one old file is kept
}

// Writers sharing the data folder (each game its own sink) lose no event and tear no line.
TEST_F(AnalyticsFile, ConcurrentWritersLoseNoEvent) {
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([w] {
            // Each thread has its own sink, so a lock inside one sink would not be enough to keep
            // the lines apart: 4 writers of 100 events must leave 400 whole lines.
            FileAnalytics sink;
            for (int i = 0; i < 100; ++i) sink.CustomEvent("writer " + std::to_string(w) + " event " + std::to_string(i));
        });
    for (auto& t : writers) t.join();
    EXPECT_EQ(readLines(dataDir / "analytics.jsonl").size(), 400u);
}

// Hears the application pause notifications the world broadcasts.
class PauseProbe : public Component {
public:
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

// ads points into the service that Ads owns, so it must not be used once another service is
// installed. If the installed service is not HouseAds, the assertion in SetUp keeps the test body
// from running.
class HouseAdsTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        probe = Create("probe")->AddComponent<PauseProbe>();
        ads = dynamic_cast<HouseAds*>(Ads::Instance());
        ASSERT_NE(ads, nullptr);
    }
    PauseProbe* probe = nullptr;
    HouseAds* ads = nullptr;
};

TEST_F(HouseAdsTest, ShowsNothingBeforeInitialise) {
    ads->ShowInterstitial(3);
    auto view = ads->CreateBannerView();
    ads->ShowBanner(0, *view);
    EXPECT_FALSE(ads->interstitialOpen());
    EXPECT_FALSE(view->visible);
}

TEST_F(HouseAdsTest, InterstitialTakesTheForegroundAndClosesAfterItsTime) {
    ads->Initialize(true);
    EXPECT_TRUE(ads->consent());
    ads->ShowInterstitial(3);
    EXPECT_EQ(ads->interstitialUnit(), "house-success");
    EXPECT_TRUE(probe->heard.empty());   // never from inside the caller's frame
    // The pause arrives with the next frame.
    Step(1);
    EXPECT_EQ(probe->heard, std::vector<bool>{true});
    ads->ShowInterstitial(4);            // one at a time
    EXPECT_EQ(ads->interstitialPlacement(), 3);
    Time::timeScale = 0.0f;              // real time: a frozen game still closes it
    // The interstitial has to be gone within 5.1 real seconds although scaled time stands still.
    StepSeconds(5.1);
    EXPECT_FALSE(ads->interstitialOpen());
    EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));
}

TEST_F(HouseAdsTest, ItsCloseButtonResumesAndAPlacementWithoutUnitShowsNothing) {
    // Refused consent does not stop the ads: placement 6 below still shows one.
    ads->Initialize(false);
    ads->ShowInterstitial(5);
    EXPECT_FALSE(ads->interstitialOpen());
    EXPECT_EQ(ads->view().interstitial(), nullptr);
    ads->ShowInterstitial(6);
    GameObject* shown = ads->view().interstitial();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_EQ(shown->scene(), &world->survivors());   // above every scene, across loads
    // Lets the pause be heard first, so that the close has something to resume.
    Step(1);
    ads->view().closeButton()->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(ads->interstitialOpen());
    EXPECT_FALSE(shown->activeSelf());
    // No step lies between the click and this check, so the resume is sent within the click
    // itself, unlike the pause.
    EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));
    // Further frames must not announce the resume a second time.
    Step(2);
    EXPECT_EQ(probe->heard.size(), 2u);
}

TEST_F(HouseAdsTest, BannersShowByPlacementAndHideAllHidesThem) {
    ads->Initialize(true);
    auto view = ads->CreateBannerView();
    ads->ShowBanner(0, *view);
    EXPECT_TRUE(view->visible);
    EXPECT_EQ(view->unit, "house-menu-banner");
    EXPECT_EQ(ads->visibleBanners().size(), 1u);
    EXPECT_TRUE(ads->view().banner()->activeSelf());
    EXPECT_EQ(Screen::reservedBottom, 90.0f) << "the banner's strip is kept clear of the other canvases";
    ads->HideBanner(*view);
    EXPECT_TRUE(ads->visibleBanners().empty());
    EXPECT_FALSE(ads->view().banner()->activeSelf());
    EXPECT_EQ(Screen::reservedBottom, 0.0f);
    // The same view can be shown again after hiding; HideAll must then take down both the banner
    // and the interstitial.
    ads->ShowBanner(0, *view);
    ads->ShowInterstitial(2);
    ads->HideAll();
    EXPECT_FALSE(view->visible);
    EXPECT_FALSE(ads->interstitialOpen());
}

TEST_F(HouseAdsTest, ReplacedServiceLeavesNoFrameTaskBehind) {
    ads->Initialize(true);
    ads->ShowInterstitial(3);
    // Replaced before any frame has run, so the pause is still waiting and must be dropped with
    // the service. From here on ads dangles.
    Ads::Install(nullptr);
    EXPECT_FALSE(Ads::Present());
    Step(3);
    EXPECT_TRUE(probe->heard.empty());
}

} // namespace
} // namespace gb::test
