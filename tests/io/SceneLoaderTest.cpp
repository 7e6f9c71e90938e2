/*
 * Drives the scene loader with JSON written under a test's own asset folder or held inline, then
 * checks the objects built or the problems reported. Fault, cycle and budget cases send text
 * through one helper that returns the error lines, so they compare wording as well as behaviour.
 * Scene manager cases write named scenes and a build list first, then advance frames, because a
 * queued load takes effect during a step. The asset root and the hook log are shared beyond a
 * single test object, so the fixture sets both before a case writes or loads anything.
 */
#include "TestWorld.h"
#include "core/Recorder.h"

#include "platform/app/SceneManager.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace gb::test {
namespace {

class Loader : public TestWorld {
protected:
    // The base set-up comes first because dataDir is read from it. Recorder is registered before a
    // case can load JSON that names it, and the log is emptied so that a count of Awake entries
    // covers this test alone.
    void SetUp() override {
        TestWorld::SetUp();
        RegisterRecorder();
        HookLog().clear();
        assets = dataDir / "assets";
        std::filesystem::create_directories(assets / "scenes");
        std::filesystem::create_directories(assets / "prefabs");
        Assets::SetRoot(assets);
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be loaded on the next line. It does not create directories: a path with a new subfolder
    // needs create_directories first.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(assets / rel) << text;
    }
    // Text that does not parse yields one entry, the parser's message; otherwise each load error
    // is rendered in the order reported. An empty list therefore means that parsing and loading
    // both went through without a problem.
    std::vector<std::string> errorsOf(const std::string& text) {
        std::string err;
        auto doc = Assets::ParseJson(text, "f.json", err);
        if (!doc) return {err};
        std::vector<std::string> out;
        for (auto& e : SceneLoader::LoadJson(*doc, "f.json").errors) out.push_back(e.text());
        return out;
    }
    std::filesystem::path assets;
};

TEST_F(Loader, LoadsObjectsFieldsReferencesAndPrefabOverrides) {
    // The wheel starts with value 1 and active, so the override in the scene has something to
    // change. The body refers to #wheel by its inner id, without any instance name.
    write("prefabs/Truck.json", R"({
        "id": "body", "name": "Truck", "components": [ { "type": "Recorder", "other": "#wheel" } ],
        "children": [ { "id": "wheel", "name": "Wheel", "components": [ { "type": "Recorder", "value": 1 } ] } ] })");
    // The text holds a comment on purpose, so the parser has to accept one. A refers to #t1/wheel,
    // instance id then inner id, before t1 appears in the list, so references cannot be resolved
    // while objects are still being read.
    LoadInline(R"({ "name": "S", "objects": [
        // a comment
        { "id": "a", "name": "A", "tag": "Maincar", "layer": "Water", "transform": { "position": [1, 2, 3] },
          "components": [ { "type": "Recorder", "label": "a", "other": "#t1/wheel", "numbers": [3, 4] } ] },
        { "id": "t1", "prefab": "Truck", "name": "Truck1",
          "overrides": { "wheel": { "active": false, "components": { "Recorder": { "value": 9 } } } } } ] })");
    GameObject* a = GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag, "Maincar");
    EXPECT_EQ(a->layer(), 4);
    EXPECT_FLOAT_EQ(a->transform()->position().y, 2.0f);
    auto* ra = a->GetComponent<Recorder>();
    GameObject* truck = GameObject::Find("Truck1");
    ASSERT_NE(truck, nullptr);
    // The wheel is reached by position rather than by name, which gives the reference checks below
    // a pointer that does not depend on id look-up.
    GameObject* wheel = truck->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(ra->other.get(), wheel);
    EXPECT_EQ(ra->numbers, (std::vector<int>{3, 4}));
    EXPECT_FALSE(wheel->activeSelf());
    EXPECT_EQ(wheel->GetComponent<Recorder>()->value, 9);
    EXPECT_EQ(truck->GetComponent<Recorder>()->other.get(), wheel);   // inner ids resolve inside the prefab
    // Awake for every active object after all exist; the inactive wheel waits.
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "r.Awake"), 1);
}

TEST_F(Loader, EveryFaultIsReportedWithFileAndPath) {
    const auto errors = errorsOf(R"({ "objects": [
        { "id": "x", "components": [ { "type": "Nope" }, { "type": "Recorder", "value": "seven", "bogus": 1,
                                       "other": "#missing" } ] },
        { "id": "x", "transform": { "position": [1, 2] } } ] })");
    // The order matters. The unresolved reference belongs to the first object yet comes last,
    // since it can be judged only when all ids are known. The bogus field precedes value although
    // the text has them reversed, which fits the sorted keys of nlohmann::json.
    const std::vector<std::string> expected = {
        "f.json: /objects/0/components/0/type: unknown component type 'Nope'",
        "f.json: /objects/0/components/1/bogus: unknown field 'bogus' of Recorder",
        "f.json: /objects/0/components/1/value: expected an integer",
        "f.json: /objects/1/id: duplicate id 'x'",
        "f.json: /objects/1/transform/position: expected a list of 3 numbers",
        "f.json: /objects/0/components/1/other: unresolved reference '#missing'",
    };
    EXPECT_EQ(errors, expected);
}

TEST_F(Loader, MalformedFilesNameTheLineAndLoadNothing) {
    write("scenes/Broken.json", "{\n  \"objects\": [\n    { \"name\": \"A\" \n  ]\n}\n");
    const auto r = SceneLoader::LoadFile(assets / "scenes/Broken.json");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].path, "line 4");
    EXPECT_FALSE(r.scene);
    const auto truncated = errorsOf(R"({ "objects": [ { "name": )");
    ASSERT_EQ(truncated.size(), 1u);
    EXPECT_NE(truncated[0].find("line 1"), std::string::npos);
    // This case writes no Self prefab, so the instance has nothing good to resolve to and must
    // produce at least one problem.
    EXPECT_FALSE(errorsOf(R"({ "objects": [ { "prefab": "Self" } ] })").empty());
    // 1e400 is beyond the range of a double, which ends near 1.8e308. It must give exactly one
    // problem rather than an infinite position.
    EXPECT_EQ(errorsOf(R"({ "objects": [ { "transform": { "position": [1e400, 0, 0] } } ] })").size(), 1u);
}

// A prefab holding, through its children, a prefab that holds it: without the chain check a
// truck of four tyres, each holding the truck, grows without end.
TEST_F(Loader, PrefabCyclesAreReportedOnceWithTheirChain) {
    write("prefabs/Self.json", R"({ "name": "S", "children": [ { "prefab": "Self" } ] })");
    write("prefabs/Tyre.json", R"({ "name": "Tyre", "children": [ { "prefab": "Truck" } ] })");
    write("prefabs/Truck.json", R"({ "name": "Truck", "children": [
        { "prefab": "Tyre" }, { "prefab": "Tyre" }, { "prefab": "Tyre" }, { "prefab": "Tyre" } ] })");
    // Cab and Holder form the counter-example: Cab is reached three times in the last check, twice
    // directly and once through Holder, but never from inside itself.
    write("prefabs/Cab.json", R"({ "name": "Cab" })");
    write("prefabs/Holder.json", R"({ "name": "H", "children": [ { "prefab": "Cab" } ] })");
    struct Case { const char* scene; const char* chain; };
    // A chain starts at the prefab the scene names and ends where a name recurs. The third scene
    // has two starting points and so two chains, Tyre first and Truck second, which is why up to
    // two errors are allowed.
    const Case cases[] = {
        {R"({ "objects": [ { "prefab": "Self" } ] })", "prefab cycle: Self -> Self"},
        {R"({ "objects": [ { "prefab": "Truck" } ] })", "prefab cycle: Truck -> Tyre -> Truck"},
        {R"({ "objects": [ { "prefab": "Tyre" }, { "prefab": "Truck" } ] })", "prefab cycle: Tyre -> Truck -> Tyre"},
    };
    for (const auto& c : cases) {
        const auto errors = errorsOf(c.scene);
        // Must be an ASSERT, because the next line indexes the first error.
        ASSERT_FALSE(errors.empty()) << c.scene;
        EXPECT_NE(errors[0].find(c.chain), std::string::npos) << errors[0];
        EXPECT_LE(errors.size(), 2u) << c.scene;   // once per chain, not once per tyre
    }
    // The same prefab twice side by side, or nested in another, is no cycle.
    EXPECT_TRUE(errorsOf(R"({ "objects": [ { "prefab": "Cab" }, { "prefab": "Cab" },
        { "prefab": "Holder", "overrides": {} } ] })").empty());
}

// Fan-out trees: ten children a level, deeper than the nesting limit. Every tried instance and
// every problem counts, so a load ends with a bounded report however the tree grows.
TEST_F(Loader, PrefabFanOutStopsAtOneBudget) {
    // Writes levels + 1 files, numbered from 0. File k holds width instances of file k + 1, and
    // the last is a childless leaf, so loading file 0 multiplies by width at each level.
    const auto fan = [&](const std::string& stem, int levels, int width) {
        for (int k = 0; k < levels; ++k) {
            std::string kids;
            for (int i = 0; i < width; ++i) kids += std::string(i ? "," : "") + R"({"prefab":")" + stem + std::to_string(k + 1) + "\"}";
            write("prefabs/" + stem + std::to_string(k) + ".json", R"({"name":"D","children":[)" + kids + "]}");
        }
        write("prefabs/" + stem + std::to_string(levels) + ".json", R"({"name":"leaf"})");
    };
    fan("Deep", 20, 10);   // past the nesting limit: each instance below it fails
    fan("Wide", 6, 10);    // within it: a million objects
    struct Case { const char* scene; const char* stop; };
    // The two trees end in different ways. Deep0 piles up nesting failures until the problem limit
    // is hit. Wide0 has no faults, but its 1 + 10 + ... + 1,000,000 = 1,111,111 instances pass the
    // object limit.
    const Case cases[] = {
        {R"({ "objects": [ { "prefab": "Deep0" } ] })", "more than 500 problems; the load stops"},
        {R"({ "objects": [ { "prefab": "Wide0" } ] })", "more than 250000 objects and prefab instances; the load stops"},
    };
    for (const auto& c : cases) {
        const auto errors = errorsOf(c.scene);
        ASSERT_FALSE(errors.empty()) << c.scene;
        // The bound sits a little above 500 to leave room for the closing message. That message
        // must be the last entry, since the check below reads it from the back.
        EXPECT_LE(errors.size(), 520u) << c.scene;
        EXPECT_NE(errors.back().find(c.stop), std::string::npos) << errors.back();
    }
    // A check run shares one budget: once a load stopped, the next stops at once.
    const SceneLoader::SharedBudget budget;
    // The budget is not passed to this call; it applies because the object declared above is
    // alive. Deep0 uses it up, which the next line confirms before the second load is tried.
    EXPECT_FALSE(errorsOf(R"({ "objects": [ { "prefab": "Deep0" } ] })").empty());
    EXPECT_TRUE(budget.exhausted());
    Scene scratch("check");
    scratch.BeginLoad();
    // Wide0 has no faults of its own, so a null root and an empty scratch scene show that the
    // spent budget stopped it before an object was made.
    const auto later = SceneLoader::Instantiate(nlohmann::json::parse(R"({ "prefab": "Wide0" })"), scratch, nullptr);
    EXPECT_EQ(later.root, nullptr);
    EXPECT_EQ(scratch.objectCount(), 0u);
}

// Cycles are found by the file a name resolves to, however the name is spelt.
TEST_F(Loader, PrefabCyclesAreFoundByFileNotSpelling) {
    std::filesystem::create_directories(assets / "prefabs/cyc");
    write("prefabs/cyc/Fan.json", R"({ "name": "Fan", "children": [ { "prefab": "cyc//Fan" } ] })");
    std::string kids;
    // The slash count runs 1, 2, 3, 4 and starts again, so the 17 children use four spellings of
    // one file, from Many/Self to Many////Self. A check that compared names would take them for
    // different prefabs.
    for (int i = 0; i < 17; ++i) kids += std::string(i ? "," : "") + R"({"prefab":"Many)" + std::string(i % 4 + 1, '/') + "Self\"}";
    std::filesystem::create_directories(assets / "prefabs/Many");
    write("prefabs/Many/Self.json", R"({"name":"M","children":[)" + kids + "]}");
    for (const char* scene : {R"({ "objects": [ { "prefab": "cyc/Fan" } ] })", R"({ "objects": [ { "prefab": "Many/Self" } ] })"}) {
        const auto errors = errorsOf(scene);
        ASSERT_FALSE(errors.empty()) << scene;
        EXPECT_NE(errors[0].find("prefab cycle"), std::string::npos) << errors[0];
        EXPECT_LE(errors.size(), 8u) << scene;   // once per spelling at most
    }
}

// Inputs that once broke the loader (found by the fuzz targets) load or fail cleanly.
TEST_F(Loader, FuzzFindingsLoadOrFailCleanly) {
    const auto dir = std::filesystem::path(GB_SOURCE_DIR) / "tests/fixtures/fuzz";
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const auto r = SceneLoader::LoadFile(e.path());
        // Getting here without a crash or a hang is most of the test. The condition adds that a
        // load which is not ok must say why.
        EXPECT_TRUE(r.ok() || !r.errors.empty()) << e.path();
    }
}

TEST_F(Loader, SceneManagerLoadsByNameAndIndexAfterTheFrame) {
    write("scenes/One.json", R"({ "objects": [ { "name": "InOne" } ] })");
    write("scenes/Two.json", R"({ "objects": [ { "name": "InTwo" } ] })");
    // A number where a name belongs makes this scene fail to load, although the build list accepts
    // it because its file exists.
    write("scenes/Bad.json", R"({ "objects": [ { "name": 3 } ] })");
    // The position in this list is the build index: One is 0 and Two is 1, which is what
    // LoadScene(1) refers to below.
    write("build.json", R"({ "scenes": ["One", "Two", "Bad"] })");
    EXPECT_TRUE(SceneManager::LoadBuildList().empty());
    EXPECT_TRUE(SceneManager::LoadSceneNow("One").empty());
    EXPECT_EQ(scene().buildIndex, 0);
    SceneManager::LoadScene(1);
    EXPECT_NE(GameObject::Find("InOne"), nullptr);   // not before the next frame
    Step();
    EXPECT_EQ(GameObject::Find("InOne"), nullptr);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    SceneManager::LoadScene("Bad");
    Step();
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);   // a failed load leaves the scene running
    EXPECT_FALSE(SceneManager::LastErrors().empty());
    auto op = SceneManager::LoadSceneAsync("One");
    // The loop is bounded at 2000 passes so that a load which never completes fails the test
    // instead of hanging it. The sleep gives the reading thread time between frames.
    for (int i = 0; i < 2000 && !op->isDone; ++i) {   // the file is read on another thread
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(GameObject::Find("InOne"), nullptr);
    // Gone has no file, so the list itself reports a problem, and the path names the entry by its
    // zero-based position.
    write("build.json", R"({ "scenes": ["One", "Gone"] })");
    const auto errors = SceneManager::LoadBuildList();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, "/scenes/1");
}

TEST_F(Loader, SurvivorsOutliveSceneLoads) {
    write("scenes/One.json", R"({ "objects": [ { "name": "Keep" }, { "name": "Lose" } ] })");
    write("build.json", R"({ "scenes": ["One"] })");
    SceneManager::LoadBuildList();
    SceneManager::LoadSceneNow("One");
    DontDestroyOnLoad(GameObject::Find("Keep"));
    // Held through a Ref because the load destroys the object: the Ref then tests false, where a
    // raw pointer would dangle.
    Ref<GameObject> lose(GameObject::Find("Lose"));
    // Loading the same scene again builds a second Keep. The survivors still count one, so the new
    // object belongs to the loaded scene and not to the surviving set.
    SceneManager::LoadScene("One");
    Step();
    EXPECT_FALSE(lose);
    auto all = 0;
    world->survivors().ForEachObject([&](GameObject*) { ++all; });
    EXPECT_EQ(all, 1);
}

// Every registered type survives save → load → save with its defaults.
TEST_F(Loader, EveryComponentTypeRoundTrips) {
    for (const auto& type : TypeRegistry::Get().types()) {
        // A type without a create function cannot be added to an object, so there is nothing to
        // save.
        if (!type->create) continue;
        GameObject* g = Create("rt");
        Component* c = g->AddComponent(*type);
        ASSERT_NE(c, nullptr) << type->name;
        // Each save gets its own context, so nothing gathered during the first can influence the
        // second and hide a difference. The copy between them is made in memory by Instantiate.
        SaveContext s1;
        const auto first = SceneLoader::SaveComponent(c, s1);
        GameObject* copy = Instantiate(g);
        ASSERT_NE(copy, nullptr) << type->name;
        SaveContext s2;
        const auto second = SceneLoader::SaveComponent(copy->GetComponent(type->name), s2);
        EXPECT_EQ(first, second) << type->name;
        Destroy(g);
        Destroy(copy);
        // Lets a frame pass after the two Destroy calls before the next type is built, with a zero
        // time step so that no game time goes by.
        Step(1, 0.0f);
    }
}

} // namespace
} // namespace gb::test
