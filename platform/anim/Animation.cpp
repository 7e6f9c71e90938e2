/*
 * Plays one keyframed clip at a time on an object and its children. Play selects a clip and adds
 * the component to the step system; advance then moves the time, samples the curves into
 * transforms or colour fields, and fires the events passed. The playing clip is held as an index
 * into the public clip list, so it is looked up afresh through current(). Event methods can call
 * back into Play or Stop; a generation counter tells advance to drop the rest of its step when
 * they do.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/Messages.h"
#include "platform/anim/StepSystem.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gb {
namespace {

using AnimationSystem = StepSystem<Animation, &Animation::advance>;

// Bounds the turns of one step: a 0.001 s loop stepped by 1 s fires 100 turns of events, and fmod
// then drops the remaining turns without theirs.
constexpr int kMaxLoopTurnsPerStep = 100;

// The first component of the object with a colour field named "color" (UI images, texts).
const FieldInfo* colorField(GameObject* g, Component*& owner) {
    for (const auto& c : g->components()) {
        if (c->destroyed()) continue;
        const FieldInfo* f = findField(c->typeDesc(), "color");
        if (f && f->type.kind == FieldKind::Colour) {
            owner = c.get();
            return f;
        }
    }
    return nullptr;
}

void applyColor(GameObject* g, const glm::vec4& value, bool alphaOnly) {
    Component* owner = nullptr;
    const FieldInfo* f = colorField(g, owner);
    if (!f) {
        Log::WarnOnce(g->name + ": no component with a colour to animate");
        return;
    }
    // The field is changed through its JSON form, so no cast to the component's type is needed. An
    // alpha value comes in x, and the colour just written out is kept.
    SaveContext save;
    nlohmann::json rgba = f->write(owner, save);
    if (alphaOnly) rgba[3] = value.x;
    else rgba = {value.r, value.g, value.b, value.a};
    LoadContext load;
    f->read(owner, rgba, load);
}

} // namespace

GB_DEFINE_COMPONENT(Animation)

void Animation::describe(TypeInfo<Animation>& t) {
    t.field("clips", &Animation::clips);
    t.field("clip", &Animation::clip, "default clip name; empty for the first");
    t.field("playAutomatically", &Animation::playAutomatically, "play the default clip when enabled");
    t.method("Play", static_cast<void (Animation::*)()>(&Animation::Play));
    t.method("Stop", &Animation::Stop);
}

int Animation::indexOf(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &clips[static_cast<size_t>(i)];
}

void Animation::AddClip(AnimationClip c) {
    // The name is copied first, since the assignment or push_back may overwrite or move the clip
    // that owns it. Playback then follows the name, and a replaced playing clip goes on from the
    // same time_.
    const std::string playingName = current() ? current()->name : std::string();
    if (const int i = indexOf(c.name); i >= 0) clips[static_cast<size_t>(i)] = std::move(c);
    else clips.push_back(std::move(c));
    if (playing_ >= 0) playing_ = indexOf(playingName);
}

void Animation::Play() {
    if (clips.empty()) {
        Log::WarnOnce(name() + ": Animation has no clips to play");
        return;
    }
    Play(clip.empty() ? std::string_view(clips.front().name) : std::string_view(clip));
}

bool Animation::Play(std::string_view clipName) {
    const int i = indexOf(clipName);
    if (i < 0) {
        Log::WarnOnce(name() + ": no animation clip named '" + std::string(clipName) + "'");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::WarnOnce(name() + ": cannot play an animation on an inactive object");
        return false;
    }
    if (playing_ == i) return true;
    playing_ = i;
    time_ = 0.0f;
    firstStep_ = true;
    ++generation_;
    AnimationSystem::Add(this);
    return true;
}

// Leaves the object in its last pose and still in the step system, where advance returns at once
// while playing_ is negative.
void Animation::Stop() {
    playing_ = -1;
    time_ = 0.0f;
    ++generation_;
}

// `clips` is public: a script may have shortened it under the playing clip.
const AnimationClip* Animation::current() const {
    return playing_ >= 0 && static_cast<size_t>(playing_) < clips.size() ? &clips[static_cast<size_t>(playing_)] : nullptr;
}

bool Animation::IsPlaying(std::string_view clipName) const {
    const AnimationClip* c = current();
    return c && c->name == clipName;
}

void Animation::OnApplicationPause(bool paused) { backgrounded_ = paused; }

void Animation::OnEnable() {
    AnimationSystem::Add(this);
    if (playAutomatically && !clips.empty()) Play();
}

void Animation::OnDisable() {
    Stop();
    AnimationSystem::Remove(this);
}

void Animation::sample(const AnimationClip& c, float t) {
    for (const AnimationCurve& curve : c.curves) {
        Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
        if (!target) {
            Log::WarnOnce(name() + ": clip '" + c.name + "' animates '" + curve.path + "', which is not a child");
            continue;
        }
        const glm::vec4 v = curve.Evaluate(t);
        switch (curve.property) {
        case AnimProperty::Position: target->setLocalPosition(glm::vec3(v)); break;
        case AnimProperty::Rotation: target->setLocalEulerAngles(glm::vec3(v)); break;
        case AnimProperty::Scale: target->setLocalScale(glm::vec3(v)); break;
        case AnimProperty::Color: applyColor(target->gameObject(), v, false); break;
        case AnimProperty::Alpha: applyColor(target->gameObject(), v, true); break;
        }
    }
}

bool Animation::fireEvents(float from, float to, bool includeFrom) {
    // Names first: a called method may change the clips, stop or restart this animation.
    const AnimationClip* c = current();
    if (!c) return false;
    std::vector<AnimationEvent> due;
    // A step covers (from, to]: an event at 0.5 fires in the step from 0.4 to 0.5 and not again in
    // the next. includeFrom adds the start itself, so an event at time 0 fires on the first step
    // and on each new turn.
    for (const AnimationEvent& e : c->events)
        if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) due.push_back(e);
    const unsigned gen = generation_;
    for (const AnimationEvent& e : due) {
        GameObject* receiver = e.receiver.empty() ? gameObject() : GameObject::Find(e.receiver);
        if (!receiver) Log::WarnOnce("animation event " + e.method + ": no object \"" + e.receiver + "\"");
        else SendMessage(receiver, e.method, "animation event");
        if (gen != generation_ || destroyed()) return false;
    }
    return true;
}

void Animation::advance(float dt) {
    if (playing_ < 0 || backgrounded_) return;
    if (!current()) {
        Stop();
        return;
    }
    const AnimationClip& c = *current();
    const float length = c.duration();
    const bool first = std::exchange(firstStep_, false);
    const float from = time_;
    float to = time_ + std::max(dt, 0.0f);
    // A loop of zero length is played as once, because subtracting it would never end a turn. With
    // length 1, time 0.95 and dt 0.1, the pose is taken at 1, events in (0.95, 1] fire, and then
    // it stops.
    if (c.wrap == WrapMode::Once || length <= 0.0f) {
        const bool ends = to >= length;
        time_ = std::min(to, length);
        sample(c, time_);
        // Returns before Stop, which would otherwise end a clip that the event method has just
        // started.
        if (!fireEvents(from, time_, first)) return;
        if (ends) Stop();
        return;
    }
    // Looping: each turn's events, then the pose where this step ends.
    float start = from;
    bool includeStart = first;
    // With length 1, time 0.8 and dt 1.5, to is 2.3: events fire over (0.8, 1] and [0, 1], leaving
    // 0.3, where the pose is taken and the events of [0, 0.3] fire.
    for (int turn = 0; to >= length && turn < kMaxLoopTurnsPerStep; ++turn) {
        if (!fireEvents(start, length, includeStart)) return;
        to -= length;
        start = 0.0f;
        includeStart = true;
    }
    to = std::fmod(to, length);
    time_ = to;
    // An event method may have edited clips without calling Play or Stop, so c may dangle by now
    // and the clip is looked up again.
    if (!current()) return;
    sample(*current(), time_);
    fireEvents(start, to, includeStart);
}

} // namespace gb
