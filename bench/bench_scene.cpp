// Loading the shared gameplay scene, release build:
//   BM_GamePlayLoad   "GamePlay" with its ten level files and the vehicle prefabs, from file
//                     to every object built and referenced (prefab files cached after the first)
//   BM_GamePlayStart  the same, then the first two frames (Awake, Start, the level's setup)
//   BM_GamePlaySave   the loaded scene written as one scene file and serialised to text
//                     ("bytes": the text's size)
//   BM_GamePlayReload that text parsed and built again into a scene
#include "platform/app/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/Assets.h"
#include "platform/io/Prefs.h"
#include "platform/io/SceneLoader.h"
#include "platform/ui/EventSystem.h"
#include "scripts/GameTypes.h"
#include "scripts/state/Gameconstant.h"

#include "BenchSetup.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

namespace {

using namespace gb;

class Scene {
public:
    Scene() {
        bench::RegisterAllQuietly();
        data_ = std::filesystem::temp_directory_path() / ("gb-bench-scene-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(data_);
        Assets::SetDataDir(data_);
        Prefs::Reload();
        SceneManager::LoadBuildList();
        Time::Reset();
        ResetGameStatics();
        world = std::make_unique<World>();
        world->onInput = [] { RunInputPass(); };
    }
    ~Scene() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    std::unique_ptr<World> world;

private:
    std::filesystem::path data_;
};

void BM_GamePlayLoad(benchmark::State& state) {
    Scene s;
    Gameconstant::selectedlevel = static_cast<int>(state.range(0));
    for (auto _ : state)
        if (!SceneManager::LoadSceneNow("GamePlay").empty()) return state.SkipWithError("GamePlay did not load");
    state.counters["objects"] = static_cast<double>(s.world->active().objectCount());
}
BENCHMARK(BM_GamePlayLoad)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_GamePlayStart(benchmark::State& state) {
    Scene s;
    Gameconstant::selectedlevel = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!SceneManager::LoadSceneNow("GamePlay").empty()) return state.SkipWithError("GamePlay did not load");
        s.world->Tick(1.0f / 60.0f);
        s.world->Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_GamePlayStart)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_GamePlaySave(benchmark::State& state) {
    Scene s;
    if (!SceneManager::LoadSceneNow("GamePlay").empty()) return state.SkipWithError("GamePlay did not load");
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = SceneLoader::SaveScene(s.world->active()).dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GamePlaySave)->Unit(benchmark::kMillisecond);

void BM_GamePlayReload(benchmark::State& state) {
    Scene s;
    if (!SceneManager::LoadSceneNow("GamePlay").empty()) return state.SkipWithError("GamePlay did not load");
    const std::string text = SceneLoader::SaveScene(s.world->active()).dump();
    for (auto _ : state) {
        auto loaded = SceneLoader::LoadJson(nlohmann::json::parse(text), "saved");
        if (!loaded.ok()) return state.SkipWithError(loaded.errors.front().text().c_str());
        benchmark::DoNotOptimize(loaded.scene.get());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_GamePlayReload)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
