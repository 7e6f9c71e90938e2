// docs/ARCHITECTURE.md's layout names every folder of the engine, the game and the assets,
// every loose prefab and every tool, so the map a newcomer reads is the tree that exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string architecture() {
    std::ifstream in(fs::path(GB_SOURCE_DIR) / "docs/ARCHITECTURE.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Entries of `folder` (relative to the source tree): its folders, or its files ending in `extension`.
std::vector<std::string> entries(const std::string& folder, const std::string& extension = {}) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(fs::path(GB_SOURCE_DIR) / folder)) {
        const bool wanted = extension.empty() ? e.is_directory() : e.is_regular_file() && e.path().extension() == extension;
        if (wanted) out.push_back(extension.empty() ? e.path().filename().string() + "/" : e.path().stem().string());
    }
    return out;
}

TEST(ArchitectureDoc, NamesEveryFolderLoosePrefabAndTool) {
    const std::string doc = architecture();
    std::vector<std::string> missing;
    const auto expect = [&](const std::string& where, const std::vector<std::string>& names) {
        for (const std::string& n : names)
            if (doc.find(n) == std::string::npos) missing.push_back(where + n);
    };
    for (const char* folder : {"platform", "scripts", "scripts/machines", "assets", "assets/prefabs", "assets/resources"})
        expect(std::string(folder) + "/", entries(folder));
    expect("assets/prefabs/", entries("assets/prefabs", ".json"));
    expect("tools/", entries("tools", ".sh"));
    EXPECT_EQ(missing, std::vector<std::string>{});
}

} // namespace
