// Level 3 on the real build:
//   BM_LevelThreeAutopilot   the level's pilot, headless, until the level ends or 600 s of
//                            simulated time: simulated seconds per wall second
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
#include "scripts/autopilot/Pilot.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/state/Gameconstant.h"

#include "BenchSetup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

namespace {

using namespace gb;
using Clock = std::chrono::steady_clock;

// The length handed to every Tick, whatever the wall clock says, so a slow machine takes longer
// over the run but steps the level in the same increments.
constexpr float kFrame = 1.0f / 60.0f;

// Either panel stops the run, so a lost level ends the timing as a won one does, and the counters
// do not tell the two apart.
bool ended() {
    GameObject* complete = GameObject::Find("CompletePanel");
    GameObject* fail = GameObject::Find("FailPanel");
    return complete || fail;
}

void BM_LevelThreeAutopilot(benchmark::State& state) {
    double simulated = 0.0, wall = 0.0;
    int fills = 0;
    for (auto _ : state) {
        bench::RegisterAllQuietly();
        const auto data = std::filesystem::temp_directory_path() / ("gb-bench3-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(data);
        // The data directory has to be set before the reloads, so that the stored preferences come
        // from this new, empty directory and not from an earlier run's.
        Assets::SetDataDir(data);
        Prefs::Reload();
        Settings::Reload();
        SceneManager::LoadBuildList();
        Time::Reset();
        Input::Reset();
        Ads::Reset();
        ResetGameStatics();
        auto world = std::make_unique<World>();
        world->onInput = [] { RunInputPass(); };
        Prefs::SetInt("levelno", 3);   // a player who has unlocked level 3
        Gameconstant::selectedlevel = 3;
        if (!SceneManager::LoadSceneNow("GamePlay").empty()) return state.SkipWithError("GamePlay did not load");
        world->Tick(kFrame);   // the level sets itself up, as a player's first frames do
        world->Tick(kFrame);
        auto pilot = MakeLevelPilot(3);
        const double start = Time::time;
        // The clock starts after the load and the two set-up ticks; the wall time covers the
        // pilot, the ticks and the panel lookups in ended().
        const auto t0 = Clock::now();
        while (!ended() && Time::unscaledTime - start < 600.0) {
            pilot->Drive();
            world->Tick(kFrame);
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += Time::unscaledTime - start;
        fills += ScoopWorking::icecount;
        world.reset();
        // With an error_code, a directory that cannot be removed is ignored instead of throwing
        // out of the benchmark.
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["simulated_s"] = simulated / n;
    state.counters["fills"] = fills / n;
    state.counters["sim_s_per_wall_s"] = simulated / wall;
}
// One fixed iteration is one playthrough; left to choose, the library could replay the whole level
// to fill its minimum time.
BENCHMARK(BM_LevelThreeAutopilot)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
