/*
 * Puts a pilot in front of the world's input hook and turns the level's ending into a printed line
 * and an exit code. Start installs the hook; each frame then checks for an ending first and lets
 * the pilot act only while there is none. Finish comes last, after the application has returned.
 * The hook holds a pointer to the runner, which must outlive the world's frames.
 */
#include "game/AutopilotRunner.h"

#include "platform/app/Platform.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "scripts/state/LevelEnding.h"

#include <cstdio>

namespace gb {

AutopilotRunner::AutopilotRunner(std::string subject, std::unique_ptr<Pilot> pilot, bool windowed)
    : subject_(std::move(subject)), pilot_(std::move(pilot)), windowed_(windowed) {}

bool AutopilotRunner::Start(World& world) {
    if (!pilot_) {
        std::printf("autopilot: %s has no autopilot yet\n", subject_.c_str());
        std::fflush(stdout);
        code_ = 2;
        return false;
    }
    started_ = true;
    startTime_ = Time::unscaledTime;
    // The earlier hook is moved into the lambda and still runs, after the pilot, so the pilot's
    // input is in place for the same frame.
    world.onInput = [this, feed = std::move(world.onInput)] {
        beforeFrame();
        if (feed) feed();
    };
    return true;
}

void AutopilotRunner::beforeFrame() {
    if (!ended_ && !noticeEnding()) {
        // The level sets itself up in its first frames, as the tests' Play lets it.
        if (framesBefore_ < kSetupFrames) ++framesBefore_;
        else pilot_->Drive();
        return;
    }
    if (!windowed_ || Time::unscaledTime - endTime_ >= kLinger) Platform::Quit();
}

bool AutopilotRunner::noticeEnding() {
    switch (LevelEnding::Get()) {
    case LevelEnding::Result::None: return false;
    case LevelEnding::Result::Complete: code_ = 0; report("complete"); return true;
    // code_ keeps its initial 1 here.
    case LevelEnding::Result::Failed: report("failed"); return true;
    case LevelEnding::Result::TimeUp: report("time up"); return true;
    }
    return false;
}

void AutopilotRunner::report(const char* how) {
    ended_ = true;
    endTime_ = Time::unscaledTime;
    std::printf("autopilot: %s %s in %.1f s\n", subject_.c_str(), how, endTime_ - startTime_);
    std::fflush(stdout);
}

int AutopilotRunner::Finish(int appCode) {
    if (!started_) return code_ == 2 ? 2 : appCode;
    if (appCode != 0) return appCode;
    // The last frame may have ended the level after the hook had already looked, so look once more
    // before calling it time up.
    if (!ended_ && !noticeEnding()) report("time up");
    return code_;
}

} // namespace gb
