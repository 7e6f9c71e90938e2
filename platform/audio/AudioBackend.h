#pragma once
// AudioBackend: what makes the sources' state audible. Internal to platform/audio.
// Voice ids are the backend's own; a backend ignores ids it did not hand out.
#include <cstdint>
#include <memory>

namespace gb {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice `offset` seconds into the clip; 0 when it cannot. A voice that is not
    // `pausable` keeps playing through setPaused(true).
    virtual unsigned start(const AudioClip& clip, bool loop, float pitch, float gain, float offset, bool pausable) = 0;
    virtual void update(unsigned voice, float pitch, float gain, bool loop) = 0;
    virtual void stop(unsigned voice) = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void setMasterGain(float gain) = 0;
};

namespace AudioDevice {
AudioBackend& backend();
// Pushes the listener's pause and volume to the backend; once a frame.
void syncListener();
// Puts `backend` in place of the current one (tests record what reaches the device).
void Install(std::unique_ptr<AudioBackend> backend);
} // namespace AudioDevice

} // namespace gb
