#pragma once
// AudioSource: plays a clip, once or looping, with pitch and volume, and any number of
// overlapping one-shots on top.
//
//   source->clip = AudioClip::Get("tool_loop");
//   source->Play();                                  // restarts the clip
//   source->PlayOneShot(AudioClip::Get("click"));    // overlaps what plays
//
// Time is unscaled frame time times pitch: a paused game (time scale 0) keeps its sound
// unless AudioListener::pause is set. Disabling the source stops it and its one-shots.
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/reflect/TypeRegistry.h"

#include <vector>

namespace gb {

class AudioSource : public Component {
    GB_COMPONENT(AudioSource, Component)
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = true;    // play `clip` when the source is enabled (scene start, shown)
    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // playback rate; 1 is normal, clamped to [0, 3]
    bool mute = false;
    AudioChannel channel = AudioChannel::Effects;   // the player's volume that scales this one
    bool ignoreListenerPause = false;                // keeps playing through AudioListener::pause

    void Play();                // from the start of `clip`; nothing without a clip
    void Stop();                // the clip and every one-shot
    void Pause();               // keeps the place for UnPause; Play starts over
    void UnPause();
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);

    bool isPlaying() const;     // `clip` is playing (one-shots don't count)
    float time() const;         // play position in `clip`, seconds
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Advances play positions by dt seconds of unscaled time; the audio system calls it.
    void advance(float dt);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double position = 0.0;    // seconds into the clip
        float gain = 1.0f;        // one-shot volume scale
        unsigned backendId = 0;
    };
    void startVoice(Voice& v, bool looping);
    void stopVoice(Voice& v);
    void syncBackend();
    float effectivePitch() const;
    float gain() const;

    Voice main_;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<Voice> oneShots_;
};

} // namespace gb
