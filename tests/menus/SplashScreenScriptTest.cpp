/*
 * Looks at the logo scene after 1.45 and 1.55 seconds, so the move to build index 3, MainMenu,
 * must happen in between.
 */
#include "menus/MenuWorld.h"

namespace gb::test {
namespace {

using SplashScreenScriptTest = MenuWorld;

TEST_F(SplashScreenScriptTest, LeavesForBuildIndexThreeAfterOneAndAHalfSeconds) {
    LoadAt(R"({ "name": "Logo", "objects": [ { "name": "Logo", "components": [ { "type": "SplashScreenScript" } ] } ] })", 1);
    StepSeconds(1.45);
    EXPECT_EQ(sceneName(), "Logo");
    StepSeconds(0.1);
    EXPECT_EQ(sceneName(), kBuild[3]);
}

} // namespace
} // namespace gb::test
