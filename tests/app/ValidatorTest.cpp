/*
 * Points the asset root at a whole folder, runs Validator::CheckAssets on it and compares the text
 * of the reported errors. Assets::SetRoot has to come before the check, which takes no path of its
 * own. One test reads a prepared folder of broken assets; the other builds a small sound folder
 * per case and then spoils a single file in it. Both cut the root off the error texts, so the
 * expected strings hold wherever the folder lies.
 */
#include "TestWorld.h"

#include "platform/app/Validator.h"

#include <algorithm>
#include <fstream>

namespace gb::test {
namespace {

using ValidatorTest = TestWorld;

// Looks for known messages in any order, so an additional error does not fail it; a new fault in
// the fixture needs its own expected line to be covered.
TEST_F(ValidatorTest, ReportsEveryFaultOfTheBrokenFixture) {
    const auto root = std::filesystem::path(GB_SOURCE_DIR) / "tests/fixtures/broken_assets";
    Assets::SetRoot(root);
    const Validator::Report r = Validator::CheckAssets();
    std::vector<std::string> texts;
    for (const auto& e : r.errors) {
        std::string t = e.text();
        const std::string prefix = root.string() + "/";
        // Erases the root wherever it occurs, not just at the front, since a message may quote a
        // path further in. The prefix ends in a slash and so is not empty, each erase shortens the
        // text, and the loop must end.
        for (size_t p; (p = t.find(prefix)) != std::string::npos;) t.erase(p, prefix.size());
        texts.push_back(t);
    }
    // The numbers in the JSON paths count from 0: /objects/1/components/0 is the first component
    // of the second object.
    const std::vector<std::string> expected = {
        "build.json: /scenes/1: no scene 'Missing' in scenes",
        "scenes/Faulty.json: /objects/0/components/0/type: unknown component type 'NoSuchType'",
        "scenes/Faulty.json: /objects/1/components/0/sped: unknown field 'sped' of Spinner",
        "scenes/Faulty.json: /objects/2/components/0/speed: expected a number",
        "scenes/Faulty.json: /objects/4/id: duplicate id 'a'",
        "Broken.json: /children/0/components/0/axis: expected a list of 3 numbers",
        "scenes/Faulty.json: /objects/3/components/0/target: unresolved reference '#nowhere'",
    };
    // Each line is searched for on its own and EXPECT lets the loop go on, so one run names all
    // the missing messages.
    for (const auto& want : expected)
        EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << "missing: " << want;
    // This message is matched up to the word "line" alone, which leaves the position and the
    // parser's wording free to change.
    const bool truncatedReported = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.starts_with("scenes/Truncated.json: line ");
    });
    EXPECT_TRUE(truncatedReported);
    // These totals belong to the fixture's contents; adding a scene or prefab there means changing
    // them too.
    EXPECT_EQ(r.scenes, 2);
    EXPECT_EQ(r.prefabs, 1);
}

// Faults that once passed as "0 problems", each in an otherwise sound assets folder, reported
// with their file and JSON path; and a button that no pointer can reach.
TEST_F(ValidatorTest, ReportsFaultsThatOncePassedAsSound) {
    // file serves twice: as the path to write or remove, and as the start that all errors of the
    // case must have. want is the start of a message, so it may stop before the changeable rest.
    struct Case { const char* file; const char* text; const char* want; };   // no text: the file is removed
    // Some values sit near a border on purpose. 3e38 still fits a float, so it has to fail the
    // range check rather than the number parsing. 1e12 is whole but beyond a 32-bit int, and gets
    // the same message as -5. In builtBy the 3 is accepted and the 11 is reported at index 1. In
    // One.json the Banner is the later sibling and, at 400 by 100, covers the 200 by 80 Play
    // button.
    const Case cases[] = {
        {"build.json", R"({ "scenes": [] })", "build.json: /scenes: the build list names no scene"},
        {"build.json", R"({ "scenes": ["../settings"] })", "build.json: /scenes/0: '../settings' is a path"},
        {"build.json", R"({ "scenes": ["MainMenu", "ConsentSplash", "GamePlay"] })",
         "build.json: /scenes/0: the build must start at the consent splash 'ConsentSplash', not 'MainMenu'"},
        {"build.json", R"({ "scenes": ["ConsentSplash"] })", "build.json: /scenes: the build has no 'MainMenu'"},
        {"build.json", R"({ "scenes": ["ConsentSplash", "MainMenu", "GamePlay"], "scenes": ["ConsentSplash"] })",
         "build.json: /scenes: duplicate key 'scenes'; the last one would win"},
        {"settings.json", "{ \"store\": ", "settings.json: line 1"},
        {"settings.json", "[1, 2]", "settings.json: /: expected an object of settings"},
        {"settings.json", nullptr, "settings.json: /: missing"},
        {"settings.json", R"({ "ads": 5 })", "settings.json: /ads: expected an object of ad settings"},
        {"settings.json", R"({ "store": [1] })", "settings.json: /store: expected an object of texts"},
        {"settings.json", R"({ "store": { "game_url": 7 } })", "settings.json: /store/game_url: expected a text"},
        {"settings.json", R"({ "ads": { "interstitial_seconds": -5 } })", "settings.json: /ads/interstitial_seconds: expected a whole number"},
        {"settings.json", R"({ "ads": { "interstitial_seconds": 1e12 } })", "settings.json: /ads/interstitial_seconds: expected a whole number"},
        {"prefabs/Box.json",
         R"({ "components": [ { "type": "MeshRenderer", "materials": [ { "texture": "chekcer" } ] } ] })",
         "prefabs/Box.json: /components/0/materials/0/texture: unknown texture 'chekcer'"},
        {"prefabs/Icon.json", R"({ "components": [ { "type": "Image", "sprite": "arow" } ] })",
         "prefabs/Icon.json: /components/0/sprite: unknown sprite 'arow'"},
        {"prefabs/Dup.json", R"({ "name": "a", "children": [ { "name": "b" }, { "name": "c", "tag": "x", "name": "d" } ] })",
         "prefabs/Dup.json: /children/1/name: duplicate key 'name'"},
        {"prefabs/Body.json", R"({ "components": [ { "type": "Rigidbody", "mass": -1 } ] })",
         "prefabs/Body.json: /components/0/mass: -1 is outside the range"},
        {"prefabs/levels/Task1.json", "{}", "prefabs/levels/Task1.json: /components: task 1 cannot be won"},
        {"prefabs/levels/Level3.json", R"({ "name": "Level3" })", "prefabs/levels/Level3.json: /children: level 3 cannot be won"},
        {"scenes/One.json",
         R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Play", "components": [ { "type": "RectTransform", "sizeDelta": [200, 80] }, { "type": "Image" }, { "type": "Button" } ] },
              { "name": "Banner", "components": [ { "type": "RectTransform", "sizeDelta": [400, 100] }, { "type": "Image" } ] } ] } ] })",
         "scenes/One.json: Canvas/Play: no pointer can reach this button: 'Canvas/Banner' lies over its centre"},
        {"prefabs/levels/Level2.json", R"({ "name": "Level2", "children": [ { "name": "Spawn", "transform": { "position": [0, 0, 3e38] } } ] })",
         "prefabs/levels/Level2.json: /children/0/transform/position/2: 3e+38 is outside the range -100000..100000 m"},
        {"prefabs/Crate.json", R"({ "components": [ { "type": "Rigidbody", "mass": -1 } ] })",
         "prefabs/Crate.json: /components/0/mass: -1 is outside the range 0.001.."},
        {"prefabs/Rail.json", R"({ "components": [ { "type": "SupermarketGrowth", "builtBy": [3, 11] } ] })",
         "prefabs/Rail.json: /components/0/builtBy/1: 11 is outside the range 0..10"},
    };
    for (const auto& c : cases) {
        // c must be a reference into the array, because its address minus the start gives the
        // case's index. The index makes a fresh folder per case, so a file spoiled by one case
        // cannot show up in the next.
        const auto root = dataDir / ("assets-" + std::to_string(&c - cases));
        // ofstream does not create directories; without these two calls the writes below would
        // fail silently.
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs/levels");
        // Writes an empty scene for each name in the build list below, so the list itself is
        // sound.
        for (const char* scene : {"ConsentSplash", "MainMenu", "GamePlay", "One"})
            std::ofstream(root / "scenes" / (std::string(scene) + ".json")) << R"({ "objects": [] })";
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the check reads it.
        std::ofstream(root / "build.json") << R"({ "scenes": ["ConsentSplash", "MainMenu", "GamePlay", "One"] })";
        std::ofstream(root / "settings.json") << R"({ "store": { "game_url": "https://example.com" }, "ads": { "interstitial_seconds": 5 } })";
        // Comes after the sound files because opening a stream truncates: build.json,
        // settings.json or One.json is replaced, while a prefab is simply added.
        if (c.text) std::ofstream(root / c.file) << c.text;
        else std::filesystem::remove(root / c.file);
        Assets::SetRoot(root);
        const Validator::Report r = Validator::CheckAssets();
        // An assertion rather than an expectation, since texts[0] below needs at least one error.
        // It ends the whole test, so later cases do not run.
        ASSERT_FALSE(r.errors.empty()) << c.file << ": " << (c.text ? c.text : "(removed)");
        // Joining an empty path adds the trailing separator, so the cut text starts directly with
        // the relative file name.
        const std::string prefix = (root / "").string();
        std::vector<std::string> texts;
        // Cuts the root off the front if it is there; a text without it is kept whole.
        for (const auto& e : r.errors) texts.push_back(e.text().substr(e.text().starts_with(prefix) ? prefix.size() : 0));
        const bool found = std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(c.want); });
        EXPECT_TRUE(found) << c.want << "\n got: " << texts[0];
        for (const auto& t : texts) EXPECT_TRUE(t.starts_with(c.file)) << t;   // nothing else in the folder is at fault
    }
}

} // namespace
} // namespace gb::test
