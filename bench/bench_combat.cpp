// The combat level under load: the real Combat scene with 200 live bullets (topped up as
// they expire, fired from a ring over the infield) and a broken rock's pieces (about 500
// bodies, timed from 2 s after the break). BM_CombatFrame times a whole frame (scripts, physics, contacts, destroys);
// BM_CombatPhysicsStep one physics step alone. Goal: a headless step under 4 ms (release).
// BM_CombatSoak: random driving with the fire key pressed again and again for N simulated
// minutes (the level restarted whenever it ends); run it in the sanitizer build.
#include "BenchSetup.h"

#include "platform/app/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/Assets.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/io/Settings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/earth/stoneDestructor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

namespace gb::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBullets = 200;

class Arena {
public:
    explicit Arena(bool loaded = true) {
        RegisterAllQuietly();
        data_ = std::filesystem::temp_directory_path() / ("gb-bench-combat-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(data_);
        Assets::SetDataDir(data_);
        Prefs::Reload();
        Settings::Reload();
        SceneManager::LoadBuildList();
        Time::Reset();
        ResetGameStatics();
        Random::Seed(1);
        world = std::make_unique<World>();
        ok = SceneManager::LoadSceneNow(keys::scene::Combat).empty();
        if (!ok) return;
        world->Tick(kFrame);
        if (!loaded) return;
        if (GameObject* rock = GameObject::Find("Rock0")) rock->GetComponent<stoneDestructor>()->SplitMesh();
        Time::timeScale = 1.0f;
        bullet_ = Resources::Load(keys::resource::Bullet);
        // Two seconds for the pieces to fly apart, so the timings are of the steady state.
        for (int i = 0; i < 120; ++i) {
            TopUp();
            world->Tick(kFrame);
        }
    }
    ~Arena() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    // Fires new bullets until kBullets fly: from a 20 x 10 grid of muzzles 1.5 m apart over
    // the south end, all along +Z, so they fly their whole second over the circuit.
    void TopUp() {
        int live = static_cast<int>(GameObject::FindGameObjectsWithTag(keys::tag::Bullet).size());
        for (; live < kBullets; ++live, ++shot_) {
            const int slot = static_cast<int>(shot_ % kBullets);
            const glm::vec3 at(1.5f * static_cast<float>(slot % 20) - 15.0f, 10.0f + 1.5f * static_cast<float>(slot / 20), -60.0f);
            GameObject* b = Instantiate(bullet_, at, glm::quat(1, 0, 0, 0));
            if (b) b->GetComponent<Rigidbody>()->setVelocity({0, 0, 100.0f});
        }
        Time::timeScale = 1.0f;   // the break's slow motion aside
    }
    int Pieces() {
        int n = 0;
        world->active().ForEachObject([&](GameObject* g) { n += g->name.starts_with("Triangle ") ? 1 : 0; });
        return n;
    }

    std::unique_ptr<World> world;
    bool ok = false;

private:
    std::filesystem::path data_;
    Template bullet_;
    long shot_ = 0;
};

void BM_CombatFrame(benchmark::State& state) {
    Arena arena;
    if (!arena.ok) return state.SkipWithError("Combat did not load");
    for (auto _ : state) {
        state.PauseTiming();
        arena.TopUp();
        state.ResumeTiming();
        arena.world->Tick(kFrame);
    }
    state.counters["bullets"] = static_cast<double>(GameObject::FindGameObjectsWithTag(keys::tag::Bullet).size());
    state.counters["pieces"] = arena.Pieces();
}
BENCHMARK(BM_CombatFrame)->Iterations(240)->Unit(benchmark::kMillisecond);

void BM_CombatPhysicsStep(benchmark::State& state) {
    Arena arena;
    if (!arena.ok) return state.SkipWithError("Combat did not load");
    auto& physics = arena.world->active().system<PhysicsWorld>();
    for (auto _ : state) {
        state.PauseTiming();
        arena.TopUp();
        state.ResumeTiming();
        physics.fixedStep(Time::fixedDeltaTime);
    }
    state.counters["bullets"] = static_cast<double>(GameObject::FindGameObjectsWithTag(keys::tag::Bullet).size());
    state.counters["pieces"] = arena.Pieces();
}
BENCHMARK(BM_CombatPhysicsStep)->Iterations(100)->Unit(benchmark::kMillisecond);

// The same step with no bullets and no pieces: the circuit and the jeep alone, for the ratio.
void BM_CombatPhysicsStepIdle(benchmark::State& state) {
    Arena arena(false);
    if (!arena.ok) return state.SkipWithError("Combat did not load");
    auto& physics = arena.world->active().system<PhysicsWorld>();
    for (auto _ : state) physics.fixedStep(Time::fixedDeltaTime);
}
BENCHMARK(BM_CombatPhysicsStepIdle)->Iterations(100)->Unit(benchmark::kMillisecond);

bool ended() {
    for (const char* panel : {"CompletePanel", "FailPanel", "TimeUpPanel"})
        if (GameObject::Find(panel)) return true;
    return false;
}

void BM_CombatSoak(benchmark::State& state) {
    long frames = 0, restarts = 0, presses = 0;
    size_t most = 0;
    for (auto _ : state) {
        Arena arena;
        if (!arena.ok) return state.SkipWithError("Combat did not load");
        arena.world->onInput = [] { RunInputPass(); };
        std::mt19937 rng(20241224u);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const double end = Time::unscaledTime + 60.0 * static_cast<double>(state.range(0));
        bool fire = false, gas = false;
        while (Time::unscaledTime < end) {
            if (frames % 9 == 0) {
                fire = !fire;
                Input::PushKey(Key::F, fire);
                presses += fire ? 1 : 0;
            }
            if (frames % 50 == 0) {
                Input::PushGamepadAxis(GamepadAxis::LeftX, unit(rng) * 2.0f - 1.0f);
                gas = unit(rng) < 0.8f;
                Input::PushKey(Key::W, gas);
                Input::PushKey(Key::Space, !gas && unit(rng) < 0.5f);
            }
            if (ended()) {
                SceneManager::LoadScene(keys::scene::Combat);
                Time::timeScale = 1.0f;
                ++restarts;
            }
            arena.world->Tick(kFrame);
            most = std::max(most, arena.world->active().objectCount());
            ++frames;
        }
        Input::Reset();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["fire_presses"] = static_cast<double>(presses);
    state.counters["most_objects"] = static_cast<double>(most);
}
BENCHMARK(BM_CombatSoak)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace gb::bench

BENCHMARK_MAIN();
