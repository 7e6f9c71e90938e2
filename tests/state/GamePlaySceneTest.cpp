/*
 * Selects level 4, loads the build list and the GamePlay scene, runs three frames and reads the
 * analytics file back, to check the first two reports of a level start.
 */
#include "TestWorld.h"
#include "platform/app/SceneManager.h"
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
    ASSERT_TRUE(SceneManager::LoadBuildList().empty());
    ASSERT_TRUE(SceneManager::LoadSceneNow("GamePlay").empty());
    Step(3);
    const auto texts = analyticsTexts(dataDir / "analytics.jsonl");
    const std::vector<std::string> start{"LogScreen:Gameplay Level 4 Screen", "Level Progression:Level 4 Started:0"};
    // Must stop the test on a shorter list, since begin() + 2 would run past its end; later
    // reports are ignored.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 2), start);
}

} // namespace
} // namespace gb::test
