// The first playable levels on the real build:
//   BM_LevelTwoAutopilot   level 2 won by the autopilot, headless: simulated seconds per wall second
//   BM_LiftingLevelAutopilot/6, /10  levels 6 and 10 won by their pilots, headless: the same figure
//   BM_HeadlessLevelEight  level 8 driven by its pilot without a window: microseconds per frame
//   BM_WindowedLevelEight  level 8 driven in a window (run under Xvfb): frame times and peak memory
//   BM_MonkeySoak          random play of levels 2 and 8 (or 6 and 10) for N simulated minutes; the preferences
//                          file must be whole at the end (run it in the sanitizer build)
#include "e2e/Monkey.h"

#include "platform/app/Application.h"
#include "platform/app/Libraries.h"
#include "platform/app/Platform.h"
#include "platform/app/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/Assets.h"
#include "platform/io/Prefs.h"
#include "platform/io/Settings.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/services/AdService.h"
#include "platform/ui/EventSystem.h"
#include "scripts/GameLibrary.h"
#include "scripts/autopilot/Pilot.h"
#include "scripts/machines/lifting/RepairRoad.h"

#include "BenchSetup.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>

namespace {

using namespace gb;
using namespace gb::test;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;

// The real build in a fresh world with a data folder of its own, every static at its start.
class Game {
public:
    Game() {
        bench::RegisterAllQuietly();
        data_ = std::filesystem::temp_directory_path() / ("gb-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(data_);
        Assets::SetDataDir(data_);
        Prefs::Reload();
        Settings::Reload();
        SceneManager::LoadBuildList();
        Platform::SetUrlOpener([](const std::string&) { return true; });
        Time::Reset();
        Input::Reset();
        Ads::Reset();
        ResetGameStatics();
        world = std::make_unique<World>();
        world->onInput = [] { RunInputPass(); };
    }
    ~Game() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    bool Play(int level) {
        Gameconstant::selectedlevel = level;
        if (!SceneManager::LoadSceneNow("GamePlay").empty()) return false;
        world->Tick(kFrame);
        world->Tick(kFrame);
        return true;
    }

    bool PrefsWhole() const {
        Prefs::Save();
        std::ifstream in(Prefs::File());
        return in && !nlohmann::json::parse(in, nullptr, false, true).is_discarded();
    }

    std::unique_ptr<World> world;

private:
    std::filesystem::path data_;
};

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_LevelTwoAutopilot(benchmark::State& state) {
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        Game game;
        if (!game.Play(2)) return state.SkipWithError("GamePlay did not load");
        auto pilot = MakeLevelPilot(2);
        auto* road = GameObject::FindWithTag("Maincar")->GetComponent<RepairRoad>();
        const double start = Time::time;
        const auto t0 = Clock::now();
        while (!road->started() && Time::time - start < 600.0) {
            pilot->Drive();
            game.world->Tick(kFrame);
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += Time::time - start;
        if (!road->started()) return state.SkipWithError("the autopilot did not win level 2");
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(BM_LevelTwoAutopilot)->Unit(benchmark::kSecond)->Iterations(3);

// Levels 6 and 10 (the mixer truck's and the fork lifter's) won by their pilots, headless,
// until the complete panel shows.
void BM_LiftingLevelAutopilot(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        Game game;
        if (!game.Play(level)) return state.SkipWithError("GamePlay did not load");
        auto pilot = MakeLevelPilot(level);
        GameObject* panel = nullptr;
        SceneManager::GetActiveScene().ForEachObject([&](GameObject* g) { if (!panel && g->name == "CompletePanel") panel = g; });
        if (!panel) return state.SkipWithError("no complete panel");
        const double start = Time::time;
        const auto t0 = Clock::now();
        while (!panel->activeInHierarchy() && Time::time - start < 600.0) {
            pilot->Drive();
            game.world->Tick(kFrame);
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += Time::time - start;
        if (!panel->activeInHierarchy()) return state.SkipWithError("the autopilot did not win the level");
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["sim_s_per_wall_s"] = simulated / wall;
}
BENCHMARK(BM_LiftingLevelAutopilot)->Arg(6)->Arg(10)->Unit(benchmark::kSecond)->Iterations(3);

void BM_HeadlessLevelEight(benchmark::State& state) {
    Game game;
    if (!game.Play(8)) return state.SkipWithError("GamePlay did not load");
    auto pilot = MakeLevelPilot(8);
    const auto frame = [&] {
        if (pilot) pilot->Drive();
        game.world->Tick(kFrame);
    };
    for (int i = 0; i < 60; ++i) frame();
    std::vector<double> us;
    for (auto _ : state) {
        const auto start = Clock::now();
        frame();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    state.counters["median_frame_us"] = us[us.size() / 2];
    state.counters["p95_frame_us"] = us[us.size() * 95 / 100];
}
BENCHMARK(BM_HeadlessLevelEight)->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_WindowedLevelEight(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        return state.SkipWithError("no display: run under xvfb-run");
    std::vector<double> frames;
    for (auto _ : state) {
        Game game;
        Gameconstant::selectedlevel = 8;
        if (!SceneManager::LoadSceneNow("GamePlay").empty()) return state.SkipWithError("GamePlay did not load");
        auto pilot = MakeLevelPilot(8);
        Clock::time_point last{};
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
    if (frames.empty()) return state.SkipWithError("no frames");
    state.counters["median_frame_ms"] = frames[frames.size() / 2];
    state.counters["p95_frame_ms"] = frames[frames.size() * 95 / 100];
    state.counters["median_fps"] = 1000.0 / frames[frames.size() / 2];
    state.counters["peak_rss_MB"] = peakMegabytes();
}
BENCHMARK(BM_WindowedLevelEight)->Arg(1800)->Unit(benchmark::kSecond)->Iterations(1);

void BM_MonkeySoak(benchmark::State& state) {
    const double seconds = 60.0 * static_cast<double>(state.range(0));
    for (auto _ : state) {
        Game game;
        const int first = static_cast<int>(state.range(1)), second = static_cast<int>(state.range(2));
        Prefs::SetInt("levelno", 9);
        if (!game.Play(first)) return state.SkipWithError("GamePlay did not load");
        Monkey monkey(20240611u, {first, second});
        while (Time::unscaledTime < seconds) {
            monkey.Act();
            game.world->Tick(kFrame);
        }
        if (!game.PrefsWhole()) return state.SkipWithError("prefs.json is damaged");
        state.counters["turns"] = monkey.turns();
        state.counters["level_starts"] = monkey.levelStarts();
    }
}
// Minutes, then the two levels played.
BENCHMARK(BM_MonkeySoak)->Args({10, 2, 8})->Args({10, 6, 10})->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
