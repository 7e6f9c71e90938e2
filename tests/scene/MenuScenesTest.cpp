#include "TestWorld.h"

namespace gb::test {
namespace {

using MenuScenes = TestWorld;

// The menu scenes built from their slot and button prefabs are the scenes they were when every
// slot and button was written out in full (the fixtures keep those files).
TEST_F(MenuScenes, FromPrefabsTheyBuildTheExpandedTrees) {
    for (const char* name : {"levelSelection", "MainMenu"}) {
        const auto fixture = std::filesystem::path(GB_SOURCE_DIR) / "tests/fixtures/scenes" / (std::string(name) + "-expanded.json");
        const auto expanded = SceneLoader::LoadFile(fixture);
        const auto compact = SceneLoader::LoadFile(Assets::Root() / "scenes" / (std::string(name) + ".json"));
        ASSERT_TRUE(expanded.ok()) << expanded.errors.front().text();
        ASSERT_TRUE(compact.ok()) << compact.errors.front().text();
        EXPECT_EQ(SceneLoader::SaveScene(*compact.scene).dump(1), SceneLoader::SaveScene(*expanded.scene).dump(1)) << name;
    }
}

} // namespace
} // namespace gb::test
