// Engine core costs: the update pass, scene loading, the scheduler, object memory.
#include "platform/app/PlatformTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/Assets.h"
#include "platform/io/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

using namespace gb;

// The update only bumps a counter, so figures taken with this component show the engine's cost per
// call rather than script work.
class Tick : public Component {
    GB_COMPONENT(Tick, Component)
public:
    int count = 0;
    void Update() override { ++count; }
};
// sceneText writes the same "count" key into its JSON, so a rename has to change both.
void Tick::describe(TypeInfo<Tick>& t) { t.field("count", &Tick::count); }
GB_DEFINE_COMPONENT(Tick)

void setup() {
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count; the static initializer keeps the registration to the first call.
    static bool done = [] {
        RegisterPlatformTypes();
        TypeRegistry::Get().add<Tick>();
        Log::SetQuiet(true);
        return true;
    }();
    (void)done;
}

void BM_UpdatePass10k(benchmark::State& state) {
    setup();
    World world;
    for (int i = 0; i < 10000; ++i) world.active().CreateGameObject("o")->AddComponent<Tick>();
    // One full frame runs untimed, which keeps first-frame work out of the loop; the loop then
    // times the update pass alone.
    world.Tick(1.0f / 60.0f);
    for (auto _ : state) world.active().runUpdate();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_UpdatePass10k)->Unit(benchmark::kMicrosecond);

void BM_Frame10k(benchmark::State& state) {
    setup();
    World world;
    for (int i = 0; i < 10000; ++i) world.active().CreateGameObject("o")->AddComponent<Tick>();
    for (auto _ : state) world.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_Frame10k)->Unit(benchmark::kMicrosecond);

std::string sceneText(int objects) {
    std::string s = "{ \"name\": \"Big\", \"objects\": [\n";
    for (int i = 0; i < objects; ++i) {
        s += "{ \"id\": \"o" + std::to_string(i) + "\", \"name\": \"Obj" + std::to_string(i) +
             "\", \"transform\": { \"position\": [1, 2, 3], \"rotation\": [0, 90, 0] },"
             " \"components\": [ { \"type\": \"Tick\", \"count\": 3 } ] }";
        // JSON allows no trailing comma: with 2 objects, o0 is followed by a comma and o1 only by
        // a newline.
        s += i + 1 < objects ? ",\n" : "\n";
    }
    return s + "] }";
}

// The text is built once, outside the loop, so an iteration times parsing plus scene building. The
// scene is destroyed while the clock is paused; left to the end of the scope, its teardown would
// count as loading.
void BM_LoadScene2000(benchmark::State& state) {
    setup();
    World world;
    const std::string text = sceneText(2000);
    for (auto _ : state) {
        std::string err;
        auto doc = Assets::ParseJson(text, "big.json", err);
        auto r = SceneLoader::LoadJson(*doc, "big.json");
        benchmark::DoNotOptimize(r.scene.get());
        state.PauseTiming();
        r.scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

// 1e9 seconds is over 31 years, so the scheduler benchmark measures routines that are waiting, not
// resuming.
Routine waitLong() { co_await WaitSeconds(1e9f); }

void BM_SchedulerTick10k(benchmark::State& state) {
    setup();
    World world;
    auto* owner = world.active().CreateGameObject("owner")->AddComponent<Tick>();
    for (int i = 0; i < 10000; ++i) owner->StartCoroutine(waitLong());
    for (auto _ : state) world.scheduler().tick();
    state.counters["routines"] = static_cast<double>(world.scheduler().routineCount());
}
BENCHMARK(BM_SchedulerTick10k)->Unit(benchmark::kMicrosecond);

void BM_EmptyObjectMemory(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        World world;
        constexpr int n = 100000;
        // Read after the World exists, so its own construction is left out. What the scene's
        // containers allocate as they grow is included: 1,000,000 such bytes would add 10 to the
        // figure per object.
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < n; ++i) world.active().CreateGameObject("GameObject");
        const size_t after = mallinfo2().uordblks;
        state.counters["bytes_per_object"] = static_cast<double>(after - before) / n;
        state.counters["sizeof_GameObject"] = sizeof(GameObject);
    }
}
BENCHMARK(BM_EmptyObjectMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
