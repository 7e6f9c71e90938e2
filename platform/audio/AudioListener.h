#pragma once
// AudioListener: the global switches over all sound.
namespace gb {

struct AudioListener {
    // While true no source advances or is heard; sources keep their place and resume.
    static inline bool pause = false;
    static inline float volume = 1.0f;   // master gain, 0..1

    static void Reset() { pause = false; volume = 1.0f; }
};

} // namespace gb
