#pragma once
// AudioListener: the global switches over all sound.
#include "platform/audio/AudioChannel.h"

#include <algorithm>

namespace gb {

struct AudioListener {
    // While true no source advances or is heard (but those that ignore the pause); sources
    // keep their place and resume.
    static inline bool pause = false;
    static inline float volume = 1.0f;          // master gain, 0..1
    static inline float effectsVolume = 1.0f;   // gain of the effects channel, 0..1, on top of each source's
    static inline float musicVolume = 1.0f;     // gain of the music channel, 0..1

    static float ChannelVolume(AudioChannel c) {
        return std::clamp(c == AudioChannel::Music ? musicVolume : effectsVolume, 0.0f, 1.0f);
    }
    static void Reset() { pause = false; volume = effectsVolume = musicVolume = 1.0f; }
};

} // namespace gb
