#include "TestWorld.h"

namespace gb::test {
namespace {

using MenuScenes = TestWorld;

// The level selection built from its slot and button prefabs is the scene it was when each of
// its ten slots was written out in full (the fixture keeps that file).
TEST_F(MenuScenes, LevelSelectionFromPrefabsBuildsTheExpandedTree) {
    const auto expanded = SceneLoader::LoadFile(std::filesystem::path(GB_SOURCE_DIR) / "tests/fixtures/scenes/levelSelection-expanded.json");
    const auto compact = SceneLoader::LoadFile(Assets::Root() / "scenes/levelSelection.json");
    ASSERT_TRUE(expanded.ok()) << expanded.errors.front().text();
    ASSERT_TRUE(compact.ok()) << compact.errors.front().text();
    EXPECT_EQ(SceneLoader::SaveScene(*compact.scene).dump(1), SceneLoader::SaveScene(*expanded.scene).dump(1));
}

} // namespace
} // namespace gb::test
