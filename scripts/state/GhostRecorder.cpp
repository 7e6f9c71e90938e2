#include "scripts/state/GhostRecorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/io/Assets.h"
#include "platform/render/MeshRenderer.h"
#include "scripts/GameKeys.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/Timer.h"

namespace gb {

GB_DEFINE_COMPONENT(GhostRecorder)

namespace {
// The watcher sees the complete panel for a while before the replay ends.
constexpr int kFramesAfterEnd = 180;
constexpr float kFrameAfterEnd = 1.0f / 60.0f;
} // namespace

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

std::filesystem::path GhostRecorder::RunFile(const std::string& record) { return Assets::DataDir() / ("run." + record + ".txt"); }

// The scene's first frame began one frame time ago: a replay of `--level N` starts its clock there.
void GhostRecorder::Awake() {
    start_ = Time::unscaledTime - Time::unscaledDeltaTime;
    recording_ = "# the best run, kept by groundbreak; watch it with --replay\n" +
                 InputScript::FormatSeed(Random::CurrentSeed()) + "\n";
    Input::SetRunRecorder([this](const InputEvent& e) { events_.push_back(InputScript::Format(e, Time::unscaledTime - start_)); });
}

void GhostRecorder::OnDestroy() { Input::SetRunRecorder({}); }

// The first pass of each frame: its time, then the events its input pass applied.
void GhostRecorder::Update() {
    recording_ += InputScript::FormatFrame(Time::unscaledDeltaTime) + "\n";
    for (const std::string& e : events_) recording_ += e + "\n";
    events_.clear();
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
    std::string run = recording_;
    for (int i = 0; i < kFramesAfterEnd; ++i) run += InputScript::FormatFrame(kFrameAfterEnd) + "\n";
    std::string error;
    if (GhostTrack::Save(track_, GhostTrack::FileFor(clock->record()), error) &&
        Assets::WriteAtomic(RunFile(clock->record()), run, error))
        return true;
    Log::Warn("the best run could not be kept: " + error);
    return false;
}

} // namespace gb
