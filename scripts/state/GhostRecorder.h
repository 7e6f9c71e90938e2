#pragma once
// GhostRecorder: samples the active machine's parts on the level clock while the level is
// played (from GO to its end), and keeps the run as the best one when the complete panel
// says it beat the stored best time.
#include "platform/reflect/TypeRegistry.h"
#include "scripts/state/GhostTrack.h"

namespace gb {

class Timer;

class GhostRecorder : public Component {
    GB_COMPONENT(GhostRecorder, Component)
public:
    Ref<Timer> timer;          // the level countdown, whose played seconds the samples carry
    float interval = 0.2f;     // seconds of play between samples

    void LateUpdate() override;
    // Writes the run so far as the record's best run; false (and a warning) when it cannot.
    bool KeepBest();
    const GhostTrack& track() const { return track_; }

    // The active machine's parts as they stand, in world space (hidden parts at scale 0).
    static std::vector<GhostTrack::Pose> PosesOf(const GameObject& machine);

private:
    void sample(float played);
    GhostTrack track_;
    float next_ = 0.0f;
};

} // namespace gb
