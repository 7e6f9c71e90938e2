#pragma once
// MenuWorld: a test world whose assets folder holds an empty scene for every name the
// menus load, in a build list with the consent splash at index 0, and recording ad and
// analytics services.
#include "TestWorld.h"
#include "services/RecordingServices.h"

#include "platform/app/SceneManager.h"

#include <fstream>

namespace gb::test {

class MenuWorld : public TestWorld {
protected:
    // Index 2 and 3 as the game's build has them: the template's and the logo's destinations.
    static inline const std::vector<std::string> kBuild = {"Splash", "Logo", "GamePlay", "MainMenu", "levelSelection",
                                                           "Control_Selection", "Vehicle_Selection"};

    void SetUp() override {
        TestWorld::SetUp();
        const auto assets = dataDir / "assets";
        std::filesystem::create_directories(assets / "scenes");
        nlohmann::json build = {{"scenes", kBuild}};
        std::ofstream(assets / "build.json") << build.dump();
        for (const auto& name : kBuild)
            std::ofstream(assets / "scenes" / (name + ".json")) << nlohmann::json{{"name", name}, {"objects", nlohmann::json::array()}}.dump();
        Assets::SetRoot(assets);
        ASSERT_TRUE(SceneManager::LoadBuildList().empty());
        ads = &InstallRecordingAds();
        analytics = &InstallRecordingAnalytics();
    }

    // Later tests find the project's build list again, not this one.
    void TearDown() override {
        Assets::SetRoot({});
        SceneManager::LoadBuildList();
        TestWorld::TearDown();
    }

    // Loads an inline scene as if it were the build's scene at that index (-1: not in the build).
    void LoadAt(const std::string& text, int buildIndex) {
        std::string err;
        auto doc = Assets::ParseJson(text, "inline", err);
        ASSERT_TRUE(doc) << err;
        SceneLoadResult r = SceneLoader::LoadJson(*doc, "inline", buildIndex);
        for (const auto& e : r.errors) ADD_FAILURE() << e.text();
        ASSERT_TRUE(r.ok());
        world->SetActiveScene(std::move(r.scene));
    }

    std::string sceneName() { return scene().name; }
    bool shown(const std::string& objectName) {
        bool active = false;
        scene().ForEachObject([&](GameObject* g) { active = active || (g->name == objectName && g->activeInHierarchy()); });
        return active;
    }

    RecordingAds* ads = nullptr;
    RecordingAnalytics* analytics = nullptr;
};

} // namespace gb::test
