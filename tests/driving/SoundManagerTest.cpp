/*
 * Tests the sound service on one object with two audio sources, a looping one for effects and one
 * that already plays music. The loops share the effects source's clip, so starting or stopping one
 * overrides whichever was there, while one-shots are counted apart and leave the loop running.
 * Methods are called directly and no frame is stepped.
 */
#include "TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "scripts/driving/SoundManager.h"

namespace gb::test {
namespace {

class SoundService : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameObject* g = Create("SoundManager");
        effects = g->AddComponent<AudioSource>();
        effects->loop = true;
        music = g->AddComponent<AudioSource>();
        music->clip = AudioClip::Get("gameplay_music");
        // Playing from the outset, so a test can tell whether an effects call disturbed the music.
        music->Play();
        sound = g->AddComponent<SoundManager>();
        sound->source = effects;
        sound->source1 = music;
        sound->buttonClip = AudioClip::Get("click");
        sound->collision = AudioClip::Get("tool_loop");
        sound->drillSound = AudioClip::Get("drill_loop");
        sound->cuttersound = AudioClip::Get("cutter_loop");
    }
    AudioSource *effects, *music;
    SoundManager* sound;
};

TEST_F(SoundService, ALoopStartReplacesTheLoopAndAnyLoopStopSilencesIt) {
    sound->playCollision();
    EXPECT_TRUE(effects->isPlaying());
    sound->drillSoundPlay();
    EXPECT_EQ(effects->clip, sound->drillSound);
    EXPECT_TRUE(effects->isPlaying());
    sound->StopCollisionSound();   // not the drill's stop, and still silences the drill
    EXPECT_FALSE(effects->isPlaying());
    // A stop also puts its own clip on the source, so the drill's clip is gone even though the
    // drill was what played.
    EXPECT_EQ(effects->clip, sound->collision);
    sound->cutterSoundPlay();
    sound->drillSoundStop();
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundService, OneShotsOverlapTheLoop) {
    sound->playCollision();
    sound->playClickSound();
    sound->playClickSound();
    EXPECT_TRUE(effects->isPlaying());
    EXPECT_EQ(effects->clip, sound->collision);
    EXPECT_EQ(effects->oneShotCount(), 2);
}

TEST_F(SoundService, BackgroundMusicStopsOnlyOnRequest) {
    sound->playGameCompClip();   // no clip set: nothing
    EXPECT_EQ(effects->oneShotCount(), 0);
    EXPECT_TRUE(music->isPlaying());
    sound->stopbackgroundmusic();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundService, WithoutSourcesEveryOperationIsSkipped) {
    sound->source = nullptr;
    sound->source1 = nullptr;
    // Goes through the type description, so a method added there is covered without a change here.
    // The fixture's own pointers still reach both sources, which shows that neither was touched.
    for (const MethodInfo& m : sound->typeDesc()->methods) m.call(sound);
    EXPECT_EQ(effects->oneShotCount(), 0);
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_TRUE(music->isPlaying());
}

} // namespace
} // namespace gb::test
