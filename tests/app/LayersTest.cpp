// The engine's layers point one way: only platform/app includes app headers, nothing in
// platform/ includes the game, and every include names its folder from the root.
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

// The build holds each library to the folders it names by include paths; a quoted include
// that is not "platform/..." would go around them.
TEST(Layers, EveryQuotedIncludeOfThePlatformNamesItsFolder) {
    std::vector<std::string> around;
    for (const std::string& line : includesOf("", ""))
        if (line.find("#include \"platform/") == std::string::npos) around.push_back(line);
    EXPECT_EQ(around, std::vector<std::string>{});
}

TEST(Layers, OnlyTheAppLayerIncludesAppAndNoPlatformFileIncludesTheGame) {
    EXPECT_EQ(includesOf("platform/app/", "platform/app/"), std::vector<std::string>{});
    EXPECT_EQ(includesOf("scripts/", ""), std::vector<std::string>{});
    EXPECT_EQ(includesOf("game/", ""), std::vector<std::string>{});
}

} // namespace
