// Level 1 on the real build, headless:
//   BM_LevelOneLoaderStage   the level's pilot sweeps the marked area (32 loose loads: 20 stones
//                            and 12 logs, all bodies) until the 20 stones lie in the loading
//                            trigger past the terrace edge;
//                            simulated seconds per wall second
//   BM_LevelOneWon           the whole level by the same pilot: the loader's stage, the
//                            hand-over, the dumper tipping the load on the pad and the submit,
//                            until the complete panel shows; simulated seconds per wall second
#include "platform/app/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/Assets.h"
#include "platform/io/Prefs.h"
#include "platform/io/Settings.h"
#include "platform/services/AdService.h"
#include "platform/ui/EventSystem.h"
#include "scripts/GameKeys.h"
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

// Stones pushed off the terrace, through the gap.
int stonesLoaded() {
    int n = 0;
    for (GameObject* s : GameObject::FindGameObjectsWithTag(keys::tag::Stone))
        if (s->transform()->position().y < 3.0f) ++n;
    return n;
}

bool won() {
    GameObject* panel = GameObject::Find("CompletePanel");
    return panel && panel->activeInHierarchy();
}

// Plays level 1 from the loader's start until `done` holds, each iteration on a fresh data
// folder with the prologue seen.
void playLevelOne(benchmark::State& state, bool (*done)(), const char* failure) {
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        bench::RegisterAllQuietly();
        const auto data = std::filesystem::temp_directory_path() / ("gb-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(data);
        Assets::SetDataDir(data);
        Prefs::Reload();
        Settings::Reload();
        SceneManager::LoadBuildList();
        Time::Reset();
        Input::Reset();
        Ads::Reset();
        ResetGameStatics();
        Prefs::SetString(keys::pref::Cutscene, keys::pref::CutsceneDone);
        auto world = std::make_unique<World>();
        world->onInput = [] { RunInputPass(); };
        Gameconstant::selectedlevel = 1;
        if (!SceneManager::LoadSceneNow("GamePlay").empty()) return state.SkipWithError("GamePlay did not load");
        world->Tick(kFrame);
        auto pilot = MakeLevelPilot(1);
        const double start = Time::time;
        const auto t0 = Clock::now();
        while (!done() && Time::time - start < 300.0) {
            pilot->Drive();
            world->Tick(kFrame);
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += Time::time - start;
        const bool reached = done();
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        if (!reached) return state.SkipWithError(failure);
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_s_per_wall_s"] = simulated / wall;
}

void BM_LevelOneLoaderStage(benchmark::State& state) {
    playLevelOne(state, [] { return stonesLoaded() == 20; }, "the pilot did not load the 20 stones");
}
BENCHMARK(BM_LevelOneLoaderStage)->Unit(benchmark::kSecond)->Iterations(3);

void BM_LevelOneWon(benchmark::State& state) {
    playLevelOne(state, won, "the pilot did not win level 1");
}
BENCHMARK(BM_LevelOneWon)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
