#pragma once
// AutopilotRunner: --autopilot. Drives the run with a pilot before every frame, watches
// LevelEnding for the level's end, prints one line and gives the process's exit code:
//
//   autopilot: level 2 complete in 212.4 s       exit 0
//   autopilot: level 2 failed in 40.1 s          exit 1
//   autopilot: level 2 time up in 700.0 s        exit 1 (the countdown's, or the run's limit)
//   autopilot: level 3 has no autopilot yet      exit 2
//
// Headless, the run stops at the ending; in a window it lingers a few seconds on the result
// panel so a watcher sees it.
#include "scripts/autopilot/Pilot.h"

#include <memory>
#include <string>

namespace gb {

class World;

class AutopilotRunner {
public:
    static constexpr double kTimeLimit = 700.0;   // simulated seconds before a run is called time up
    static constexpr double kLinger = 3.0;        // windowed seconds on the result panel
    // Frames the level has to set itself up (scene start, then the vehicles' own start)
    // before the pilot's first decision, as the end-to-end tests' Play gives it.
    static constexpr int kSetupFrames = 2;

    // `subject` names what is played in the line: "level 2", "combat".
    AutopilotRunner(std::string subject, std::unique_ptr<Pilot> pilot, bool windowed);

    // Hooks the pilot into the world's frames; false (after saying so) when there is no pilot.
    bool Start(World& world);
    // The process's exit code once the run is over; `appCode` is the application's own.
    int Finish(int appCode);

private:
    void beforeFrame();
    bool noticeEnding();   // reports the level's ending once it has one
    void report(const char* how);

    std::string subject_;
    std::unique_ptr<Pilot> pilot_;
    bool windowed_;
    int framesBefore_ = 0;
    bool started_ = false;
    bool ended_ = false;
    int code_ = 1;
    double startTime_ = 0.0;
    double endTime_ = 0.0;
};

} // namespace gb
