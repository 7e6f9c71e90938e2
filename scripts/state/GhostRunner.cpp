/*
 * Plays a kept track back as moving copies of a machine. The first late pass loads the track; each
 * pass then turns the timer's played seconds into a segment, builds that segment's copies if it
 * has not tried yet, shows them alone and moves them to the interpolated poses. Segment i of the
 * track owns built_[i], and part i of a sample drives copy i, so both orders must stay aligned.
 */
#include "scripts/state/GhostRunner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/io/Prefs.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scripts/GameKeys.h"
#include "scripts/state/Timer.h"

namespace gb {

GB_DEFINE_COMPONENT(GhostRunner)

void GhostRunner::describe(TypeInfo<GhostRunner>& t) {
    t.field("timer", &GhostRunner::timer, "level countdown");
    t.field("alpha", &GhostRunner::alpha, "opacity of the ghost").range(0.05f, 0.95f);
}

namespace {

// Keeps the first object visited that has the name and at least one MeshRenderer; a namesake that
// draws nothing is passed over. Null when none fits.
GameObject* findMachine(Scene& scene, const std::string& name) {
    GameObject* found = nullptr;
    scene.ForEachObject([&](GameObject* g) {
        if (!found && g->name == name && g->GetComponentsInChildren<MeshRenderer>(true).size() > 0) found = g;
    });
    return found;
}

GameObject* copyPart(Scene& scene, const MeshRenderer& source, float alpha) {
    GameObject* part = scene.CreateGameObject("Ghost " + source.gameObject()->name);
    part->setLayer(Layers::kTransparentFX);
    auto* filter = part->AddComponent<MeshFilter>();
    if (const auto* from = source.gameObject()->GetComponent<MeshFilter>()) filter->sharedMesh = from->sharedMesh;
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->materials = source.materials;
    // The lower opacity wins: at alpha 0.35 a solid part drops from 1.0 to 0.35, while glass at
    // 0.2 stays at 0.2.
    for (Material& m : renderer->materials) m.color.a = std::min(m.color.a, alpha);
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    return part;
}

} // namespace

// The record is known once the countdown has started, so the file is read on the first late pass.
void GhostRunner::load() {
    // Set before the early returns, so the setting and the file are looked at once per component;
    // without a track LateUpdate does nothing more.
    loaded_ = true;
    const Timer* clock = timer.get();
    if (!clock || Prefs::GetInt(keys::pref::Ghosts, 1) == 0) return;
    track_ = GhostTrack::Load(GhostTrack::FileFor(clock->record()));
    if (track_) built_.resize(track_->segments.size());
}

void GhostRunner::build(int segment) {
    Built& b = built_[static_cast<size_t>(segment)];
    if (b.tried) return;
    // Marked before the check, so a mismatch warns once, not every frame.
    b.tried = true;
    const GhostTrack::Segment& seg = track_->segments[static_cast<size_t>(segment)];
    Scene& scene = *gameObject()->scene();
    GameObject* machine = findMachine(scene, seg.machine);
    const auto sources = machine ? machine->GetComponentsInChildren<MeshRenderer>(true) : std::vector<MeshRenderer*>{};
    // Poses carry no part names and are matched by index alone, so 23 poses cannot drive 22
    // renderers. A machine not found gives 0 sources, which also fails here, since read() refuses
    // a part count of 0.
    if (sources.size() != seg.samples.front().parts.size()) {
        Log::Warn("the best run's " + seg.machine + " no longer matches the machine; its ghost is not shown");
        return;
    }
    for (const MeshRenderer* source : sources) b.parts.emplace_back(copyPart(scene, *source, alpha));
}

void GhostRunner::showOnly(int segment) {
    if (segment == shown_) return;
    shown_ = segment;
    for (size_t i = 0; i < built_.size(); ++i)
        for (const Ref<GameObject>& p : built_[i].parts)
            if (p) p->SetActive(static_cast<int>(i) == segment);
}

void GhostRunner::LateUpdate() {
    if (!loaded_) load();
    if (!track_ || !timer) return;
    const float at = timer->playedSeconds();
    const int segment = track_->segmentAt(at);
    // Must come before showOnly(), which returns early for a segment already shown and would leave
    // copies built later unswitched.
    build(segment);
    showOnly(segment);
    const std::vector<GhostTrack::Pose> poses = track_->posesAt(segment, at);
    const std::vector<Ref<GameObject>>& parts = built_[static_cast<size_t>(segment)].parts;
    for (size_t i = 0; i < parts.size() && i < poses.size(); ++i) {
        GameObject* p = parts[i].get();
        if (!p) continue;
        Transform* t = p->transform();
        t->setPosition(poses[i].position);
        t->setRotation(poses[i].rotation);
        // Samples hold world scale, and copyPart() sets no parent that would multiply it. A hidden
        // part's scale of 0 shrinks its copy away.
        t->setLocalScale(poses[i].scale);
    }
}

std::vector<GameObject*> GhostRunner::parts() const {
    std::vector<GameObject*> out;
    // shown_ is -1 until a segment has been shown, and must not index built_.
    if (shown_ < 0) return out;
    for (const Ref<GameObject>& p : built_[static_cast<size_t>(shown_)].parts)
        if (p) out.push_back(p.get());
    return out;
}

} // namespace gb
