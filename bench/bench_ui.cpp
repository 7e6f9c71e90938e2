// UI costs: a HUD's raycast, its layout pass, a pointer press and release routed through the
// event system, and a rich text laid out.
#include "platform/app/PlatformTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

namespace {

using namespace gb;

// A HUD of `panels` panels, each holding 4 buttons with a label: 10 objects per panel.
struct Hud {
    World world;
    GameObject* canvas = nullptr;

    // Ends with one frame, so the timed loops start on a HUD that has already been through a Tick.
    explicit Hud(int panels) {
        // Each benchmark makes its own Hud, but type registration belongs to the process: the
        // static runs it for the first Hud alone, before any component is added.
        static const bool registered = [] {
            RegisterPlatformTypes();
            Log::SetQuiet(true);
            return true;
        }();
        (void)registered;
        Scene& s = world.active();
        canvas = s.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        s.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        for (int p = 0; p < panels; ++p) {
            GameObject* panel = s.CreateGameObject("panel", canvas->transform());
            // Ten columns 128 apart and six rows 120 apart: panel 37 goes to column 7, row 3, at
            // (896, 360). Sixty panels fill the grid; a panel 60 would lie exactly over panel 0.
            place(panel, {static_cast<float>(p % 10) * 128.0f, static_cast<float>(p / 10 % 6) * 120.0f}, {120, 110});
            panel->AddComponent<Image>();
            for (int b = 0; b < 4; ++b) {
                GameObject* button = s.CreateGameObject("button", panel->transform());
                // Two by two inside the panel: button 3 sits at (60, 55) and ends at (115, 105),
                // within 120 by 110.
                place(button, {static_cast<float>(b % 2) * 60.0f, static_cast<float>(b / 2) * 55.0f}, {55, 50});
                button->AddComponent<Image>();
                button->AddComponent<Button>();
                GameObject* label = s.CreateGameObject("label", button->transform());
                place(label, {0, 0}, {55, 50});
                label->AddComponent<Text>()->text = "Go";
            }
        }
        // The tap benchmark depends on this hook, since it only pushes touches and ticks the
        // world.
        world.onInput = RunInputPass;
        world.Tick(1.0f / 60.0f);
    }
    static void place(GameObject* g, glm::vec2 corner, glm::vec2 size) {
        auto* rt = g->AddComponent<RectTransform>();
        // With both anchors and the pivot at (0, 0), the position is an offset from the parent's
        // corner and sizeDelta is the whole size, whatever the parent measures.
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
        rt->anchoredPosition = corner;
        rt->sizeDelta = size;
    }
};

void BM_RaycastTop(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    // (30, 30) falls in the first button of panel 0, which covers (0, 0) to (55, 50) at either
    // panel count.
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastTop({30, 30}));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
}
BENCHMARK(BM_RaycastTop)->Arg(10)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_LayoutPass(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    for (auto _ : state) hud.world.active().runLateFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
}
BENCHMARK(BM_LayoutPass)->Arg(10)->Arg(60)->Unit(benchmark::kMicrosecond);

// Two frames: a press on a button, its release (raycast, handler search, click).
void BM_TapThroughEventSystem(benchmark::State& state) {
    Hud hud(60);
    for (auto _ : state) {
        // The touch is pushed before the Tick that handles it. Ending on the release leaves touch
        // 0 up for the next iteration.
        Input::PushTouch(0, TouchPhase::Began, {30, 30});
        hud.world.Tick(1.0f / 60.0f);
        Input::PushTouch(0, TouchPhase::Ended, {30, 30});
        hud.world.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_TapThroughEventSystem)->Unit(benchmark::kMicrosecond);

void BM_RichTextLayout(benchmark::State& state) {
    // Parsed once outside the loop, so the time covers TextLayout::Build alone.
    const RichText rt = RichText::Parse(
        "By playing you accept our <link=\"privacy\">Privacy Policy</link> and <b>Terms of Use</b>. "
        "Ads may be <color=#ffcc00>personalised</color> when you agree; you can change this later.",
        {});
    TextLayout::Options o;
    o.box = {400, 200};
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Build(rt, o));
}
BENCHMARK(BM_RichTextLayout)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
