#include "TestWorld.h"
#include "platform/app/SceneManager.h"
#include "platform/ui/Text.h"
#include "scripts/state/Gameconstant.h"

#include <fstream>

namespace gb::test {
namespace {

using GamePlayScene = TestWorld;

std::vector<std::string> analyticsTexts(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["text"]);
    return out;
}

TEST_F(GamePlayScene, StartsTheSelectedLevelAndReportsItToTheAnalyticsFile) {
    Gameconstant::selectedlevel = 4;
    Gameconstant::controls = "Button";
    ASSERT_TRUE(SceneManager::LoadBuildList().empty());
    ASSERT_TRUE(SceneManager::LoadSceneNow("GamePlay").empty());
    Step(3);
    EXPECT_EQ(analyticsTexts(dataDir / "analytics.jsonl"),
              (std::vector<std::string>{"LogScreen:Gameplay Level 4 Screen", "Level Progression:Level 4 Started:0"}));
    GameObject* objective = GameObject::Find("ObjectiveText");
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(objective->GetComponent<Text>()->text, "Place the pillars using mobile crane");
    EXPECT_EQ(GameObject::Find("SteeringWheel"), nullptr);
    EXPECT_NE(GameObject::Find("LeftButton"), nullptr);
    EXPECT_EQ(GameObject::Find("Timer")->GetComponent<Text>()->text, "09:58");
}

} // namespace
} // namespace gb::test
