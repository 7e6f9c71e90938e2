// Long headless runs of the real build:
//   BM_MonkeySoak/L/M     the monkey on level L for M (5 or 60) simulated minutes; the preferences file
//                         must be whole at the end (run it in the sanitizer build)
//   BM_TaskMonkeySoak/T   the monkey on site task T for 5 simulated minutes, the same promise
//   BM_LevelEightMemory   the monkey on level 8 for 20 simulated minutes: peak memory at 1, 5
//                         and 20 minutes (run it in the release build)
#include "e2e/Monkey.h"

#include "SoakGame.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gb;
using namespace gb::bench;

void BM_MonkeySoak(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const double seconds = 60.0 * static_cast<double>(state.range(1));
    for (auto _ : state) {
        SoakGame game;
        Prefs::SetInt("levelno", 9);
        if (!game.Play(level)) return state.SkipWithError("GamePlay did not load");
        test::Monkey monkey(20240611u + static_cast<unsigned>(level), {level});
        while (Time::unscaledTime < seconds) {
            monkey.Act();
            game.Frame();
        }
        if (!game.PrefsWhole()) return state.SkipWithError("prefs.json is damaged");
        state.counters["turns"] = monkey.turns();
        state.counters["level_starts"] = monkey.levelStarts();
    }
}
BENCHMARK(BM_MonkeySoak)->ArgsProduct({benchmark::CreateDenseRange(1, 10, 1), {5, 60}})
    ->Unit(benchmark::kSecond)->Iterations(1);

void BM_TaskMonkeySoak(benchmark::State& state) {
    const int task = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SoakGame game;
        Prefs::SetInt("UnLockedLevels", 5);
        if (!game.PlayTask(task)) return state.SkipWithError("GamePlay did not load");
        test::Monkey monkey(20261224u + static_cast<unsigned>(task), {task}, test::Monkey::Record::SiteTask);
        while (Time::unscaledTime < 300.0) {
            monkey.Act();
            game.Frame();
        }
        if (!game.PrefsWhole()) return state.SkipWithError("prefs.json is damaged");
        state.counters["turns"] = monkey.turns();
        state.counters["task_starts"] = monkey.levelStarts();
    }
}
BENCHMARK(BM_TaskMonkeySoak)->DenseRange(1, 5, 1)->Unit(benchmark::kSecond)->Iterations(1);

void BM_LevelEightMemory(benchmark::State& state) {
    for (auto _ : state) {
        SoakGame game;
        if (!game.Play(8)) return state.SkipWithError("GamePlay did not load");
        test::Monkey monkey(8u, {8});
        for (const int minute : {1, 5, 20}) {
            while (Time::unscaledTime < 60.0 * minute) {
                monkey.Act();
                game.Frame();
            }
            state.counters["peak_MB_at_" + std::to_string(minute) + "min"] = PeakMegabytes();
        }
        state.counters["level_starts"] = monkey.levelStarts();
    }
}
BENCHMARK(BM_LevelEightMemory)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
