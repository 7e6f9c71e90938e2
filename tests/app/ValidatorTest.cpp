#include "TestWorld.h"

#include "platform/app/Validator.h"

#include <algorithm>
#include <fstream>

namespace gb::test {
namespace {

using ValidatorTest = TestWorld;

TEST_F(ValidatorTest, ReportsEveryFaultOfTheBrokenFixture) {
    const auto root = std::filesystem::path(GB_SOURCE_DIR) / "tests/fixtures/broken_assets";
    Assets::SetRoot(root);
    const Validator::Report r = Validator::CheckAssets();
    std::vector<std::string> texts;
    for (const auto& e : r.errors) {
        std::string t = e.text();
        const std::string prefix = root.string() + "/";
        for (size_t p; (p = t.find(prefix)) != std::string::npos;) t.erase(p, prefix.size());
        texts.push_back(t);
    }
    const std::vector<std::string> expected = {
        "build.json: /scenes/1: no scene 'Missing' in scenes",
        "scenes/Faulty.json: /objects/0/components/0/type: unknown component type 'NoSuchType'",
        "scenes/Faulty.json: /objects/1/components/0/sped: unknown field 'sped' of Spinner",
        "scenes/Faulty.json: /objects/2/components/0/speed: expected a number",
        "scenes/Faulty.json: /objects/4/id: duplicate id 'a'",
        "Broken.json: /children/0/components/0/axis: expected a list of 3 numbers",
        "scenes/Faulty.json: /objects/3/components/0/target: unresolved reference '#nowhere'",
    };
    for (const auto& want : expected)
        EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << "missing: " << want;
    const bool truncatedReported = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.starts_with("scenes/Truncated.json: line ");
    });
    EXPECT_TRUE(truncatedReported);
    EXPECT_EQ(r.scenes, 2);
    EXPECT_EQ(r.prefabs, 1);
}

// Faults that once passed as "0 problems", each in an otherwise sound assets folder; and a button
// that no pointer can reach.
TEST_F(ValidatorTest, ReportsFaultsThatOncePassedAsSound) {
    struct Case { const char* file; const char* text; const char* want; };
    const Case cases[] = {
        {"build.json", R"({ "scenes": [] })", "build.json: /scenes: the build list names no scene"},
        {"build.json", R"({ "scenes": ["../settings"] })", "build.json: /scenes/0: '../settings' is a path"},
        {"settings.json", "{ \"store\": ", "settings.json: line 1"},
        {"settings.json", "[1, 2]", "settings.json: /: expected an object of settings"},
        {"prefabs/Box.json",
         R"({ "components": [ { "type": "MeshRenderer", "materials": [ { "texture": "chekcer" } ] } ] })",
         "prefabs/Box.json: /components/0/materials/0/texture: unknown texture 'chekcer'"},
        {"scenes/One.json",
         R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Play", "components": [ { "type": "RectTransform", "sizeDelta": [200, 80] }, { "type": "Image" }, { "type": "Button" } ] },
              { "name": "Banner", "components": [ { "type": "RectTransform", "sizeDelta": [400, 100] }, { "type": "Image" } ] } ] } ] })",
         "scenes/One.json: Canvas/Play: no pointer can reach this button: 'Canvas/Banner' lies over its centre"},
        {"prefabs/levels/Level2.json", R"({ "name": "Level2", "children": [ { "name": "Spawn", "transform": { "position": [0, 0, 3e38] } } ] })",
         "prefabs/levels/Level2.json: /children/0/transform/position/2: 3e+38 is outside the range -100000..100000 m"},
        {"prefabs/Crate.json", R"({ "components": [ { "type": "Rigidbody", "mass": -1 } ] })",
         "prefabs/Crate.json: /components/0/mass: -1 is outside the range 0.001..100000 kg"},
        {"prefabs/Rail.json", R"({ "components": [ { "type": "SupermarketGrowth", "builtBy": [3, 11] } ] })",
         "prefabs/Rail.json: /components/0/builtBy/1: 11 is outside the range 0..10"},
    };
    for (const auto& c : cases) {
        const auto root = dataDir / ("assets-" + std::to_string(&c - cases));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs/levels");
        std::ofstream(root / "scenes/One.json") << R"({ "objects": [] })";
        std::ofstream(root / "build.json") << R"({ "scenes": ["One"] })";
        std::ofstream(root / c.file) << c.text;
        Assets::SetRoot(root);
        const Validator::Report r = Validator::CheckAssets();
        ASSERT_EQ(r.errors.size(), 1u) << c.file << ": " << c.text;
        EXPECT_NE(r.errors[0].text().find(c.want), std::string::npos) << r.errors[0].text();
    }
}

} // namespace
} // namespace gb::test
