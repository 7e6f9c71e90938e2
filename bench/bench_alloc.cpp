// Heap allocations per frame in steady state, counted by replacing the global allocator:
//   BM_FrameAllocations/L/P   level L after 10 s of play, over 600 frames; P = 1: its pilot
//                             drives, P = 0: the vehicle stands (allocs and bytes over the counted
//                             frames, and per frame)
#include "scripts/autopilot/Pilot.h"

#include "CountedAllocations.h"
#include "SoakGame.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gb;
using namespace gb::bench;

// 600 frames at 1/60 s make 10 s of game time.
constexpr int kWarmupFrames = 600;
constexpr int kCountedFrames = 600;

void BM_FrameAllocations(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool driven = state.range(1) != 0;
    for (auto _ : state) {
        SoakGame game;
        if (!game.Play(level)) return state.SkipWithError("GamePlay did not load");
        auto pilot = driven ? MakeLevelPilot(level) : nullptr;
        if (driven && !pilot) return state.SkipWithError("this level has no pilot yet");
        const auto frame = [&] {
            if (pilot) pilot->Drive();
            game.Frame();
        };
        for (int i = 0; i < kWarmupFrames; ++i) frame();
        const AllocationCount before = Counted();
        for (int i = 0; i < kCountedFrames; ++i) frame();
        const AllocationCount after = Counted();
        // Totals over the counted frames too: one allocation in 600 frames reads as 1, not 0.
        state.counters["allocs"] = static_cast<double>(after.count - before.count);
        state.counters["bytes"] = static_cast<double>(after.bytes - before.bytes);
        state.counters["allocs_per_frame"] = static_cast<double>(after.count - before.count) / kCountedFrames;
        state.counters["bytes_per_frame"] = static_cast<double>(after.bytes - before.bytes) / kCountedFrames;
    }
}
BENCHMARK(BM_FrameAllocations)->Args({8, 0})->Args({8, 1})->Args({2, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
