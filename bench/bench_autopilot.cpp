// Every level won by its own pilot, headless, as `groundbreak --level N --autopilot --headless`
// plays it on a fresh data folder (level 1 with its prologue):
//   BM_LevelAutopilot/N   levels 1 to 10: simulated seconds per wall second, simulated time of the win
//   BM_TaskAutopilot/N    the site tasks that have a pilot, as `--task N --autopilot --headless`
//   BM_CombatAutopilot    the combat level, the same figures
#include "SoakGame.h"

#include "scripts/GameKeys.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/state/LevelEnding.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

using namespace gb;
using Clock = std::chrono::steady_clock;

constexpr double kLimit = 700.0;   // simulated seconds, as the runner allows

// Plays the loaded scene with the pilot until it ends; whether it was won.
bool playOut(bench::SoakGame& game, Pilot& pilot, double& simulated, double& wall) {
    const double start = Time::time;
    const auto t0 = Clock::now();
    while (LevelEnding::Get() == LevelEnding::Result::None && Time::time - start < kLimit) {
        pilot.Drive();
        game.Frame();
    }
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    simulated += Time::time - start;
    return LevelEnding::Get() == LevelEnding::Result::Complete;
}

void report(benchmark::State& state, double simulated, double wall) {
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_s_per_wall_s"] = simulated / wall;
}

void BM_LevelAutopilot(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        bench::SoakGame game;
        if (!game.Play(level)) return state.SkipWithError("GamePlay did not load");
        auto pilot = MakeLevelPilot(level);
        if (!pilot) return state.SkipWithError("no pilot for this level");
        if (!playOut(game, *pilot, simulated, wall)) return state.SkipWithError("the pilot did not win the level");
    }
    report(state, simulated, wall);
}
BENCHMARK(BM_LevelAutopilot)->DenseRange(1, 10)->Unit(benchmark::kSecond)->Iterations(1);

void BM_TaskAutopilot(benchmark::State& state) {
    const int task = static_cast<int>(state.range(0));
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        bench::SoakGame game;
        if (!game.PlayTask(task)) return state.SkipWithError("GamePlay did not load");
        auto pilot = MakeTaskPilot(task);
        if (!pilot) return state.SkipWithError("no pilot for this task");
        if (!playOut(game, *pilot, simulated, wall)) return state.SkipWithError("the pilot did not win the task");
    }
    report(state, simulated, wall);
}
BENCHMARK(BM_TaskAutopilot)->Arg(3)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CombatAutopilot(benchmark::State& state) {
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        bench::SoakGame game;
        if (!SceneManager::LoadSceneNow(keys::scene::Combat).empty()) return state.SkipWithError("Combat did not load");
        auto pilot = MakeCombatPilot();
        if (!playOut(game, *pilot, simulated, wall)) return state.SkipWithError("the pilot did not win");
    }
    report(state, simulated, wall);
}
BENCHMARK(BM_CombatAutopilot)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
