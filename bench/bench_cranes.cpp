// The crane levels on the real build, headless:
//   BM_CraneLevelAutopilot/N  level N (4, 7, 9) won by its autopilot, from the scene load to the
//                             complete panel: simulated seconds per wall second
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

// Finding the panel is not enough, since it can exist while hidden; the level counts as won once
// the panel is active along with its parents.
bool completeShown() {
    GameObject* panel = GameObject::Find("CompletePanel");
    return panel && panel->activeInHierarchy();
}

void BM_CraneLevelAutopilot(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        bench::RegisterAllQuietly();
        const auto data = std::filesystem::temp_directory_path() / ("gb-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(data);
        // The folder is switched before the reloads, so preferences and settings come from the
        // new, empty folder and not from an earlier iteration.
        Assets::SetDataDir(data);
        Prefs::Reload();
        Settings::Reload();
        SceneManager::LoadBuildList();
        Time::Reset();
        Input::Reset();
        Ads::Reset();
        // Statics outlive a World, so they are reset for each run. The level is chosen after this
        // and before the scene loads.
        ResetGameStatics();
        auto world = std::make_unique<World>();
        world->onInput = [] { RunInputPass(); };
        Gameconstant::selectedlevel = level;
        Prefs::SetInt("levelno", level);
        if (!SceneManager::LoadSceneNow("GamePlay").empty()) return state.SkipWithError("GamePlay did not load");
        world->Tick(kFrame);
        world->Tick(kFrame);
        auto pilot = MakeLevelPilot(level);
        if (!pilot) return state.SkipWithError("no pilot");
        const double start = Time::time;
        const auto t0 = Clock::now();
        // The limit is in game time, about 36,000 frames, so a slow machine does not fail a run
        // that would be won.
        while (!completeShown() && Time::time - start < 600.0) {
            pilot->Drive();
            world->Tick(kFrame);
        }
        // Covers the driving loop alone; loading and teardown stay out of the ratio.
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += Time::time - start;
        // Read while the world still exists, because the panel goes with it.
        const bool won = completeShown();
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        if (!won) return state.SkipWithError("the autopilot did not win the level");
    }
    // The time is a mean per run, the ratio uses totals: runs of 240 s and 260 s taking 20 s and
    // 30 s give 250 and 500 / 50 = 10.
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(BM_CraneLevelAutopilot)->Arg(4)->Arg(7)->Arg(9)->Unit(benchmark::kSecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
