// Driving costs: 20 active vehicles with their engine sound, per frame; and the vehicle
// kit's figures (top speed on flat ground, turning circle) as counters.
#include "platform/app/PlatformTypes.h"
#include "platform/app/Platform.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"
#include "scripts/GameTypes.h"
#include "scripts/driving/CarController.h"
#include "scripts/state/Gameconstant.h"

#include "BenchSetup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace gb;

constexpr float kFrame = 1.0f / 60.0f;

void setup() { bench::RegisterAllQuietly(); }

// A flat world with `count` vehicles of one prefab side by side, all tagged "Maincar".
struct Track {
    World world;
    std::vector<CarController*> cars;

    Track(const std::string& prefab, int count) {
        Time::Reset();
        Input::Reset();
        world.onInput = [] { RunInputPass(); };
        GameObject* ground = world.active().CreateGameObject("Ground");
        ground->transform()->setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {2000, 1, 2000};
        const nlohmann::json* doc = SceneLoader::Prefab(prefab);
        for (int i = 0; doc && i < count; ++i) {
            const glm::vec3 at(static_cast<float>(i) * 6.0f, 0, 0);
            InstantiateResult r = SceneLoader::Instantiate(*doc, world.active(), nullptr, prefab, [&](GameObject* g) {
                g->tag = "Maincar";
                g->transform()->setPosition(at);
            });
            if (r.root) cars.push_back(r.root->GetComponent<CarController>());
        }
    }
    void drive() {
        for (CarController* c : cars) {
            c->apply_brakes = false;
            c->apply_gas = true;
        }
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) world.Tick(kFrame);
    }
};

// The scripts' share: the Update pass of 20 driving vehicles (controller, engine sound, arrow).
void BM_Drive20_UpdatePass(benchmark::State& state) {
    setup();
    Track t("Truck", 20);
    t.run(0.5f);
    t.drive();
    t.run(1.0f);
    for (auto _ : state) t.world.active().runUpdate();
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_Drive20_UpdatePass)->Unit(benchmark::kMicrosecond);

// A whole frame with 20 driving vehicles: scripts, 20 raycast vehicles, audio, cameras off.
void BM_Drive20_Frame(benchmark::State& state) {
    setup();
    Track t("Truck", 20);
    t.run(0.5f);
    t.drive();
    t.run(1.0f);
    for (auto _ : state) t.world.Tick(kFrame);
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_Drive20_Frame)->Unit(benchmark::kMicrosecond);

// Top speed on flat ground: full throttle until the speed settles (60 s of game time).
void BM_TopSpeed(benchmark::State& state, const char* prefab) {
    setup();
    float top = 0.0f, at100m = 0.0f;
    for (auto _ : state) {
        Track t(prefab, 1);
        t.run(1.0f);
        t.drive();
        const glm::vec3 start = t.cars[0]->transform()->position();
        for (int i = 0; i < 3600; ++i) {
            t.world.Tick(kFrame);
            const float v = glm::length(t.cars[0]->gameObject()->GetComponent<Rigidbody>()->velocity());
            top = std::max(top, v);
            if (at100m == 0.0f && glm::distance(t.cars[0]->transform()->position(), start) >= 100.0f)
                at100m = static_cast<float>(i + 1) * kFrame;
        }
    }
    state.counters["top_kmh"] = top * 3.6f;
    state.counters["s_to_100m"] = at100m;
}
BENCHMARK_CAPTURE(BM_TopSpeed, Truck, "Truck")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_TopSpeed, RoadRoller, "machines/RoadRoller")->Unit(benchmark::kMillisecond)->Iterations(1);

// Turning circle: the diameter of the path of the body's origin at full lock under full
// throttle, measured over a lap once the turn has settled. Desktop: the axis × 30 degrees;
// "Button" mode on the touch platform: maxSteer (40 degrees).
void BM_TurningCircle(benchmark::State& state, const char* prefab, bool buttons) {
    setup();
    float diameter = 0.0f, speed = 0.0f;
    for (auto _ : state) {
        Platform::SetCurrent(buttons ? Platform::Kind::Android : Platform::Kind::Desktop);
        Gameconstant::controls = ControlMode::Button;
        Track t(prefab, 1);
        CarController* car = t.cars[0];
        car->carbutton(1.0f);
        Input::PushKey(Key::RightArrow, true);
        t.run(1.0f);
        t.drive();
        t.run(20.0f);
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int i = 0; i < 1800; ++i) {
            t.world.Tick(kFrame);
            const glm::vec3 p = car->transform()->position();
            lo = glm::min(lo, glm::vec2(p.x, p.z));
            hi = glm::max(hi, glm::vec2(p.x, p.z));
        }
        diameter = 0.5f * ((hi.x - lo.x) + (hi.y - lo.y));
        speed = glm::length(car->gameObject()->GetComponent<Rigidbody>()->velocity());
        Platform::SetCurrent(Platform::Kind::Desktop);
    }
    state.counters["circle_m"] = diameter;
    state.counters["speed_kmh"] = speed * 3.6f;
}
BENCHMARK_CAPTURE(BM_TurningCircle, Truck_axis30, "Truck", false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_TurningCircle, Truck_buttons40, "Truck", true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_TurningCircle, RoadRoller_axis30, "machines/RoadRoller", false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_TurningCircle, RoadRoller_buttons40, "machines/RoadRoller", true)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
