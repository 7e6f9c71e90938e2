#pragma once
// GhostRecorder: samples the active machine's parts on the level clock while the level is
// played (from GO to its end), and records the run's input events with every frame's time
// from the scene's first frame, as --record-input does. When the complete panel says the run
// beat the stored best time it keeps both in the data folder: the samples for the ghost, the
// recording for "Watch best run" (`groundbreak --level N --replay FILE`).
#include "platform/reflect/TypeRegistry.h"
#include "scripts/state/GhostTrack.h"

namespace gb {

class Timer;

class GhostRecorder : public Component {
    GB_COMPONENT(GhostRecorder, Component)
public:
    Ref<Timer> timer;          // the level countdown, whose played seconds the samples carry
    float interval = 0.2f;     // seconds of play between samples

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // Writes the run so far as the record's best run; false (and a warning) when it cannot.
    bool KeepBest();
    const GhostTrack& track() const { return track_; }

    // The kept recording of a record's best run: "run.level2.txt".
    static std::filesystem::path RunFile(const std::string& record);

    // The active machine's parts as they stand, in world space (hidden parts at scale 0).
    static std::vector<GhostTrack::Pose> PosesOf(const GameObject& machine);

private:
    void sample(float played);
    GhostTrack track_;
    float next_ = 0.0f;
    double start_ = 0.0;             // the unscaled time the recording counts from
    std::string recording_;          // the run's frames and events so far
    std::vector<std::string> events_;   // applied since the last frame line
};

} // namespace gb
