#pragma once
// SoundManager: the gameplay sound service. One effects source for one-shots and the
// looping tool sounds, one background-music source; one operation per sound.
// A loop start replaces what the effects source plays; any loop stop silences it.
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class SoundManager : public Component {
    GB_COMPONENT(SoundManager, Component)
public:
    Ref<AudioSource> source;                    // effects
    Ref<AudioSource> source1;                   // background music, starts by itself
    const AudioClip* buttonClip = nullptr;
    const AudioClip* horn = nullptr;
    const AudioClip* gameoverclip = nullptr;
    const AudioClip* gamecompleteclip = nullptr;
    const AudioClip* collision = nullptr;       // tool working loop
    const AudioClip* carbreak = nullptr;
    const AudioClip* BlastSound = nullptr;
    const AudioClip* drillSound = nullptr;      // loop
    const AudioClip* cuttersound = nullptr;     // loop
    const AudioClip* firesound = nullptr;

    void playClickSound();
    void hornSound();
    void playGameOverClip();
    void playGameCompClip();
    void playCollision();
    void StopCollisionSound();
    void stopbackgroundmusic();
    void playCarBreak();
    void BlastSoundPlay();
    void FireSound();
    void drillSoundPlay();
    void drillSoundStop();
    void cutterSoundPlay();
    void cutterSoundStop();

private:
    void oneShot(const AudioClip* clip);
    void loopStart(const AudioClip* clip);
    void loopStop(const AudioClip* clip);
};

} // namespace gb
