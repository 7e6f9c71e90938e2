/*
 * Prepares, advances and clears away the world a test runs in. SetUp registers the types, points
 * Assets at a new temporary folder and resets the statics before it makes the World; the stepping
 * helpers tick that World, and TearDown destroys it before the folder is removed.
 */
#include "TestWorld.h"

#include "platform/app/Platform.h"
#include "scripts/GameTypes.h"

#include <random>

namespace gb::test {

namespace {

// The platform's and the game's types: those the first registration adds, whatever types
// tests register of their own before or after.
const std::vector<const TypeDesc*>& registerOnce() {
    // The lambda runs once per process; later calls return the same list. With 3 types already
    // present, before is 3 and the copy starts at index 3.
    static const std::vector<const TypeDesc*> added = [] {
        const auto& types = TypeRegistry::Get().types();
        const size_t before = types.size();
        RegisterPlatformTypes();
        RegisterGameTypes(TypeRegistry::Get());
        std::vector<const TypeDesc*> out;
        for (size_t i = before; i < types.size(); ++i) out.push_back(types[i].get());
        return out;
    }();
    return added;
}

} // namespace

void RegisterAllTypes() { registerOnce(); }

const std::vector<const TypeDesc*>& EngineAndGameTypes() { return registerOnce(); }

void TestWorld::SetUp() {
    RegisterAllTypes();
    Log::SetQuiet(true);
    std::random_device rd;
    dataDir = std::filesystem::temp_directory_path() / ("gb-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dataDir);
    Assets::SetDataDir(dataDir);
    Assets::SetRoot({});
    ResetPlatformStatics();
    ResetGameStatics();
    Platform::SetUrlOpener([](const std::string&) { return true; });
    world = std::make_unique<World>();
}

void TestWorld::TearDown() {
    world.reset();
    Prefs::Reload();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    Platform::SetUrlOpener({});
}

void TestWorld::Step(int n, float dt) {
    for (int i = 0; i < n; ++i) world->Tick(dt);
}

void TestWorld::StepSeconds(double seconds, float dt) {
    // Unscaled time still reaches the end when a test pauses the game. The 1e-9 keeps a sum that
    // rounds just short of the end from costing an extra frame.
    const double end = Time::unscaledTime + seconds - 1e-9;
    while (Time::unscaledTime < end) world->Tick(dt);
}

void TestWorld::LoadInline(const std::string& text) {
    std::string err;
    auto doc = Assets::ParseJson(text, "inline", err);
    ASSERT_TRUE(doc) << err;
    SceneLoadResult r = SceneLoader::LoadJson(*doc, "inline");
    // These failures are non-fatal, so the whole list is reported before the assert below returns,
    // which leaves this helper but not the calling test.
    for (const auto& e : r.errors) ADD_FAILURE() << e.text();
    ASSERT_TRUE(r.ok());
    world->SetActiveScene(std::move(r.scene));
}

} // namespace gb::test
