#pragma once
// The game-spine test world: recording ad and analytics services, and helpers to build
// the small scenes the level-flow tests need.
#include "TestWorld.h"
#include "platform/app/SceneManager.h"
#include "platform/io/Settings.h"
#include "platform/ui/Text.h"
#include "services/RecordingServices.h"

#include <fstream>

namespace gb::test {

class SpineWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        analytics = &InstallRecordingAnalytics();
        ads = &InstallRecordingAds();
    }

    // An object carrying a Text, for the panels and labels the scripts write to.
    GameObject* Label(const std::string& name, const std::string& text = {}) {
        GameObject* g = Create(name);
        g->AddComponent<Text>()->text = text;
        return g;
    }
    static std::string TextOf(GameObject* g) { return g->GetComponent<Text>()->text; }

    // A hidden panel, as scenes hold them until a script shows them.
    GameObject* Panel(const std::string& name) {
        GameObject* g = Create(name);
        g->SetActive(false);
        return g;
    }

    // An assets folder of our own: the project's settings, a build list, and one scene
    // file per name (`GamePlay` gets `gameplay` as its objects), so scene loads and
    // reloads by build index can be watched.
    void UseBuild(const std::vector<std::string>& scenes, const std::string& gameplayObjects = "[]") {
        const auto root = dataDir / "assets";
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::copy_file(Assets::Root() / "settings.json", root / "settings.json");
        nlohmann::json build{{"scenes", scenes}};
        std::ofstream(root / "build.json") << build.dump();
        for (const auto& name : scenes) {
            const std::string objects = name == "GamePlay" ? gameplayObjects : "[]";
            std::ofstream(root / "scenes" / (name + ".json")) << R"({"name": ")" << name << R"(", "objects": )" << objects << "}";
        }
        Assets::SetRoot(root);
        Settings::Reload();
        ASSERT_TRUE(SceneManager::LoadBuildList().empty());
    }

    RecordingAnalytics* analytics = nullptr;
    RecordingAds* ads = nullptr;
};

} // namespace gb::test
