#include "scripts/state/GhostRecorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "scripts/GameKeys.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/Timer.h"

namespace gb {

GB_DEFINE_COMPONENT(GhostRecorder)

void GhostRecorder::describe(TypeInfo<GhostRecorder>& t) {
    t.field("timer", &GhostRecorder::timer, "level countdown");
    t.field("interval", &GhostRecorder::interval, "seconds of play between samples").range(0.05f, 1.0f).unit("s");
}

std::vector<GhostTrack::Pose> GhostRecorder::PosesOf(const GameObject& machine) {
    std::vector<GhostTrack::Pose> poses;
    for (const MeshRenderer* r : machine.GetComponentsInChildren<MeshRenderer>(true)) {
        const Transform* t = r->transform();
        const bool drawn = r->enabled() && r->gameObject()->activeInHierarchy();
        poses.push_back({t->position(), t->rotation(), drawn ? t->lossyScale() : glm::vec3(0.0f)});
    }
    return poses;
}

void GhostRecorder::sample(float played) {
    const GameObject* machine = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    if (!machine) return;
    track_.add(machine->name, played, PosesOf(*machine));
}

// Sampled after the frame's physics and tools have moved, at the first frame at or past each
// interval, so the samples fall on the same clock the ghost is played by.
void GhostRecorder::LateUpdate() {
    const Timer* clock = timer.get();
    if (!clock || LevelEnding::Get() != LevelEnding::Result::None || !clock->counting()) return;
    const float played = clock->playedSeconds();
    if (played < next_) return;
    while (next_ <= played) next_ += interval;
    sample(played);
}

bool GhostRecorder::KeepBest() {
    const Timer* clock = timer.get();
    if (!clock || track_.empty()) return false;
    if (clock->playedSeconds() > track_.duration()) sample(clock->playedSeconds());
    std::string error;
    if (GhostTrack::Save(track_, GhostTrack::FileFor(clock->record()), error)) return true;
    Log::Warn("the best run could not be kept: " + error);
    return false;
}

} // namespace gb
