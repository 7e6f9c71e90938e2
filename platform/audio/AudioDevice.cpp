#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace gb {
namespace {

class NullBackend final : public AudioBackend {
public:
    // Ids count up from 1, since 0 would tell the caller that the voice could not start.
    unsigned start(const AudioClip&, bool, float, float, float, bool) override { return ++next_; }
    void update(unsigned, float, float, bool) override {}
    void stop(unsigned) override {}
    void setPaused(bool) override {}
    void setMasterGain(float) override {}

private:
    unsigned next_ = 0;
};

// One AL source per voice, one AL buffer per clip, made on first play.
class OpenAlBackend final : public AudioBackend {
public:
    static std::unique_ptr<OpenAlBackend> Open() {
        ALCdevice* device = alcOpenDevice(nullptr);
        if (!device) return nullptr;
        ALCcontext* context = alcCreateContext(device, nullptr);
        if (!context || !alcMakeContextCurrent(context)) {
            // Whatever was opened before the failing step is closed again, the context before its
            // device.
            if (context) alcDestroyContext(context);
            alcCloseDevice(device);
            return nullptr;
        }
        return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
    }

    ~OpenAlBackend() override {
        // Sources go first: AL refuses to delete a buffer that is still attached to one. The
        // context is then released before it is destroyed, and the device closes last.
        for (ALuint s : sources_) {
            alSourceStop(s);
            alDeleteSources(1, &s);
        }
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    unsigned start(const AudioClip& clip, bool loop, float pitch, float gain, float offset, bool pausable) override {
        const ALuint buffer = bufferOf(clip);
        if (!buffer) return 0;
        // Clears any older error, so the check below speaks for alGenSources alone.
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;   // out of sources: the voice stays silent
        alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // Relative to the listener and left at the default position, the source plays at the
        // listener's own place, without distance or direction.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(s, AL_GAIN, gain);
        // Needs the buffer attached first; on a source not yet playing, AL applies the offset when
        // play begins.
        alSourcef(s, AL_SEC_OFFSET, offset);
        // Must come before update(), which ignores unknown ids and consults unpausable_ to decide
        // whether to play during a pause.
        sources_.insert(s);
        if (!pausable) unpausable_.insert(s);
        // No real pitch, so update() sees a change and a voice that was still. Starting at pitch 1
        // then sets AL_PITCH, plays and stores 1; starting at 0 stays silent until the pitch
        // rises.
        pitches_[s] = -1.0f;
        update(s, pitch, gain, loop);
        if (paused_ && pausable) alSourcePause(s);
        return s;
    }

    void update(unsigned voice, float pitch, float gain, bool loop) override {
        if (!sources_.count(voice)) return;
        alSourcef(voice, AL_GAIN, gain);
        alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        float& last = pitches_[voice];
        if (pitch == last) return;
        // AL has no pitch 0: a still voice is paused instead.
        if (pitch <= 0.0f) {
            alSourcePause(voice);
        } else {
            alSourcef(voice, AL_PITCH, std::min(pitch, 3.0f));
            // Playing a source that already plays would restart it, so this happens only when
            // leaving stillness: from 0 to 1 plays, from 1 to 1.2 just changes the pitch. During a
            // pause the pitch is still stored, and setPaused(false) starts the voice.
            if ((!paused_ || unpausable_.count(voice)) && (last <= 0.0f)) alSourcePlay(voice);
        }
        last = pitch;
    }

    void stop(unsigned voice) override {
        // An id that is unknown or already stopped ends here, before AL is touched.
        if (!sources_.erase(voice)) return;
        pitches_.erase(voice);
        unpausable_.erase(voice);
        ALuint s = voice;
        alSourceStop(s);
        alDeleteSources(1, &s);
    }

    void setPaused(bool paused) override {
        if (paused == paused_) return;
        paused_ = paused;
        for (ALuint s : sources_) {
            if (unpausable_.count(s)) continue;
            // Voices held still by pitch 0 stay paused when the global pause ends.
            if (paused) alSourcePause(s);
            else if (pitches_[s] > 0.0f) alSourcePlay(s);
        }
    }

    void setMasterGain(float gain) override { alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f)); }

private:
    OpenAlBackend(ALCdevice* d, ALCcontext* c) : device_(d), context_(c) {}

    // AL copies the samples, so the clip's data is needed only for this call. Buffers are keyed by
    // the clip's address, which relies on clips staying alive.
    ALuint bufferOf(const AudioClip& clip) {
        if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
        alGetError();
        ALuint b = 0;
        alGenBuffers(1, &b);
        alBufferData(b, AL_FORMAT_MONO16, clip.samples().data(),
                     static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t)), clip.sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            Log::WarnOnce("audio: clip '" + clip.name() + "' could not be loaded into the device");
            b = 0;
        }
        // A failure is stored as 0 too, so the clip is not uploaded again on each play.
        buffers_[&clip] = b;
        return b;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<const AudioClip*, ALuint> buffers_;
    std::unordered_set<ALuint> sources_;
    std::unordered_set<ALuint> unpausable_;
    std::unordered_map<ALuint, float> pitches_;
    bool paused_ = false;
};

struct DeviceState {
    bool wanted = false;
    std::unique_ptr<AudioBackend> backend;
    AudioDevice::Backend kind = AudioDevice::Backend::Null;
    bool lastPause = false;
    // Outside the normal volume range, so the first syncListener sends the volume to a new
    // backend.
    float lastVolume = -1.0f;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

void open() {
    DeviceState& s = state();
    // Keeps the backend in place, an installed one included. A failed device is therefore not
    // tried again until Shutdown.
    if (s.backend) return;
    if (s.wanted) {
        if (auto al = OpenAlBackend::Open()) {
            s.backend = std::move(al);
            s.kind = AudioDevice::Backend::OpenAL;
            return;
        }
        Log::Info("audio: no sound device opened; sound stays silent");
    }
    s.backend = std::make_unique<NullBackend>();
    s.kind = AudioDevice::Backend::Null;
}

} // namespace

namespace AudioDevice {

// Read only when a backend opens; one already open stays as it is until Shutdown.
void UseDevice(bool wanted) { state().wanted = wanted; }

Backend Current() {
    open();
    return state().kind;
}

// References from backend() and voice ids end here. The wanted flag is kept, so the next use opens
// the same way.
void Shutdown() {
    DeviceState& s = state();
    s.backend.reset();
    s.kind = Backend::Null;
    s.lastPause = false;
    s.lastVolume = -1.0f;
}

// Shutdown also resets the remembered pause and volume, so the new backend is told them at the
// next sync. The kind stays Null for an installed backend.
void Install(std::unique_ptr<AudioBackend> backend) {
    Shutdown();
    state().backend = std::move(backend);
}

AudioBackend& backend() {
    open();
    return *state().backend;
}

void syncListener() {
    DeviceState& s = state();
    AudioBackend& b = backend();
    if (AudioListener::pause != s.lastPause) {
        s.lastPause = AudioListener::pause;
        b.setPaused(s.lastPause);
    }
    if (AudioListener::volume != s.lastVolume) {
        s.lastVolume = AudioListener::volume;
        b.setMasterGain(s.lastVolume);
    }
}

} // namespace AudioDevice
} // namespace gb
