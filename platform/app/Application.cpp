#include "platform/app/Application.h"

#include "platform/app/Libraries.h"
#include "platform/app/OptionChecks.h"
#include "platform/app/Platform.h"
#include "platform/app/SceneManager.h"
#include "platform/app/Validator.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputScript.h"
#include "platform/io/Assets.h"
#include "platform/io/Prefs.h"
#include "platform/render/WindowedRunner.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>

namespace gb::Application {
namespace {

AppOptions g_options;

// Bounds that keep a headless run finite: about 4.6 hours at 60 frames a second, and a day.
constexpr int kMaxFrames = 1'000'000;
constexpr double kMaxSeconds = 86'400.0;

int check() {
    const Validator::Report r = Validator::CheckAssets();
    for (const auto& e : r.errors) std::cout << e.text() << "\n";
    std::cout << "check: " << r.scenes << " scenes, " << r.prefabs << " prefabs, " << r.errors.size()
              << (r.errors.size() == 1 ? " problem" : " problems") << "\n";
    return r.errors.empty() ? 0 : 1;
}

bool startScene(const AppOptions& o) {
    for (const auto& e : SceneManager::LoadBuildList()) Log::Error(e.text());
    std::string name = o.scene;
    if (name.empty()) {
        if (SceneManager::BuildList().empty()) {
            Log::Error("the build list names no scene; use --scene NAME");
            return false;
        }
        name = SceneManager::BuildList().front();
    }
    const auto errors = SceneManager::LoadSceneNow(name);
    if (!errors.empty()) {
        std::cerr << "groundbreak: scene '" << name << "' did not load (" << errors.size() << " problems)\n";
        return false;
    }
    return true;
}

int fail(const std::string& why) {
    std::cerr << "groundbreak: " << why << "\n";
    return 1;
}

// Output files are checked before the run, so a bad path costs nothing and replaces nothing.
std::string outputProblem(const AppOptions& o) {
    if (!o.screenshot.empty() && o.headless) return "--screenshot needs a window: it cannot be used with --headless";
    if (!o.screenshot.empty()) {
        if (auto why = Assets::OutputProblem(o.screenshot, Assets::OutputKind::Png); !why.empty()) return "--screenshot: " + why;
    }
    if (!o.recordInput.empty()) {
        if (auto why = Assets::OutputProblem(o.recordInput, Assets::OutputKind::Recording); !why.empty()) return "--record-input: " + why;
    }
    return {};
}

// A change that never reached the disk dies with the process: said at exit, and a headless run
// (a script, a test) fails on it.
int savePrefs(int code, bool headless) {
    if (Prefs::Save()) return code;
    std::string keys;
    for (const auto& k : Prefs::PendingKeys()) keys += (keys.empty() ? "" : ", ") + k;
    Log::Error("the preferences could not be written to " + Prefs::File().string() + "; not saved: " + keys);
    return headless && code == 0 ? 1 : code;
}

} // namespace

const AppOptions& Options() { return g_options; }

bool Step(World& world, float dt) {
    world.Tick(dt);
    Prefs::EndFrame();
    return !Platform::QuitRequested();
}

int RunHeadless(World& world, const AppOptions& o) {
    const auto wallStart = std::chrono::steady_clock::now();
    const int maxFrames = o.frames >= 0 ? o.frames : (o.seconds >= 0 ? -1 : 600);
    int frames = 0;
    while (true) {
        if (maxFrames >= 0 && frames >= maxFrames) break;
        if (o.seconds >= 0 && Time::unscaledTime >= o.seconds - 1e-9) break;
        ++frames;
        if (!Step(world, o.frameTime)) break;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("headless: %d frames, %.2f s simulated in %.2f s, scene '%s', %zu objects\n", frames,
                Time::unscaledTime, wall, world.active().name.c_str(), world.active().objectCount());
    return 0;
}

int RunWindowed(World& world, const AppOptions& o) {
    WindowedRunner::Options run;
    run.width = o.width;
    run.height = o.height;
    run.frames = o.frames;
    run.seconds = o.seconds;
    run.screenshot = o.screenshot;
    run.step = Step;
    return WindowedRunner::Run(world, run);
}

int Run(int argc, char** argv, const AppHooks& hooks) {
    CLI::App cli{"Groundbreak: drive construction vehicles and build a supermarket."};
    AppOptions& o = g_options;
    o = AppOptions{};   // a second run in one process starts from the defaults too
    cli.add_option("--scene", o.scene, "start in this scene (default: build index 0)")->check(OptionChecks::SceneName());
    cli.add_flag("--headless", o.headless, "run without a window, at a fixed frame time");
    cli.add_option("--frames", o.frames, "run this many frames, then exit")->check(OptionChecks::CountIn(0, kMaxFrames));
    cli.add_option("--seconds", o.seconds, "run this much simulated time, then exit")
        ->check(OptionChecks::NumberIn(0, kMaxSeconds));
    cli.add_option("--frame-time", o.frameTime, "headless frame time in seconds")->check(OptionChecks::NumberIn(0.001, 0.1));
    cli.add_option("--input-script", o.inputScript, "timed key and pointer events")->check(CLI::ExistingFile);
    cli.add_option("--record-input", o.recordInput, "write the run's input events as an input script");
    cli.add_option("--data-dir", o.dataDir, "where preferences and analytics are kept");
    cli.add_option("--assets", o.assets, "another assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", o.screenshot, "write a PNG after the last frame (windowed)");
    cli.add_flag("--check", o.check, "load every scene and prefab, report faults, exit");
    cli.add_option("--platform", o.platform, "the rules of which platform apply")
        ->check(CLI::IsMember({"desktop", "android"}));
    cli.add_option("--width", o.width, "window width")->check(OptionChecks::CountIn(320, 7680));
    cli.add_option("--height", o.height, "window height")->check(OptionChecks::CountIn(240, 4320));
    if (hooks.addOptions) hooks.addOptions(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    if (const std::string why = outputProblem(o); !why.empty()) return fail(why);
    if (!o.assets.empty()) Assets::SetRoot(o.assets);
    if (!o.dataDir.empty()) Assets::SetDataDir(o.dataDir);
    Platform::SetCurrent(o.platform == "android" ? Platform::Kind::Android : Platform::Kind::Desktop);
    RegisterPlatformLibraries();
    if (hooks.registerTypes) hooks.registerTypes();
    if (o.check) return check();
    if (hooks.configure) hooks.configure(o);

    std::optional<InputScript> script;
    if (!o.inputScript.empty()) {
        std::string error;
        script = InputScript::Load(o.inputScript, error);
        if (!script) return fail(error);
    }
    std::optional<Assets::AtomicFile> recording;
    if (!o.recordInput.empty()) {
        recording.emplace(o.recordInput);
        recording->Write("# recorded by groundbreak --record-input; replay with --input-script\n");
        if (std::string error; !recording->ok() && !recording->Finish(error))
            return fail("cannot write the input recording '" + o.recordInput + "': " + error);
        Input::SetRecorder([&recording](const InputEvent& e) {
            if (const std::string line = InputScript::Format(e, Time::unscaledTime); !line.empty()) recording->Write(line + '\n');
        });
    }
    Screen::SetSize(o.width, o.height);
    // Headless runs keep the silent backend, so they repeat on any machine.
    AudioDevice::UseDevice(!o.headless);

    World world;
    // Scripted events join the device events in the same queue, then the frame's input pass.
    world.onInput = [&script] {
        if (script) script->FeedUntil(Time::unscaledTime);
        RunInputPass();
    };
    if (!startScene(o)) return 1;
    const bool run = !hooks.started || hooks.started(world);
    int code = !run ? 0 : o.headless ? RunHeadless(world, o) : RunWindowed(world, o);
    Input::SetRecorder({});
    if (std::string error; recording && !recording->Commit(error)) {
        std::cerr << "groundbreak: the input recording '" << o.recordInput << "' was not written: " << error << "\n";
        code = 1;
    }
    return savePrefs(code, o.headless);
}

} // namespace gb::Application
