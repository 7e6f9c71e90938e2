#pragma once
// LevelEnding: how the level being played ended, written by every ending (the level-success
// and level-failure sequences, the result panels of GameCompleteScript, the countdown's
// time-up) and read by whoever watches the run from outside the scene (the autopilot runner).
// The first ending of a scene run stands; a later one (a time-up under a shown complete
// panel) does not overwrite it. A failure may say why ("The dumper fell in the water"), for
// the fail panel; the first reason stands too.
#include <string>

namespace gb {

class LevelEnding {
public:
    enum class Result { None, Complete, Failed, TimeUp };

    static void Record(Result r) {
        if (result_ == Result::None) result_ = r;
    }
    static Result Get() { return result_; }
    static void Because(const std::string& why) {
        if (reason_.empty()) reason_ = why;
    }
    static const std::string& Reason() { return reason_; }
    static void ResetStatics() {
        result_ = Result::None;
        reason_.clear();
    }

private:
    static inline Result result_ = Result::None;
    static inline std::string reason_;
};

} // namespace gb
