// What a level end costs the preferences store (real disk, fsync included):
//   BM_PrefsLevelEnd/O/K   the four keys a level end writes ("levelno", "LevelNo",
//                          "UnLockedLevels", "LevelComplete") in a file of K keys; O = 1: once at
//                          the frame's end, O = 0: a write after each key, as every Set* used to
#include "platform/io/Assets.h"
#include "platform/io/Prefs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

using namespace gb;

void BM_PrefsLevelEnd(benchmark::State& state) {
    const bool once = state.range(0) != 0;
    const auto dir = std::filesystem::temp_directory_path() / ("gb-prefs-" + std::to_string(std::random_device{}()));
    Assets::SetDataDir(dir);
    Prefs::Reload();
    for (int i = 0; i < state.range(1); ++i) Prefs::SetString("key" + std::to_string(i), "some stored text");
    Prefs::Save();
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (const char* key : {"levelno", "LevelNo", "UnLockedLevels", "LevelComplete"}) {
            Prefs::SetInt(key, n);
            if (!once) Prefs::Save();
        }
        Prefs::EndFrame();
    }
    Prefs::Reload();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PrefsLevelEnd)->ArgsProduct({{0, 1}, {10, 1000}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
