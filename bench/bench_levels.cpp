// Levels on the real build (bench_autopilot times every level's win headless):
//   BM_HeadlessLevelEight  level 8 driven by its pilot without a window: microseconds per frame
//   BM_WindowedLevelEight  level 8 driven in a window (run under Xvfb): frame times and peak memory
//   (bench_soak plays every level at random for an hour of play each)
#include "platform/app/Application.h"
#include "scripts/autopilot/Pilot.h"

#include "SoakGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using namespace gb;
using Clock = std::chrono::steady_clock;

void BM_HeadlessLevelEight(benchmark::State& state) {
    bench::SoakGame game;
    if (!game.Play(8)) return state.SkipWithError("GamePlay did not load");
    auto pilot = MakeLevelPilot(8);
    const auto frame = [&] {
        pilot->Drive();
        game.Frame();
    };
    // Sixty frames run through the same lambda before sampling, so the level's set-up and
    // first-use costs stay out of the percentiles.
    for (int i = 0; i < 60; ++i) frame();
    std::vector<double> us;
    for (auto _ : state) {
        const auto start = Clock::now();
        frame();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    // The samples are sorted, so an index is a rank: of 1200, the median is element 600 and the
    // 95th percentile element 1200 * 95 / 100 = 1140, with 59 samples after it. The fixed
    // iteration count keeps the vector from being empty.
    state.counters["median_frame_us"] = us[us.size() / 2];
    state.counters["p95_frame_us"] = us[us.size() * 95 / 100];
}
BENCHMARK(BM_HeadlessLevelEight)->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_WindowedLevelEight(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        return state.SkipWithError("no display: run under xvfb-run");
    std::vector<double> frames;
    for (auto _ : state) {
        bench::SoakGame game;
        Gameconstant::selectedlevel = 8;
        if (!SceneManager::LoadSceneNow("GamePlay").empty()) return state.SkipWithError("GamePlay did not load");
        auto pilot = MakeLevelPilot(8);
        // A default time point means no frame has been seen yet. The first call only sets it, so
        // 1800 calls yield 1799 intervals.
        Clock::time_point last{};
        // Timing from one call to the next takes in the whole frame, drawing and presenting
        // included. The lambda holds references to pilot, last and frames, which must outlive
        // RunWindowed.
        game.world->AddFrameTask([&] {
            const auto now = Clock::now();
            if (last != Clock::time_point{}) frames.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            pilot->Drive();
            return false;
        });
        AppOptions options;
        options.frames = static_cast<int>(state.range(0));
        if (Application::RunWindowed(*game.world, options) != 0) return state.SkipWithError("no window");
    }
    std::sort(frames.begin(), frames.end());
    // Must come before the lookups below, which would read past the end of an empty vector; a run
    // of a single frame records no interval.
    if (frames.empty()) return state.SkipWithError("no frames");
    state.counters["median_frame_ms"] = frames[frames.size() / 2];
    state.counters["p95_frame_ms"] = frames[frames.size() * 95 / 100];
    state.counters["median_fps"] = 1000.0 / frames[frames.size() / 2];
    state.counters["peak_rss_MB"] = bench::PeakMegabytes();
}
BENCHMARK(BM_WindowedLevelEight)->Arg(1800)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
