/*
 * Checks the synthesised clips, the engine sound that follows the pedals, and the menu music. The
 * clip test reads raw samples without a world; the engine tests set pedal flags on a car, step
 * frames and read pitch and playing state from its audio source. Pitch carries over between the
 * phases of a test, so their order matters.
 */
#include "DrivingFixture.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "scripts/driving/CarAudioController.h"
#include "scripts/driving/GameSounds.h"
#include "scripts/driving/Sound_MainMenu.h"

namespace gb::test {
namespace {

// Every clip of the game's table exists, repeats exactly, is not silent and does not clip;
// the loops join without a jump larger than the clip's own sample-to-sample steps.
TEST(GameSounds, EveryClipIsSoundAndLoopsAreSeamless) {
    GameSounds::Define();
    ASSERT_EQ(GameSounds::Table().size(), 13u);
    for (const AudioSynth::Recipe& recipe : GameSounds::Table()) {
        const std::string& name = recipe.name;
        std::vector<std::int16_t> a, b;
        ASSERT_TRUE(AudioSynth::Make(name, a)) << name;
        ASSERT_TRUE(AudioSynth::Make(name, b));
        EXPECT_EQ(a, b) << name;
        int peak = 0, maxStep = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            peak = std::max(peak, std::abs(int(a[i])));
            // The first sample has no predecessor. The largest step found here is the yardstick
            // for the loop's seam: with a largest step of 900, an end at 300 and a start at -500
            // pass, being 800 apart.
            if (i) maxStep = std::max(maxStep, std::abs(int(a[i]) - int(a[i - 1])));
        }
        EXPECT_GT(peak, 20000) << name;
        // Samples are widened to int before abs, so -32768 counts as 32768 and a clip that bottoms
        // out fails as well.
        EXPECT_LT(peak, 32767) << name;
        const bool loops = name.ends_with("_loop") || name.ends_with("_music");
        if (loops) {
            EXPECT_LE(std::abs(int(a.back()) - int(a.front())), maxStep) << name;
        }
    }
}

class EngineSound : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        t = MakeCar();
        source = t.root->AddComponent<AudioSource>();
        // Off, so the controller alone can account for playback and for the flag being on after
        // its start.
        source->playOnAwake = false;
        audio = t.root->AddComponent<CarAudioController>();
        audio->caridle = AudioClip::Get("engine_loop");
        audio->carIdle_audio = source;
        // Lets the controller start and bind its clip before the test body runs.
        Step();
    }
    void drive(bool gas, bool brakes, bool forward) {
        t.car->apply_gas = gas;
        t.car->apply_brakes = brakes;
        t.car->isForwardGear = forward;
    }
    TestCar t;
    AudioSource* source = nullptr;
    CarAudioController* audio = nullptr;
};

TEST_F(EngineSound, StartBindsTheLoopWithoutPlayingIt) {
    EXPECT_EQ(source->clip, AudioClip::Get("engine_loop"));
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->playOnAwake);
    EXPECT_FALSE(source->isPlaying());
}

// Pitch moves in steps per frame; the bound is tested before the step, so it ends one step past it.
TEST_F(EngineSound, PitchStepsAndBounds) {
    drive(true, false, true);
    const float idle = source->pitch;
    Step();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->pitch, idle + 0.01f, 1e-5f);
    // Unbounded, 100 steps of 0.01 would add 1.0. Rounding in the sum decides whether the pitch
    // halts near 1.40 or 1.41, hence the range; setting exactly 1.4 below removes that doubt and
    // shows the single extra step.
    Step(100);
    EXPECT_GE(source->pitch, 1.40f - 1e-4f);
    EXPECT_LE(source->pitch, 1.41f + 1e-4f);
    source->pitch = 1.4f;
    Step(5);
    EXPECT_FLOAT_EQ(source->pitch, 1.41f);

    drive(true, true, true);   // throttle and brake together: frozen
    Step(10);
    EXPECT_FLOAT_EQ(source->pitch, 1.41f);

    drive(false, false, true);
    Step();
    // Falling goes at 0.02 a frame, twice the rise: 1.41 becomes 1.39. From exactly 0.6 it
    // likewise takes one more step, to 0.58.
    EXPECT_NEAR(source->pitch, 1.39f, 1e-5f);
    Step(100);
    EXPECT_GE(source->pitch, 0.58f - 1e-4f);
    EXPECT_LE(source->pitch, 0.60f + 1e-4f);
    source->pitch = 0.6f;
    Step(5);
    EXPECT_FLOAT_EQ(source->pitch, 0.58f);
    EXPECT_TRUE(source->isPlaying());   // never stopped

    drive(true, true, false);   // reverse: the throttle alone counts
    Step(3);
    // Three rising steps from 0.58, although the brake is down too.
    EXPECT_NEAR(source->pitch, 0.61f, 1e-5f);
}

TEST_F(EngineSound, SilentOnAnInactiveVehicleUntilAudioControl) {
    TestCar other = MakeCar("other", "Untagged");
    auto* otherSource = other.root->AddComponent<AudioSource>();
    otherSource->playOnAwake = false;
    auto* otherAudio = other.root->AddComponent<CarAudioController>();
    otherAudio->caridle = AudioClip::Get("engine_loop");
    otherAudio->carIdle_audio = otherSource;
    Step();
    other.car->apply_gas = true;
    Step(5);
    EXPECT_FALSE(otherSource->isPlaying());
    EXPECT_FLOAT_EQ(otherSource->pitch, 1.0f);

    // Hand-over: the tag moves, then the engine sound is bound to the new vehicle.
    t.root->tag = "Untagged";
    other.root->tag = "Maincar";
    otherAudio->AudioControl();
    // The throttle is still down from before; in forward gear a brake held with it would freeze
    // the sound.
    other.car->apply_brakes = false;   // the HUD's accelerator
    Step();
    EXPECT_TRUE(otherSource->isPlaying());
    EXPECT_EQ(otherSource->clip, AudioClip::Get("engine_loop"));
}

TEST_F(EngineSound, MenuMusicPlaysItsOwnSourceAtStart) {
    GameObject* menu = Create("music");
    auto* music = menu->AddComponent<AudioSource>();
    music->playOnAwake = false;
    music->clip = AudioClip::Get("menu_music");
    menu->AddComponent<Sound_MainMenu>();
    // Adding the component starts nothing; playback waits for the first frame.
    EXPECT_FALSE(music->isPlaying());
    Step();
    EXPECT_TRUE(music->isPlaying());
}

} // namespace
} // namespace gb::test
