#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace gb {
namespace {

// Advances the enabled sources of a scene once a frame, in unscaled time.
class AudioSystem final : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene) : scene_(scene) {}

    void add(AudioSource* s) {
        if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
    }
    void remove(const Component* c) { std::erase(sources_, c); }

    void animate(float) override {
        AudioDevice::syncListener();
        const float dt = AudioListener::pause ? 0.0f : Time::unscaledDeltaTime;
        // A source may stop or destroy others from nowhere here, but may have moved scenes.
        for (size_t i = 0; i < sources_.size();) {
            AudioSource* s = sources_[i];
            Scene* home = s->gameObject()->scene();
            if (home != &scene_) {
                sources_.erase(sources_.begin() + static_cast<long>(i));
                home->system<AudioSystem>().add(s);
                continue;
            }
            s->advance(dt);
            ++i;
        }
    }

    void componentDestroyed(Component* c) override { remove(c); }

private:
    Scene& scene_;
    std::vector<AudioSource*> sources_;
};

bool finished(double position, const AudioClip* clip) { return !clip || position >= clip->length(); }

} // namespace

GB_DEFINE_COMPONENT(AudioSource)

void AudioSource::describe(TypeInfo<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake, "play when enabled");
    t.field("volume", &AudioSource::volume, "0..1");
    t.field("pitch", &AudioSource::pitch, "playback rate, 0..3");
    t.field("mute", &AudioSource::mute);
    t.method("Play", &AudioSource::Play);
    t.method("Stop", &AudioSource::Stop);
    t.method("Pause", &AudioSource::Pause);
    t.method("UnPause", &AudioSource::UnPause);
}

float AudioSource::effectivePitch() const { return std::clamp(pitch, 0.0f, 3.0f); }

float AudioSource::gain() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::startVoice(Voice& v, bool looping) {
    v.backendId = AudioDevice::backend().start(*v.clip, looping, effectivePitch(), gain() * v.gain,
                                               static_cast<float>(v.position));
}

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
    stopVoice(main_);
    main_ = Voice{clip, 0.0, 1.0f, 0};
    playing_ = true;
    paused_ = false;
    startVoice(main_, loop);
    gameObject()->scene()->system<AudioSystem>().add(this);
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
    gameObject()->scene()->system<AudioSystem>().add(this);
}

bool AudioSource::isPlaying() const { return playing_ && !paused_; }

float AudioSource::time() const { return static_cast<float>(main_.position); }

void AudioSource::OnEnable() {
    gameObject()->scene()->system<AudioSystem>().add(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* sys = gameObject()->scene()->findSystem<AudioSystem>()) sys->remove(this);
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::advance(float dt) {
    // Changing the clip of a playing source silences it until the next Play.
    if (playing_ && main_.clip != clip) Stop();
    const double step = static_cast<double>(dt) * effectivePitch();
    if (playing_ && !paused_) {
        main_.position += step;
        if (finished(main_.position, main_.clip)) {
            if (loop && main_.clip->length() > 0.0f) {
                main_.position = std::fmod(main_.position, static_cast<double>(main_.clip->length()));
            } else {
                stopVoice(main_);
                playing_ = false;
                main_.position = 0.0;
            }
        }
    }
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
