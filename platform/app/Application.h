#pragma once
// Application: the command line, start-up, and the main loop (windowed or headless).
//
//   groundbreak [--scene NAME] [--headless --frames N | --seconds S] [--frame-time T] [--frame-jitter J]
//               [--data-dir DIR] [--assets DIR] [--input-script FILE] [--record-input FILE] [--replay FILE]
//               [--screenshot FILE] [--check] [--platform desktop|android]
//
// Every run ends with the line `state: <hex>`, the digest of its last frame (StateDigest).
#include <functional>
#include <string>

namespace CLI { class App; }

namespace gb {

class StateDigest;
class World;

struct AppOptions {
    std::string scene;            // start scene; default: build index 0
    bool headless = false;
    int frames = -1;              // run this many frames then exit
    double seconds = -1.0;        // or this much simulated time
    float frameTime = 1.0f / 60.0f;   // headless frame time
    float frameJitter = 0.0f;         // headless frames vary within ±this, from the random seed
    std::string inputScript;
    std::string recordInput;      // write every input event and frame time as a recording
    std::string replay;           // play a recording with its frame times
    std::string dataDir;
    std::string assets;
    std::string screenshot;
    bool check = false;
    bool verbose = false;          // debug lines too
    std::string platform = "desktop";
    int width = 1280, height = 720;
};

struct AppHooks {
    std::function<void(CLI::App&)> addOptions;          // the game's own options
    std::function<void()> registerTypes;                 // the game's components
    std::function<void(AppOptions&)> configure;          // after parsing, before the first scene
    std::function<bool(World&)> started;                 // first scene loaded; false ends the run here
    std::function<int(int)> finished;                    // the run's exit code from the loop's
    std::function<void(StateDigest&)> digest;            // the game's progress in the end state
};

namespace Application {

int Run(int argc, char** argv, const AppHooks& hooks);
const AppOptions& Options();

// The loop body shared by both modes: a frame of dt seconds; false once the run should end.
bool Step(World& world, float dt);
// Runs `step` headless at the options' frame time (and jitter) until a limit or the step ends it.
int RunHeadless(World& world, const AppOptions& options, const std::function<bool(World&, float)>& step = Step);

// Opens the window (the renderer's WindowedRunner) and runs `step` until quit; `paused` hears
// the window's focus pause and resume the world.
int RunWindowed(World& world, const AppOptions& options, const std::function<bool(World&, float)>& step = Step,
                const std::function<void(bool)>& paused = {});

} // namespace Application
} // namespace gb
