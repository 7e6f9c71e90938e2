/*
 * Turns the command line into one run: options are checked, types registered, the first scene
 * loaded, and the world advanced until a limit, a quit or the end of a recording; then the exit
 * code is settled. Run builds one frame function for both the headless and the windowed loop; each
 * call takes its time from FrameTimes, writes it to any recording and ends in Step. The options
 * are shared state, reset by Run and read through Options. A replay's seed must be set before the
 * first scene loads.
 */
#include "platform/app/Application.h"

#include "platform/app/PlatformTypes.h"
#include "platform/app/OptionChecks.h"
#include "platform/app/Platform.h"
#include "platform/app/SceneManager.h"
#include "platform/app/StateDigest.h"
#include "platform/app/Validator.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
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
#include <random>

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

// The last frame's state: the clocks, the active scene and the game's own progress.
std::string digest(World& world, const AppHooks& hooks) {
    StateDigest d;
    d.add(Time::frameCount);
    d.add(Time::time);
    d.add(Time::unscaledTime);
    d.addScene(world.active());
    if (hooks.digest) hooks.digest(d);
    return d.hex();
}

// Faults in the build list are logged without stopping the start, since the wanted scene may still
// load. An empty list matters only when --scene is not given.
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

// The frame times of a run: a recording's, in order; in a window, the measured ones; headless,
// the fixed frame time, each varied within ±jitter by a generator of its own (so the game's
// random draws stay as they are) seeded from the run's seed.
class FrameTimes {
public:
    // The seed is read once here, so a later Random::Seed leaves the jitter sequence unchanged.
    // The XOR keeps this generator's start apart from one made with the bare seed.
    FrameTimes(const AppOptions& o, const InputScript* replay)
        : headless_(o.headless), fixed_(o.frameTime), jitter_(o.frameJitter), replay_(replay),
          jitterSource_(Random::CurrentSeed() ^ 0x6a09e667f3bcc908ull) {}

    // The next frame's time from the loop's own; nullopt once a recording has run out.
    std::optional<float> next(float measured) {
        if (replay_) {
            // A recording of three frames answers three calls; the fourth gives nullopt, on which
            // the frame function in Run ends the loop.
            if (next_ >= replay_->frameTimes().size()) return std::nullopt;
            return replay_->frameTimes()[next_++];
        }
        if (!headless_) return measured;
        if (jitter_ <= 0.0f) return fixed_;
        // 53 random bits to [-1, 1): the same on every standard library.
        const double u = static_cast<double>(jitterSource_() >> 11) * 0x1p-53 * 2.0 - 1.0;
        // With fixed_ 0.016, jitter_ 0.01 and u -0.5 the result is 0.011. A jitter larger than the
        // frame time could give zero or a negative time, so the floor holds jittered frames at
        // 0.001 or more.
        return std::max(kShortestFrame, fixed_ + static_cast<float>(u) * jitter_);
    }

private:
    static constexpr float kShortestFrame = 0.001f;
    bool headless_;
    float fixed_, jitter_;
    // Not owned: it points into the script held by Run, which must outlive this object. Null means
    // no replay.
    const InputScript* replay_;
    std::mt19937_64 jitterSource_;
    size_t next_ = 0;
};

std::optional<InputScript> loadScript(const std::string& file, bool replay) {
    std::string error;
    auto script = InputScript::Load(file, error);
    // Without this test a replay with no times would end before its first frame, as next() would
    // return nullopt at once.
    if (script && replay && script->frameTimes().empty()) {
        error = file + ": holds no frame times; a script of times only plays with --input-script";
        script.reset();
    }
    if (!script) std::cerr << "groundbreak: " << error << "\n";
    return script;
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
    // A code that already tells of a failure is kept; only a headless 0 becomes 1.
    return headless && code == 0 ? 1 : code;
}

} // namespace

const AppOptions& Options() { return g_options; }

bool Step(World& world, float dt) {
    world.Tick(dt);
    Prefs::EndFrame();
    // Read after the tick, so a quit asked for during a frame still lets that frame finish.
    return !Platform::QuitRequested();
}

int RunHeadless(World& world, const AppOptions& o, const std::function<bool(World&, float)>& step) {
    const auto wallStart = std::chrono::steady_clock::now();
    // A replay runs to the recording's end unless told less.
    const int maxFrames = o.frames >= 0 ? o.frames : (o.seconds >= 0 || !o.replay.empty() ? -1 : 600);
    const int firstFrame = Time::frameCount;
    const auto frames = [firstFrame] { return Time::frameCount - firstFrame; };
    while (maxFrames < 0 || frames() < maxFrames) {
        // The 1e-9 allowance keeps a tiny rounding shortfall in the summed time from costing an
        // extra frame. This compares the whole clock, while the frame limit counts from this call.
        if (o.seconds >= 0 && Time::unscaledTime >= o.seconds - 1e-9) break;
        if (!step(world, o.frameTime)) break;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("headless: %d frames, %.2f s simulated in %.6f s, scene '%s', %zu objects\n", frames(),
                Time::unscaledTime, wall, world.active().name.c_str(), world.active().objectCount());
    return 0;
}

int RunWindowed(World& world, const AppOptions& o, const std::function<bool(World&, float)>& step,
                const std::function<void(bool)>& paused) {
    WindowedRunner::Options run;
    run.width = o.width;
    run.height = o.height;
    run.frames = o.frames;
    run.seconds = o.seconds;
    run.screenshot = o.screenshot;
    run.step = step;
    // Live devices are shut out during a replay, so that they do not mix with the recorded events.
    run.deviceInput = o.replay.empty();
    run.paused = paused;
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
    auto* frameTime = cli.add_option("--frame-time", o.frameTime, "headless frame time in seconds")
                          ->check(OptionChecks::NumberIn(0.001, 0.1));
    auto* jitter = cli.add_option("--frame-jitter", o.frameJitter, "vary each headless frame's time within ±J seconds (--seed)")
                       ->check(OptionChecks::NumberIn(0, 0.05));
    auto* script = cli.add_option("--input-script", o.inputScript, "timed key and pointer events")->check(CLI::ExistingFile);
    cli.add_option("--record-input", o.recordInput, "write the run's input events and frame times, for --replay");
    // A recording brings its own frame times and events, so options that set either are refused
    // beside it.
    cli.add_option("--replay", o.replay, "play a recording with its frame times and seed")
        ->check(CLI::ExistingFile)
        ->excludes(frameTime)
        ->excludes(jitter)
        ->excludes(script);
    cli.add_option("--data-dir", o.dataDir, "where preferences and analytics are kept");
    cli.add_option("--assets", o.assets, "another assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", o.screenshot, "write a PNG after the last frame (windowed)");
    cli.add_flag("--check", o.check, "load every scene and prefab, report faults, exit");
    cli.add_flag("--verbose", o.verbose, "also write the game's diagnostic lines");
    cli.add_option("--platform", o.platform, "the rules of which platform apply")
        ->check(CLI::IsMember({"desktop", "android"}));
    cli.add_option("--width", o.width, "window width")->check(OptionChecks::CountIn(320, 7680));
    cli.add_option("--height", o.height, "window height")->check(OptionChecks::CountIn(240, 4320));
    if (hooks.addOptions) hooks.addOptions(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help also arrives here as a ParseError; exit prints the text and returns 0 for it.
        return cli.exit(e);
    }

    Log::SetVerbose(o.verbose);
    if (const std::string why = outputProblem(o); !why.empty()) return fail(why);
    if (!o.assets.empty()) Assets::SetRoot(o.assets);
    if (!o.dataDir.empty()) Assets::SetDataDir(o.dataDir);
    Platform::SetCurrent(o.platform == "android" ? Platform::Kind::Android : Platform::Kind::Desktop);
    RegisterPlatformTypes();
    if (hooks.registerTypes) hooks.registerTypes();
    // Comes after both registrations, because the scenes and prefabs it loads can hold the game's
    // own components.
    if (o.check) return check();
    // The hook may still change options read below, but the platform, the folders and the output
    // path checks are already settled.
    if (hooks.configure) hooks.configure(o);

    std::optional<InputScript> input;
    const std::string& scriptFile = o.replay.empty() ? o.inputScript : o.replay;
    if (!scriptFile.empty()) {
        input = loadScript(scriptFile, !o.replay.empty());
        if (!input) return 1;
        // Seeded before FormatSeed below, so recording a replay writes the replayed seed again,
        // and before the scene loads, so random draws made while loading repeat too.
        if (!o.replay.empty() && input->seed()) Random::Seed(*input->seed());
    }
    FrameTimes times(o, o.replay.empty() ? nullptr : &*input);
    std::optional<Assets::AtomicFile> recording;
    if (!o.recordInput.empty()) {
        recording.emplace(o.recordInput);
        if (std::string error; !recording->ok() && !recording->Finish(error))
            return fail("cannot write the input recording '" + o.recordInput + "': " + error);
    }
    // The recording's one writer: a header, the seed, then each frame's time before its events.
    const auto record = [&recording](const std::string& line) {
        // Does nothing without --record-input, so callers need not test for a recording
        // themselves.
        if (recording && !line.empty()) recording->Write(line + '\n');
    };
    record("# recorded by groundbreak --record-input; replay with --replay (or --input-script, times only)");
    record(InputScript::FormatSeed(Random::CurrentSeed()));
    if (recording) Input::SetRecorder([&record](const InputEvent& e) { record(InputScript::Format(e, Time::unscaledTime)); });
    size_t frameIndex = 0;
    const auto frame = [&](World& w, float measured) {
        const std::optional<float> dt = times.next(measured);
        if (!dt) return false;
        // Pauses are matched before the index advances: beforeFrame 2 is sent after frames 0 and 1
        // have run and before the third. The script is present here, because a failed load has
        // already ended the run.
        if (!o.replay.empty())
            for (const InputScript::Pause& p : input->pauses())
                if (p.beforeFrame == frameIndex) w.BroadcastApplicationPause(p.paused);
        ++frameIndex;
        record(InputScript::FormatFrame(*dt));
        return Step(w, *dt);
    };
    const auto paused = [&record](bool p) { record(InputScript::FormatPause(p)); };
    Screen::SetSize(o.width, o.height);
    // Headless runs keep the silent backend, so they repeat on any machine.
    AudioDevice::UseDevice(!o.headless);

    // Declared after the script that onInput captures by reference, so the world is destroyed
    // first and its callback never outlives what it reads.
    World world;
    // Scripted events join the device events in the same queue, then the frame's input pass.
    world.onInput = [&input] {
        if (input) input->FeedUntil(Time::unscaledTime);
        RunInputPass();
    };
    if (!startScene(o)) return 1;
    // A missing hook counts as true. On false the loop is skipped with code 0, but the recording,
    // the finished hook, the preferences and the state line still follow.
    const bool run = !hooks.started || hooks.started(world);
    int code = !run ? 0 : o.headless ? RunHeadless(world, o, frame) : RunWindowed(world, o, frame, paused);
    // Detached before the commit, so that no event is written after it.
    Input::SetRecorder({});
    // A lost recording turns even a good run into code 1, which the finished hook then receives
    // and may replace.
    if (std::string error; recording && !recording->Commit(error)) {
        std::cerr << "groundbreak: the input recording '" << o.recordInput << "' was not written: " << error << "\n";
        code = 1;
    }
    // Runs before the save, so preferences the hook changes are still written.
    if (hooks.finished) code = hooks.finished(code);
    code = savePrefs(code, o.headless);
    // Taken last, so what the finished hook changed in the game's progress is included.
    std::printf("state: %s\n", digest(world, hooks).c_str());
    return code;
}

} // namespace gb::Application
