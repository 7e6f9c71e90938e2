// The engine's layers point one way: only platform/app includes app headers, and nothing in
// platform/ includes the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every include of `prefix` in the platform's sources outside `allowed`, as "file: line".
std::vector<std::string> includesOf(const std::string& prefix, const std::string& allowed) {
    const fs::path root = fs::path(GB_SOURCE_DIR) / "platform";
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".h" && file.extension() != ".cpp") continue;
        const std::string rel = fs::relative(file, GB_SOURCE_DIR).generic_string();
        if (!allowed.empty() && rel.starts_with(allowed)) continue;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("#include \"" + prefix)) found.push_back(rel + ": " + line);
    }
    return found;
}

TEST(Layers, OnlyTheAppLayerIncludesAppAndNoPlatformFileIncludesTheGame) {
    EXPECT_EQ(includesOf("platform/app/", "platform/app/"), std::vector<std::string>{});
    EXPECT_EQ(includesOf("scripts/", ""), std::vector<std::string>{});
    EXPECT_EQ(includesOf("game/", ""), std::vector<std::string>{});
}

} // namespace
