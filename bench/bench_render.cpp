// Rendering cost: 2,000 primitive objects under the shadowed sun with a full HUD at
// 1280 x 720, drawn by whatever OpenGL the display offers (run it under xvfb-run, or with
// SDL_VIDEODRIVER=offscreen for EGL). Reports the median and 99th-percentile frame time
// over 600 frames, frames per second, the draw calls per frame and the ratio of the median
// to BM_ClearSwapBaseline's (a frame that only clears and swaps on the same context and
// size; it runs first), with the 3D view at full, three-quarter and half resolution per
// side. Every timed frame ends with glFinish, so that no driver defers its work out of the
// measurement. BM_LevelFrame/N then draws level N of the real game
// at its start in the same window: frame rate, draw calls and triangles per frame. Both count
// the C++ heap allocations of their timed frames (allocs, and allocs_per_frame).
// BM_GhostFrame draws level 2 in play with and without the ghost of its best run, frame by frame.
#include "platform/app/Application.h"
#include "platform/app/PlatformTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/ui/EventSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Presenter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Window.h"
#include "platform/samples/Spinner.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "scripts/state/GhostRunner.h"
#include "scripts/state/GhostTrack.h"

#include "CountedAllocations.h"
#include "SoakGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

using namespace gb;

constexpr int kObjects = 2000;
// Serves both as the iteration count of the two fixed-scene benchmarks and as the capacity
// reserved for their samples in BM_RenderFrame2000; the two uses should change together.
constexpr int kFrames = 600;

void buildWorld(Scene& s) {
    GameObject* cam = s.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->setPosition({0, 14, -40});
    cam->transform()->setEulerAngles({20, 0, 0});
    // The farthest prop is roughly 100 units from the camera, so a far plane at 400 cuts none of
    // them off.
    cam->AddComponent<Camera>()->farClipPlane = 400;
    GameObject* sun = s.CreateGameObject("Sun");
    sun->transform()->setEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->shadows = true;
    s.CreateGameObject("Environment")->AddComponent<RenderSettings>();
    GameObject* ground = s.CreateGameObject("Ground");
    ground->transform()->setLocalScale({30, 1, 30});
    ground->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive("plane");
    Material& grass = ground->AddComponent<MeshRenderer>()->material();
    grass.texture = "grass";
    grass.mainTextureScale = {60, 60};

    const char* shapes[] = {"box", "sphere", "cylinder", "capsule", "cone"};
    const char* textures[] = {"", "concrete", "brick", "wood", "hazard"};
    const Color colours[] = {{0.9f, 0.6f, 0.2f}, {0.7f, 0.7f, 0.75f}, {0.8f, 0.3f, 0.25f}, {0.3f, 0.5f, 0.8f}, {1, 1, 1}};
    // The side of the smallest square grid that holds every prop: the root of 2000 is about 44.7,
    // so 45 per side, which gives 2025 cells and leaves the last 25 empty.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kObjects))));
    for (int i = 0; i < kObjects; ++i) {
        GameObject* g = s.CreateGameObject("Prop" + std::to_string(i));
        const int x = i % side, z = i / side;
        // Subtracting side / 2 centres the grid on the origin. For i = 100, x = 10 and z = 2,
        // which puts the prop at (10 - 22) * 2.2 = -26.4 and (2 - 22) * 2.2 = -44.
        g->transform()->setPosition({(x - side / 2) * 2.2f, 0.6f, (z - side / 2) * 2.2f});
        g->transform()->setLocalScale(glm::vec3(0.8f));
        // Shape, colour and texture step at different rates, every 1, 5 and 3 props, so neighbours
        // differ and the renderer cannot treat the field as one batch. Prop 17 is a cylinder with
        // colour 3 and texture 0; the whole pattern repeats after 75 props.
        g->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(shapes[i % 5]);
        Material& m = g->AddComponent<MeshRenderer>()->material();
        m.color = colours[(i / 5) % 5];
        m.texture = textures[(i / 3) % 5];
        // Every fourth prop, 500 in all, carries a Spinner, so a frame has component updates to
        // run as well as drawing.
        if (i % 4 == 0) g->AddComponent<Spinner>()->speed = 45.0f;
    }
}

// Both anchors sit on one point, so pos is an offset from that point of the parent and size is the
// element's own size, not a margin. Anchor {1, 0} with {-90, 110} lies 90 left of and 110 above
// the bottom right corner.
GameObject* uiObject(Scene& s, Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    GameObject* g = s.CreateGameObject(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return g;
}

// The sprite's name also becomes the object's name, so names repeat across the HUD; use the
// returned pointer to reach one image, not a lookup by name.
Image* image(Scene& s, Transform* parent, const std::string& sprite, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
             Color c = Color::white()) {
    auto* img = uiObject(s, parent, sprite, anchor, pos, size)->AddComponent<Image>();
    img->sprite = sprite;
    img->color = c;
    return img;
}

void text(Scene& s, Transform* parent, const std::string& words, glm::vec2 anchor, glm::vec2 pos, int size) {
    // The box is always 300 x 60 and its words are centred in it, so a label given its button's
    // anchor and position lands in the middle of the button.
    auto* t = uiObject(s, parent, "Text", anchor, pos, {300, 60})->AddComponent<Text>();
    t->text = words;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
}

// What a level's HUD holds: wheel, pedals, buttons with labels, tool levers, timer,
// progress bars, a radial countdown, an objective line.
void buildHud(Scene& s) {
    GameObject* canvas = s.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    Transform* root = canvas->transform();
    image(s, root, "wheel", {0, 0}, {170, 170}, {220, 220}, {1, 1, 1, 0.8f});
    image(s, root, "rounded", {1, 0}, {-90, 110}, {90, 160}, {0.2f, 0.7f, 0.3f, 0.9f});
    image(s, root, "rounded", {1, 0}, {-200, 90}, {90, 120}, {0.8f, 0.2f, 0.2f, 0.9f});
    const char* labels[] = {"Horn", "Lights", "Camera", "Pause", "Gear", "Submit", "Reset", "Map"};
    for (int i = 0; i < 8; ++i) {
        // Two rows of four, counted leftwards and down from the top right corner: i = 5 is column
        // 1 of row 1, at (-180, -120).
        const glm::vec2 pos(-70.0f - (i % 4) * 110.0f, -50.0f - (i / 4) * 70.0f);
        image(s, root, "rounded", {1, 1}, pos, {100, 56}, {0.15f, 0.2f, 0.3f, 0.85f});
        text(s, root, labels[i], {1, 1}, pos, 22);
    }
    // Each lever is a dark track, a fill of the same size over it and a round knob. For i = 3 the
    // lever stands at x = -250, the fill is 0.56 and the knob sits 115 above the base position.
    // Track, fill and knob are created in that order so that the later ones lie on top.
    for (int i = 0; i < 6; ++i) {
        const glm::vec2 pos(-460.0f + i * 70.0f, 40.0f);
        image(s, root, "", {0.5f, 0}, pos + glm::vec2(0, 100), {16, 200}, {0, 0, 0, 0.5f});
        Image* fill = image(s, root, "", {0.5f, 0}, pos + glm::vec2(0, 100), {16, 200}, {1, 0.8f, 0.1f, 1});
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Vertical;
        fill->setFillAmount(0.2f + 0.12f * i);
        image(s, root, "circle", {0.5f, 0}, pos + glm::vec2(0, 40 + 25 * i), {44, 44});
    }
    text(s, root, "09:58", {0.5f, 1}, {0, -40}, 40);
    text(s, root, "<b>Level 4</b>: place the <color=yellow>pillars</color>", {0.5f, 1}, {0, -90}, 26);
    for (int i = 0; i < 3; ++i) {
        image(s, root, "", {0, 1}, {160, -40.0f - i * 34}, {260, 22}, {0, 0, 0, 0.6f});
        Image* bar = image(s, root, "", {0, 1}, {160, -40.0f - i * 34}, {260, 22}, {0.2f, 0.8f, 0.3f, 1});
        bar->type = ImageType::Filled;
        bar->setFillAmount(0.3f + 0.25f * i);
        text(s, root, "Sand 12/20", {0, 1}, {160, -40.0f - i * 34}, 18);
    }
    Image* radial = image(s, root, "circle", {0.5f, 0.5f}, {0, 0}, {120, 120}, {1, 1, 1, 0.7f});
    radial->type = ImageType::Filled;
    radial->fillMethod = FillMethod::Radial360;
    radial->setFillAmount(0.66f);
    image(s, root, "arrow", {0.5f, 0.5f}, {0, 120}, {60, 60}, {1, 0.5f, 0, 1});
}

// A null presenter means that set-up failed, and error then holds the reason; the benchmarks test
// for that before touching the rest. Members are destroyed in reverse order, so the presenter goes
// before the window it was built on.
struct Rig {
    std::unique_ptr<World> world;
    std::unique_ptr<Window> window;
    std::unique_ptr<Presenter> presenter;
    std::string error;
};

// Built on the first call and then shared, so the baseline and the scenes are measured on one
// window and context. A failed set-up is kept as well: later calls return the same error and do
// not try again.
Rig& rig() {
    static Rig r = [] {
        Rig r;
        bench::RegisterAllQuietly();
        WindowOptions options;
        // With vsync on, Swap would wait for the display's refresh, and that wait would hide the
        // cost of the frame.
        options.vsync = false;
        r.window = Window::Open(options, r.error);
        if (!r.window) return r;
        r.presenter = std::make_unique<Presenter>(*r.window);
        if (!r.presenter->Init(r.error)) {
            // Dropping the presenter marks the rig as unusable, although the window did open.
            r.presenter.reset();
            return r;
        }
        r.world = std::make_unique<World>();
        buildWorld(r.world->active());
        buildHud(r.world->active());
        // The UI is laid out for the size actually drawn, which can differ from the size requested
        // for the window.
        const glm::ivec2 size = r.window->drawableSize();
        Screen::SetSize(size.x, size.y);
        return r;
    }();
    return r;
}

using Clock = std::chrono::steady_clock;

// CPU time of every thread of the process, the software driver's included: the work a
// frame costs, whatever else the machine is running.
double processCpuMs() {
    // Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2500.
    // Since all threads add up, the difference over a frame can exceed its wall time.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double baselineMs = 0.0;   // BM_ClearSwapBaseline's median

// A frame's two halves: issuing its GL calls (on a software driver this is where the
// vertices are shaded and binned, one thread) and waiting for the swap and glFinish (the
// rasteriser threads shading pixels).
struct FrameSplit {
    double submitMs = 0.0, finishMs = 0.0;
    int frames = 0;

    template <class Draw, class Swap>
    void Frame(Draw&& draw, Swap&& swap) {
        const auto start = Clock::now();
        draw();
        const auto drawn = Clock::now();
        swap();
        glFinish();
        submitMs += std::chrono::duration<double, std::milli>(drawn - start).count();
        finishMs += std::chrono::duration<double, std::milli>(Clock::now() - drawn).count();
        ++frames;
    }
    void Report(benchmark::State& state) const {
        state.counters["submit_ms"] = submitMs / std::max(frames, 1);
        state.counters["finish_ms"] = finishMs / std::max(frames, 1);
    }
};

double percentile(std::vector<double>& ms, double q) {
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
}

void BM_ClearSwapBaseline(benchmark::State& state) {
    Rig& r = rig();
    if (!r.presenter) {
        state.SkipWithError(("no window: " + r.error).c_str());
        return;
    }
    const glm::ivec2 size = r.window->drawableSize();
    const auto frame = [&] {
        // Binds the window's own framebuffer, since a clear of any other target would leave the
        // swap with nothing new to show.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        r.window->Swap();
        glFinish();
    };
    for (int i = 0; i < 30; ++i) frame();
    std::vector<double> ms;
    // Read after the warm-up frames, so their work is not charged to the timed ones.
    const double cpuStart = processCpuMs();
    for (auto _ : state) {
        const auto start = Clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["cpu_ms"] = (processCpuMs() - cpuStart) / static_cast<double>(ms.size());
    // Kept for the later benchmarks, which divide their own medians by it.
    baselineMs = percentile(ms, 0.5);
    state.counters["median_ms"] = baselineMs;
    state.counters["fps_median"] = 1000.0 / baselineMs;
    state.SetLabel(r.window->description());
}
BENCHMARK(BM_ClearSwapBaseline)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// These figures describe one frame, the last one drawn, and are not averaged over the run.
void reportStats(benchmark::State& state, const RenderStats& stats) {
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["instances"] = stats.instances;
    state.counters["shadow_casters"] = stats.shadowCasters;
    state.counters["culled"] = stats.culled;
}

// The total as well: one allocation in 600 frames reads as 1, not 0. Called before any other
// counter is set, as the counters' map takes memory for each new name.
void reportAllocations(benchmark::State& state, long long allocations, size_t frames) {
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max<size_t>(frames, 1));
}

void BM_RenderFrame2000(benchmark::State& state) {
    Rig& r = rig();
    if (!r.presenter) {
        state.SkipWithError(("no window: " + r.error).c_str());
        return;
    }
    Window& window = *r.window;
    Presenter& presenter = *r.presenter;
    Display::requested.viewScale = static_cast<float>(state.range(0)) / 100.0f;
    FrameSplit split;
    r.world->onRender = [&] { split.Frame([&] { presenter.DrawFrame(); }, [&] { window.Swap(); }); };
    for (int i = 0; i < 30; ++i) Application::Step(*r.world, 1.0f / 60.0f);   // uploads, caches
    split = {};
    std::vector<double> ms;
    ms.reserve(kFrames);
    const double cpuStart = processCpuMs();
    const long long allocsStart = bench::Counted().count;
    for (auto _ : state) {
        const auto start = Clock::now();
        Application::Step(*r.world, 1.0f / 60.0f);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    reportAllocations(state, bench::Counted().count - allocsStart, ms.size());
    state.counters["cpu_ms"] = (processCpuMs() - cpuStart) / static_cast<double>(ms.size());
    r.world->onRender = nullptr;
    Display::requested.viewScale = 1.0f;
    const RenderStats& stats = presenter.lastStats();
    const double median = percentile(ms, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["fps_median"] = 1000.0 / median;
    if (baselineMs > 0.0) state.counters["x_baseline"] = median / baselineMs;
    split.Report(state);
    reportStats(state, stats);
    state.SetLabel(window.description());
}
// The argument: the 3D view's resolution per side, in per cent of the window's.
BENCHMARK(BM_RenderFrame2000)->Arg(100)->Arg(75)->Arg(50)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// The level's opening view, its machine standing at its spawn point.
void BM_LevelFrame(benchmark::State& state) {
    Rig& r = rig();
    if (!r.presenter) {
        state.SkipWithError(("no window: " + r.error).c_str());
        return;
    }
    r.world.reset();   // one world at a time: the 2,000-object scene is done with
    bench::SoakGame game;
    if (!game.Play(static_cast<int>(state.range(0)))) return state.SkipWithError("GamePlay did not load");
    FrameSplit split;
    game.world->onRender = [&] { split.Frame([&] { r.presenter->DrawFrame(); }, [&] { r.window->Swap(); }); };
    for (int i = 0; i < 30; ++i) game.Frame();
    split = {};
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    const double cpuStart = processCpuMs();
    const long long allocsStart = bench::Counted().count;
    for (auto _ : state) {
        const auto start = Clock::now();
        game.Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    reportAllocations(state, bench::Counted().count - allocsStart, ms.size());
    state.counters["cpu_ms"] = (processCpuMs() - cpuStart) / static_cast<double>(ms.size());
    game.world->onRender = nullptr;
    const double median = percentile(ms, 0.5);
    state.counters["median_ms"] = median;
    state.counters["fps_median"] = 1000.0 / median;
    if (baselineMs > 0.0) state.counters["x_baseline"] = median / baselineMs;
    split.Report(state);
    reportStats(state, r.presenter->lastStats());
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, 10)->Iterations(120)->Unit(benchmark::kMillisecond);

// Level 2's frame in play, the player's roller waiting after GO while the ghost of the best
// run (the keyboard script's win, played first without drawing) drives the course. Frames
// with the ghost (its runner working, its parts drawn) alternate with frames without it, so
// both see the same load: ghost_share is the ratio of their medians, less one.
void BM_GhostFrame(benchmark::State& state) {
    Rig& r = rig();
    if (!r.presenter) {
        state.SkipWithError(("no window: " + r.error).c_str());
        return;
    }
    r.world.reset();
    bench::SoakGame game;
    std::string error;
    auto script = InputScript::Load(std::string(GB_SOURCE_DIR) + "/tests/input/level2-keyboard.txt", error);
    if (!script) return state.SkipWithError(error.c_str());
    game.world->onInput = [&] {
        script->FeedUntil(Time::unscaledTime);
        RunInputPass();
    };
    if (!game.Play(2)) return state.SkipWithError("GamePlay did not load");
    for (int i = 0; i < 60 * 60 && !std::filesystem::exists(GhostTrack::FileFor("level2")); ++i) game.Frame();
    if (!std::filesystem::exists(GhostTrack::FileFor("level2"))) return state.SkipWithError("the script did not win");
    game.world->onInput = [] { RunInputPass(); };
    if (!game.Play(2)) return state.SkipWithError("GamePlay did not load again");
    Input::PushKey(Key::Return, true);   // the objective closes; GO comes after the intro
    game.Frame();
    Input::PushKey(Key::Return, false);
    game.world->onRender = [&] { r.presenter->DrawFrame(); r.window->Swap(); };
    for (int i = 0; i < 240; ++i) game.Frame();
    GameObject* holder = GameObject::Find("BestRun");
    auto* ghost = holder ? holder->GetComponent<GhostRunner>() : nullptr;
    if (!ghost || ghost->parts().empty()) return state.SkipWithError("no ghost");
    const std::vector<GameObject*> parts = ghost->parts();
    std::vector<double> with, without;
    bool shown = true;
    for (auto _ : state) {
        ghost->setEnabled(shown);
        for (GameObject* p : parts) p->SetActive(shown);
        const auto start = Clock::now();
        game.Frame();
        (shown ? with : without).push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        shown = !shown;
    }
    game.world->onRender = nullptr;
    const double withMs = percentile(with, 0.5), withoutMs = percentile(without, 0.5);
    state.counters["median_with_ms"] = withMs;
    state.counters["median_without_ms"] = withoutMs;
    state.counters["ghost_share"] = withMs / withoutMs - 1.0;
    state.counters["ghost_parts"] = static_cast<double>(parts.size());
}
BENCHMARK(BM_GhostFrame)->Iterations(2400)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
