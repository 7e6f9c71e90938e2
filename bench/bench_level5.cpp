// Level 5 on the real build:
//   BM_LevelFiveAutopilot   won by the autopilot, headless: simulated seconds per wall second,
//                           with the 16 loads of the dumper's bed in play
#include "platform/app/Platform.h"
#include "platform/app/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/Assets.h"
#include "platform/io/Prefs.h"
#include "platform/io/Settings.h"
#include "platform/services/AdService.h"
#include "platform/ui/EventSystem.h"
#include "scripts/GameLibrary.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/state/Gameconstant.h"

#include "BenchSetup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

namespace {

using namespace gb;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;

void BM_LevelFiveAutopilot(benchmark::State& state) {
    bench::RegisterAllQuietly();
    const auto data = std::filesystem::temp_directory_path() / ("gb-bench5-" + std::to_string(std::random_device{}()));
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        // Each iteration removes the directory at its end, so it is made again here under the same
        // name, which was drawn once before the loop.
        std::filesystem::create_directories(data);
        Assets::SetDataDir(data);
        Prefs::Reload();
        Settings::Reload();
        SceneManager::LoadBuildList();
        Platform::SetUrlOpener([](const std::string&) { return true; });
        Time::Reset();
        Input::Reset();
        Ads::Reset();
        ResetGameStatics();
        // The world must exist before the scene is loaded: LoadSceneNow takes only a scene name
        // and builds into the current world.
        auto world = std::make_unique<World>();
        world->onInput = [] { RunInputPass(); };
        Gameconstant::selectedlevel = 5;
        if (!SceneManager::LoadSceneNow("GamePlay").empty()) return state.SkipWithError("GamePlay did not load");
        world->Tick(kFrame);
        world->Tick(kFrame);

        auto pilot = MakeLevelPilot(5);
        const double start = Time::time;
        const auto t0 = Clock::now();
        while (!GameObject::Find("CompletePanel") && Time::time - start < 300.0) {
            pilot->Drive();
            world->Tick(kFrame);
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += Time::time - start;
        // Looked up while the world still exists, then kept as a bool, so the world and the
        // directory are cleaned up before a run without a win is reported as an error.
        const bool won = GameObject::Find("CompletePanel") != nullptr;
        world.reset();
        std::filesystem::remove_all(data);
        if (!won) return state.SkipWithError("the autopilot did not win level 5");
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    // Total over total, so longer runs weigh more: 200 s in 2 s and 100 s in 4 s give 300 / 6 =
    // 50, not the mean of 100 and 25.
    state.counters["sim_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(BM_LevelFiveAutopilot)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
