#pragma once
// CarAudioController: the engine loop of the active vehicle. Its pitch climbs while the
// vehicle is driven and sinks while it is not, in fixed steps per frame.
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class CarController;

class CarAudioController : public Component {
    GB_COMPONENT(CarAudioController, Component)
public:
    // Pitch steps per frame and the bounds tested before each step.
    static constexpr float kPitchRise = 0.01f;
    static constexpr float kPitchFall = 0.02f;
    static constexpr float kPitchTop = 1.4f;
    static constexpr float kPitchBottom = 0.6f;

    const AudioClip* Reversesound = nullptr;       // declared, not played
    const AudioClip* breaksound = nullptr;         // declared, not played
    const AudioClip* accelerationsound = nullptr;  // declared, not played
    const AudioClip* caridle = nullptr;            // engine loop
    Ref<AudioSource> carIdle_audio;                // plays caridle
    Ref<AudioSource> race_break_audio;             // declared, not used

    void Start() override;
    void Update() override;
    // Binds the engine sound to the vehicle now tagged "Maincar"; called after a hand-over.
    void AudioControl();

private:
    Ref<CarController> carscript;
};

} // namespace gb
