#pragma once
// Animation: named clips on an object, one playing at a time, in scaled time.
//
//   anim->Play("dialogeAnimation");   // a name it lacks: one warning, nothing else
//   anim->Play();                     // the default clip
//   anim->Stop();
//
// Playing the clip that already plays goes on where it is; otherwise it starts from 0. A
// clip that plays once holds its last pose and stops. Events fire as play time passes
// their time, also on each turn of a loop. Curves whose path names no child are skipped.
// Nothing plays while the application is in the background (a full-screen ad in front).
#include "platform/anim/AnimationClip.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace gb {

class Animation : public Component {
    GB_COMPONENT(Animation, Component)
public:
    std::vector<AnimationClip> clips;
    std::string clip;                 // default clip name; "" is the first clip
    bool playAutomatically = true;    // play the default clip when enabled

    void Play();
    bool Play(std::string_view name);   // false when there is no such clip
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    float time() const { return time_; }   // seconds into the playing clip
    const AnimationClip* GetClip(std::string_view name) const;
    void AddClip(AnimationClip c);

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // Advances the playing clip by dt seconds (scaled); the animation system calls it.
    void advance(float dt);

private:
    int indexOf(std::string_view name) const;
    const AnimationClip* current() const;   // null when stopped
    void sample(const AnimationClip& c, float t);
    // False when a called method stopped or restarted the animation.
    bool fireEvents(float from, float to, bool includeFrom);

    int playing_ = -1;
    float time_ = 0.0f;
    bool firstStep_ = false;
    unsigned generation_ = 0;   // counts Play and Stop, so events notice either
    bool backgrounded_ = false;
};

} // namespace gb
