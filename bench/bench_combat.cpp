// The combat level under load: the real Combat scene with 200 live bullets (topped up as
// they expire, fired from a ring over the infield) and a broken rock's pieces (about 500
// bodies). BM_CombatFrame times a whole frame (scripts, physics, contacts, destroys);
// BM_CombatPhysicsStep one physics step alone. Goal: a headless step under 4 ms (release).
#include "BenchSetup.h"

#include "platform/app/SceneManager.h"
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

#include <cmath>
#include <filesystem>
#include <random>

namespace gb::bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBullets = 200;

class Arena {
public:
    Arena() {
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
        if (GameObject* rock = GameObject::Find("Rock0")) rock->GetComponent<stoneDestructor>()->SplitMesh();
        Time::timeScale = 1.0f;
        bullet_ = Resources::Load(keys::resource::Bullet);
        TopUp();
        world->Tick(kFrame);
    }
    ~Arena() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    // Fires new bullets until kBullets fly: outward from a ring 3 m over the infield.
    void TopUp() {
        int live = static_cast<int>(GameObject::FindGameObjectsWithTag(keys::tag::Bullet).size());
        for (; live < kBullets; ++live, ++shot_) {
            const float a = 0.37f * static_cast<float>(shot_);
            const glm::vec3 dir(std::cos(a), 0.02f, std::sin(a));
            GameObject* b = Instantiate(bullet_, glm::vec3(0, 3, 0) + dir * 2.0f, glm::quatLookAtLH(dir, {0, 1, 0}));
            if (b) b->GetComponent<Rigidbody>()->setVelocity(dir * 100.0f);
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
    for (auto _ : state) physics.fixedStep(Time::fixedDeltaTime);
    state.counters["bullets"] = static_cast<double>(GameObject::FindGameObjectsWithTag(keys::tag::Bullet).size());
    state.counters["pieces"] = arena.Pieces();
}
BENCHMARK(BM_CombatPhysicsStep)->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace gb::bench

BENCHMARK_MAIN();
