// Physics step cost: a yard of 500 dynamic boxes in piles and 20 four-wheel trucks that
// drive circles through them, each with a trigger on its body and one static trigger on its
// path. The same world is stepped through our layer (Transform sync, contact comparison,
// dispatch to components) and by the simulation alone; the last line gives their ratio.
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gb::bench {

constexpr float kStep = 0.02f;
constexpr int kSteps = 500;   // 10 s: the piles fall, the trucks plough through them

// Counts every contact call, so that dispatch reaches a component.
class Tally : public Component {
    GB_COMPONENT(Tally, Component)
public:
    long calls = 0;
    void OnTriggerEnter(Collider*) override { ++calls; }
    void OnTriggerStay(Collider*) override { ++calls; }
    void OnTriggerExit(Collider*) override { ++calls; }
    void OnCollisionEnter(const Collision&) override { ++calls; }
    void OnCollisionExit(const Collision&) override { ++calls; }
};
void Tally::describe(TypeInfo<Tally>&) {}
GB_DEFINE_COMPONENT(Tally)

namespace {

GameObject* box(Scene& s, const std::string& name, const glm::vec3& at, const glm::vec3& size, float mass,
                bool trigger = false, Transform* parent = nullptr) {
    GameObject* g = s.CreateGameObject(name, parent);
    g->transform()->setPosition(at);
    auto* c = g->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    if (mass > 0.0f) g->AddComponent<Rigidbody>()->mass = mass;
    g->AddComponent<Tally>();
    return g;
}

void truck(Scene& s, const glm::vec3& at) {
    GameObject* root = box(s, "Truck", at, {2.0f, 1.0f, 4.5f}, 3000.0f);
    root->GetComponent<BoxCollider>()->center = {0, 1.2f, 0};
    root->GetComponent<Rigidbody>()->setCenterOfMass({0, 0.6f, 0});
    box(s, "Bed", at + glm::vec3(0, 2.2f, -1), {1.8f, 0.5f, 2.0f}, 0.0f, true, root->transform());
    GameObject* wheels = s.CreateGameObject("wheels", root->transform());
    for (int i = 0; i < 4; ++i) {
        GameObject* w = s.CreateGameObject("wheel", wheels->transform());
        w->transform()->setLocalPosition({i % 2 ? 1.1f : -1.1f, 0.3f, i < 2 ? 1.6f : -1.6f});
        auto* wc = w->AddComponent<WheelCollider>();
        wc->spring = 80000.0f;
        wc->damper = 8000.0f;
        wc->motorTorque = 1200.0f;
        wc->steerAngle = i < 2 ? 15.0f : 0.0f;
    }
}

// Trucks on a 5 × 4 grid, each circling (radius about 12 m, to the right) through five
// piles of five boxes and one static trigger on its path.
void buildYard(Scene& s) {
    box(s, "Ground", {0, -0.5f, 0}, {400, 1, 400}, 0.0f);
    constexpr float kRadius = 12.0f;
    for (int t = 0; t < 20; ++t) {
        const glm::vec3 centre((t % 5) * 40.0f - 80.0f, 0.0f, (t / 5) * 40.0f - 60.0f);
        truck(s, centre + glm::vec3(-kRadius, 0.5f, 0));
        box(s, "Gate", centre + glm::vec3(kRadius, 1.5f, 0), {6, 3, 3}, 0.0f, true);
        for (int p = 0; p < 5; ++p) {
            const float a = 0.6f + 1.1f * static_cast<float>(p);
            const glm::vec3 foot = centre + glm::vec3(-std::cos(a), 0, std::sin(a)) * kRadius;
            for (int k = 0; k < 5; ++k) box(s, "Crate", foot + glm::vec3(0, 0.5f + 1.02f * k, 0), glm::vec3(1), 50.0f);
        }
    }
}

struct Yard {
    World world;
    PhysicsWorld* physics = nullptr;
    Yard() {
        Log::SetQuiet(true);
        buildYard(world.active());
        physics = &world.active().system<PhysicsWorld>();
        physics->Sync();
    }
};

void BM_StepThroughLayer(benchmark::State& state) {
    Yard yard;
    for (auto _ : state) yard.physics->fixedStep(kStep);
    state.counters["pairs"] = yard.physics->contactPairCount();
    long calls = 0;
    yard.world.active().ForEachObject([&](GameObject* g) {
        if (auto* t = g->GetComponent<Tally>()) calls += t->calls;
    });
    state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_StepThroughLayer)->Iterations(kSteps)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_StepSimulationAlone(benchmark::State& state) {
    Yard yard;
    for (auto _ : state) yard.physics->StepSimulationOnly(kStep);
}
BENCHMARK(BM_StepSimulationAlone)->Iterations(kSteps)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// Keeps the fastest repetition of each benchmark, for the ratio, by CPU time: both run on one
// thread, so time spent waiting for a core on a shared machine does not count.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.function_name;
            const double t = r.GetAdjustedCPUTime();
            auto it = best.find(name);
            if (it == best.end() || t < it->second) best[name] = t;
        }
    }
    std::map<std::string, double> best;   // µs per step
};

} // namespace
} // namespace gb::bench

int main(int argc, char** argv) {
    // The two runs interleaved at random by default: run one after the other, a load that
    // changes meanwhile on a shared machine shows as a difference between them.
    std::vector<char*> args(argv, argv + argc);
    const std::string_view flag = "--benchmark_enable_random_interleaving";
    if (std::none_of(args.begin(), args.end(), [&](const char* a) { return std::string_view(a).starts_with(flag); })) {
        static std::string interleave = std::string(flag) + "=true";
        args.insert(args.begin() + 1, interleave.data());
    }
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    gb::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double layer = reporter.best["BM_StepThroughLayer"];
    const double bullet = reporter.best["BM_StepSimulationAlone"];
    if (layer <= 0.0 || bullet <= 0.0) return 0;
    std::printf("layer: %.1f us per step, simulation alone: %.1f us per step\n", layer, bullet);
    std::printf("ratio layer/bullet: %.3f\n", layer / bullet);
    return 0;
}
