// Engine services costs: clip synthesis, navigation mesh builds and agent steps, particle
// and animation steps.
#include "platform/anim/Animation.h"
#include "platform/app/PlatformTypes.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/Assets.h"
#include "platform/io/SceneLoader.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "scripts/GameTypes.h"

#include "BenchSetup.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using namespace gb;

// Times engine services one at a time, each benchmark building its own input and keeping that
// preparation outside the timed loop. The navigation yard and agent benchmarks install a geometry
// source through NavMesh's static interface, build or walk on the mesh made from it, and call
// Reset at the end, since that state is not owned by their local World. Particles and animations
// are stepped directly on their components once a World holds them. Items processed turn the
// totals into a rate per sample, agent, particle or clip player.
void setup() { bench::RegisterAllQuietly(); }

void BM_SynthesiseAllClips(benchmark::State& state) {
    std::vector<std::int16_t> pcm;
    // Summed over every pass of the timed loop, so it goes to SetItemsProcessed as it is, without
    // the multiplication by iterations that the other benchmarks need.
    size_t samples = 0;
    for (auto _ : state)
        for (const std::string& name : AudioSynth::Names()) {
            AudioSynth::Make(name, pcm);
            samples += pcm.size();
        }
    state.SetItemsProcessed(static_cast<int64_t>(samples));
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

// A square floor of `side` metres with a grid of 2 × 2 × 2 m boxes every 10 m.
void yard(float side, NavGeometry& g) {
    // AddBox takes half extents: the floor is 1 m thick and centred at -0.5, which puts its top at
    // y = 0, where the boxes stand.
    g.AddBox(glm::translate(glm::mat4(1.0f), {0, -0.5f, 0}), {side / 2, 0.5f, side / 2});
    // Starts half a cell in from the edge: side 100 gives -45, -35 ... 45, ten per axis and 100
    // boxes; side 400 gives 40 per axis and 1,600.
    for (float x = -side / 2 + 5; x < side / 2; x += 10)
        for (float z = -side / 2 + 5; z < side / 2; z += 10) g.AddBox(glm::translate(glm::mat4(1.0f), {x, 1, z}), {1, 1, 1});
}

void BM_NavMeshBuildYard(benchmark::State& state) {
    setup();
    const float side = static_cast<float>(state.range(0));
    // The side is captured by value because the stored callback runs later, during Build.
    NavMesh::SetGeometrySource([side](Scene&, NavGeometry& g) { yard(side, g); });
    World world;
    for (auto _ : state) {
        // Marked dirty on every pass, so that each iteration asks for a new build instead of
        // finding the previous mesh current.
        NavMesh::MarkDirty(world.active());
        benchmark::DoNotOptimize(NavMesh::Build(world.active()));
    }
    state.counters["tiles"] = NavMesh::TileCount(world.active());
    NavMesh::Reset();
}
BENCHMARK(BM_NavMeshBuildYard)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// The gameplay scene holds every level: the mesh the first agent there waits for.
void BM_NavMeshBuildGamePlay(benchmark::State& state) {
    setup();
    World world;
    SceneLoadResult r = SceneLoader::LoadFile(Assets::Root() / "scenes" / "GamePlay.json");
    if (!r.ok()) {
        state.SkipWithError("GamePlay did not load");
        return;
    }
    world.SetActiveScene(std::move(r.scene));
    for (auto _ : state) {
        NavMesh::MarkDirty(world.active());
        benchmark::DoNotOptimize(NavMesh::Build(world.active()));
    }
    state.counters["tiles"] = NavMesh::TileCount(world.active());
}
BENCHMARK(BM_NavMeshBuildGamePlay)->Unit(benchmark::kMillisecond);

void BM_AgentsChasing(benchmark::State& state) {
    setup();
    NavMesh::SetGeometrySource([](Scene&, NavGeometry& g) { yard(100.0f, g); });
    World world;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* g = world.active().CreateGameObject("agent");
        // Rows of ten, 2 m apart, from the corner at (-45, -45); agent 23 starts at (-39, -41).
        g->transform()->setPosition({-45.0f + static_cast<float>(i % 10) * 2.0f, 0, -45.0f + static_cast<float>(i / 10) * 2.0f});
        agents.push_back(g->AddComponent<NavMeshAgent>());
    }
    // The first tick runs untimed, which keeps one-off start-up work out of the per-frame figure.
    world.Tick(1.0f / 60.0f);
    int frame = 0;
    // The goal swings between x = -40 and 40 about every 628 frames; z = 40 runs midway between
    // the box rows at 35 and 45, so it never lands inside a box.
    for (auto _ : state) {
        // A target that moves each frame, as nevmeshtarget follows one.
        const glm::vec3 goal(40.0f * std::sin(frame * 0.01f), 0, 40.0f);
        for (NavMeshAgent* a : agents) a->SetDestination(goal);
        world.Tick(1.0f / 60.0f);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    NavMesh::Reset();
}
BENCHMARK(BM_AgentsChasing)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_ParticleStep(benchmark::State& state) {
    setup();
    World world;
    auto* p = world.active().CreateGameObject("dust")->AddComponent<ParticleSystem>();
    p->maxParticles = 5000;
    p->emissionRate = 1000.0f;
    p->startLifetime = 5.0f;
    // 300 ticks are 5 s: at 1,000 particles a second living 5 s, the system reaches about its cap
    // of 5,000 before timing, so the final particleCount can stand for every iteration.
    for (int i = 0; i < 300; ++i) world.Tick(1.0f / 60.0f);
    for (auto _ : state) p->simulate(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * p->particleCount());
}
BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMicrosecond);

void BM_AnimationStep(benchmark::State& state) {
    setup();
    World world;
    AnimationClip clip;
    clip.name = "spin";
    clip.wrap = WrapMode::Loop;
    AnimationCurve c;
    c.property = AnimProperty::Rotation;
    c.keys = {{0.0f, glm::vec4(0)}, {1.0f, glm::vec4(0, 360, 0, 0)}};
    // Two curves with the same keys, the second retargeted to Scale below, so each advance samples
    // two properties. Looping matters: the keys end at 1 s, which 60 steps use up.
    clip.curves = {c, c};
    clip.curves[1].property = AnimProperty::Scale;
    std::vector<Animation*> anims;
    for (int i = 0; i < 1000; ++i) {
        auto* a = world.active().CreateGameObject("drill")->AddComponent<Animation>();
        a->AddClip(clip);
        a->Play("spin");
        anims.push_back(a);
    }
    for (auto _ : state)
        for (Animation* a : anims) a->advance(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_AnimationStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
