/*
 * Keeps the playing state of one clip and its one-shots in Voice records and mirrors it to the
 * audio backend. Play, PlayOneShot, Pause and Stop start and stop backend voices at once, while
 * advance moves the positions each step, drops finished voices and passes on new pitch and gain.
 * The positions kept here decide when a sound ends, not the backend. A voice whose backendId is 0
 * has nothing to stop or update there.
 */
#include "platform/audio/AudioSource.h"

#include "platform/anim/StepSystem.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace gb {
namespace {

using AudioSystem = StepSystem<AudioSource, &AudioSource::advance, StepClock::Unscaled>;

// A missing clip counts as finished, so its voice is dropped.
bool finished(double position, const AudioClip* clip) { return !clip || position >= clip->length(); }

} // namespace

GB_DEFINE_COMPONENT(AudioSource)

void AudioSource::describe(TypeInfo<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake, "play when enabled");
    t.field("volume", &AudioSource::volume).range(0, 1);
    t.field("pitch", &AudioSource::pitch, "playback rate").range(0, 3);
    t.field("mute", &AudioSource::mute);
    t.field("channel", &AudioSource::channel, "the player's volume that scales it");
    t.field("ignoreListenerPause", &AudioSource::ignoreListenerPause, "plays through the global pause");
    t.method("Play", &AudioSource::Play);
    t.method("Stop", &AudioSource::Stop);
    t.method("Pause", &AudioSource::Pause);
    t.method("UnPause", &AudioSource::UnPause);
}

float AudioSource::effectivePitch() const { return std::clamp(pitch, 0.0f, 3.0f); }

float AudioSource::gain() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * AudioListener::ChannelVolume(channel);
}

void AudioSource::startVoice(Voice& v, bool looping) {
    AudioDevice::syncListener();
    // The start position is not always 0: UnPause comes through here to resume mid-clip.
    v.backendId = AudioDevice::backend().start(*v.clip, looping, effectivePitch(), gain() * v.gain,
                                               static_cast<float>(v.position), !ignoreListenerPause);
}

// Clearing the id makes a second call harmless, as when Stop follows Pause.
void AudioSource::stopVoice(Voice& v) {
    if (v.backendId) AudioDevice::backend().stop(v.backendId);
    v.backendId = 0;
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::WarnOnce(name() + ": cannot play a disabled audio source");
        return;
    }
    // Stop the old voice before main_ is overwritten, or its id is lost and nothing can stop it.
    stopVoice(main_);
    // The clip is copied so that advance can notice a later change of the clip field.
    main_ = Voice{clip, 0.0, 1.0f, 0};
    playing_ = true;
    paused_ = false;
    startVoice(main_, loop);
    AudioSystem::Add(this);
}

void AudioSource::Stop() {
    stopVoice(main_);
    playing_ = paused_ = false;
    main_.position = 0.0;
    for (Voice& v : oneShots_) stopVoice(v);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    // The position and playing_ stay, so UnPause can start a new voice there; one-shots play on.
    stopVoice(main_);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    startVoice(main_, loop);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::WarnOnce(name() + ": PlayOneShot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::WarnOnce(name() + ": cannot play a disabled audio source");
        return;
    }
    Voice v{oneShot, 0.0, std::max(volumeScale, 0.0f), 0};
    startVoice(v, false);
    oneShots_.push_back(v);
    AudioSystem::Add(this);
}

bool AudioSource::isPlaying() const { return playing_ && !paused_; }

float AudioSource::time() const { return static_cast<float>(main_.position); }

void AudioSource::OnEnable() {
    AudioSystem::Add(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioSystem::Remove(this);
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::advance(float dt) {
    AudioDevice::syncListener();
    // Paused voices hold their place but still take a new volume.
    if (AudioListener::pause && !ignoreListenerPause) {
        syncBackend();
        return;
    }
    // Changing the clip of a playing source silences it until the next Play.
    if (playing_ && main_.clip != clip) Stop();
    const double step = static_cast<double>(dt) * effectivePitch();
    if (playing_ && !paused_) {
        main_.position += step;
        if (finished(main_.position, main_.clip)) {
            // A clip of zero length ends even when looping, since fmod by 0 gives NaN.
            if (loop && main_.clip->length() > 0.0f) {
                // Keeps the overshoot so the loop stays in time: at 2.03 s in a 2 s clip, play
                // goes on from 0.03 s.
                main_.position = std::fmod(main_.position, static_cast<double>(main_.clip->length()));
            } else {
                stopVoice(main_);
                playing_ = false;
                main_.position = 0.0;
            }
        }
    }
    // One-shots ignore paused_ but share the source's pitch; each is stopped in the backend before
    // the erase below drops its id.
    for (Voice& v : oneShots_) {
        v.position += step;
        if (finished(v.position, v.clip)) stopVoice(v);
    }
    std::erase_if(oneShots_, [](const Voice& v) { return finished(v.position, v.clip); });
    syncBackend();
}

void AudioSource::syncBackend() {
    AudioBackend& b = AudioDevice::backend();
    const float p = effectivePitch();
    if (main_.backendId) b.update(main_.backendId, p, gain(), loop);
    for (const Voice& v : oneShots_)
        if (v.backendId) b.update(v.backendId, p, gain() * v.gain, false);
}

} // namespace gb
