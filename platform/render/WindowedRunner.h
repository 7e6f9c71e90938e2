#pragma once
// The windowed main loop: SDL events in, a frame of real (clamped) time, the frame drawn.
// The layer above supplies the frame's step and the run's limits.
#include <functional>
#include <string>

namespace gb {

class World;

namespace WindowedRunner {

struct Options {
    int width = 1280, height = 720;
    int frames = -1;                  // end after this many frames; -1 for no limit
    double seconds = -1.0;            // or once this much unscaled time has run
    std::string screenshot;           // a PNG written after the last frame
    std::function<bool(World&, float)> step;   // one frame of dt seconds; false ends the run
    // False: the window's keys, pointers, pads and focus reach nothing (a replay plays its own).
    bool deviceInput = true;
    std::function<void(bool paused)> paused;   // after the window's focus paused or resumed the world
};

// Opens the window and runs until it closes, the step ends the run or a limit is reached;
// 1 when no window or renderer starts.
int Run(World& world, const Options& options);

} // namespace WindowedRunner
} // namespace gb
