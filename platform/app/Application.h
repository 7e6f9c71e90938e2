#pragma once
// Application: the command line, start-up, and the main loop (windowed or headless).
//
//   groundbreak [--scene NAME] [--headless --frames N | --seconds S] [--data-dir DIR]
//               [--assets DIR] [--input-script FILE] [--record-input FILE] [--screenshot FILE] [--check]
//               [--platform desktop|android]
#include <functional>
#include <string>

namespace CLI { class App; }

namespace gb {

class World;

struct AppOptions {
    std::string scene;            // start scene; default: build index 0
    bool headless = false;
    int frames = -1;              // run this many frames then exit
    double seconds = -1.0;        // or this much simulated time
    float frameTime = 1.0f / 60.0f;   // headless frame time
    std::string inputScript;
    std::string recordInput;      // write every input event as an input script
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
};

namespace Application {

int Run(int argc, char** argv, const AppHooks& hooks);
const AppOptions& Options();

// The loop body shared by both modes: a frame of dt seconds; false once the run should end.
bool Step(World& world, float dt);
int RunHeadless(World& world, const AppOptions& options);

// Opens the window (the renderer's WindowedRunner) and runs Step until quit.
int RunWindowed(World& world, const AppOptions& options);

} // namespace Application
} // namespace gb
