// Every level won by its own pilot, headless, as `groundbreak --level N --autopilot --headless`
// plays it on a fresh data folder (level 1 with its prologue):
//   BM_LevelAutopilot/N   levels 1 to 10: simulated seconds per wall second, simulated time of the win
//   BM_TaskAutopilot/N    the site tasks that have a pilot, as `--task N --autopilot --headless`
//   BM_IceFieldAwake/N    site tasks 2 and 4 with every ice piece kept awake (simulated as if all
//                         were moving) until the plow clears it: the same figures
//   BM_CombatAutopilot    the combat level, the same figures
#include "SoakGame.h"

#include "scripts/GameKeys.h"
#include "scripts/autopilot/Pilot.h"
#include "platform/physics/Rigidbody.h"
#include "scripts/state/LevelEnding.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

using namespace gb;
using Clock = std::chrono::steady_clock;

constexpr double kLimit = 700.0;   // simulated seconds, as the runner allows
constexpr int kSetupFrames = 2;    // frames the runner waits before its pilot drives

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
BENCHMARK(BM_TaskAutopilot)->DenseRange(1, 5, 1)->Unit(benchmark::kSecond)->Iterations(1);

// The pilot's drive, with a wake-up of every shown ice piece before each frame.
class WakingPilot : public Pilot {
public:
    WakingPilot(std::unique_ptr<Pilot> pilot, std::vector<Rigidbody*> pieces) : pilot_(std::move(pilot)), pieces_(std::move(pieces)) {}
    void Drive() override {
        for (Rigidbody* piece : pieces_)
            if (piece->gameObject()->activeInHierarchy()) piece->WakeUp();
        pilot_->Drive();
    }

private:
    std::unique_ptr<Pilot> pilot_;
    std::vector<Rigidbody*> pieces_;
};

void BM_IceFieldAwake(benchmark::State& state) {
    const int task = static_cast<int>(state.range(0));
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        bench::SoakGame game;
        if (!game.PlayTask(task)) return state.SkipWithError("GamePlay did not load");
        std::vector<Rigidbody*> pieces;
        for (GameObject* piece : GameObject::FindGameObjectsWithTag(keys::tag::PlowIce))
            if (auto* body = piece->GetComponent<Rigidbody>()) pieces.push_back(body);
        if (pieces.empty()) return state.SkipWithError("no ice field");
        WakingPilot pilot(MakeTaskPilot(task), std::move(pieces));
        if (!playOut(game, pilot, simulated, wall)) return state.SkipWithError("the pilot did not win the task");
    }
    report(state, simulated, wall);
}
BENCHMARK(BM_IceFieldAwake)->Arg(2)->Arg(4)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CombatAutopilot(benchmark::State& state) {
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        bench::SoakGame game;
        if (!SceneManager::LoadSceneNow(keys::scene::Combat).empty()) return state.SkipWithError("Combat did not load");
        // The level sets itself up in its first frames before the pilot drives, as the game's runner lets it.
        for (int i = 0; i < kSetupFrames; ++i) game.Frame();
        auto pilot = MakeCombatPilot();
        if (!playOut(game, *pilot, simulated, wall)) return state.SkipWithError("the pilot did not win");
    }
    report(state, simulated, wall);
}
BENCHMARK(BM_CombatAutopilot)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
