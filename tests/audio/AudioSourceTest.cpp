/*
 * Plays clips through AudioSource, advances the world by frames and compares the play position,
 * the playing flag and the number of running one-shots with worked-out times. The clips come by
 * name from AudioClip, which can get their samples from AudioSynth recipes; the AudioSynthesis
 * tests exercise those recipes without a world. AudioListener::pause and the chosen AudioDevice
 * backend are global state, so the tests that change them put them back before they end.
 */
#include "TestWorld.h"
#include "anim/WarningLog.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cstdlib>

namespace gb::test {
namespace {

// Seconds that one default Step advances; the expected play positions below are multiples of it.
constexpr float kFrame = 1.0f / 60.0f;

class Audio : public TestWorld {
protected:
    // Gives a source that waits for Play: playOnAwake is cleared before the clip is set. An
    // unknown clip name leaves clip null, which the missing-clip test relies on.
    AudioSource* MakeSource(const char* clipName, bool loop = false) {
        GameObject* g = Create("speaker");
        auto* s = g->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = loop;
        s->clip = AudioClip::Get(clipName);
        return s;
    }
};

TEST_F(Audio, PlayAdvancesWithPitchAndEndsAfterItsLength) {
    AudioSource* s = MakeSource("horn");
    s->pitch = 2.0f;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Step(6);
    // Six frames are 0.1 s, and pitch 2 covers 0.2 s of the clip in that time.
    EXPECT_NEAR(s->time(), 6 * kFrame * 2.0f, 1e-4);
    // At pitch 2 half the length in world time plays a whole length. With the 0.2 s already played
    // the source is past its end, and its position goes back to 0.
    StepSeconds(s->clip->length() / 2.0f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(Audio, LoopWrapsAndStopSilencesClipAndOneShots) {
    AudioSource* s = MakeSource("engine_loop", true);
    s->Play();
    StepSeconds(s->clip->length() * 2.5);
    EXPECT_TRUE(s->isPlaying());
    // After 2.5 lengths the loop has wrapped twice and stands in the middle. Two frames of
    // tolerance allow for the run being made of whole frames.
    EXPECT_NEAR(s->time(), s->clip->length() * 0.5f, 2 * kFrame);
    s->PlayOneShot(AudioClip::Get("blast"));
    // One Stop ends both the looping clip and the blast started just before it.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(Audio, OneShotsOverlapEachOtherAndTheLoop) {
    AudioSource* s = MakeSource("tool_loop", true);
    s->Play();
    const AudioClip* blast = AudioClip::Get("blast");
    s->PlayOneShot(blast);
    StepSeconds(0.5);
    s->PlayOneShot(blast);
    s->PlayOneShot(AudioClip::Get("click"));
    // Two blasts and a click make three; the loop is not counted as a one-shot.
    EXPECT_EQ(s->oneShotCount(), 3);
    StepSeconds(0.1);
    EXPECT_EQ(s->oneShotCount(), 2);   // the click is over
    // Brings the total to the blast's length plus one frame, since 0.5 and 0.1 s have already
    // passed. The second blast began at 0.5 s, so it needs another 0.5 s to end. The sum assumes a
    // blast longer than 0.6 s.
    StepSeconds(blast->length() - 0.5 - 0.1 + kFrame);
    EXPECT_EQ(s->oneShotCount(), 1);   // the first blast is over, the second goes on
    StepSeconds(0.5);
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_TRUE(s->isPlaying());       // the loop was never interrupted
}

TEST_F(Audio, GlobalPauseHoldsEverySourceWhereItIs) {
    AudioSource* s = MakeSource("engine_loop", true);
    s->Play();
    s->PlayOneShot(AudioClip::Get("click"));
    Step(3);
    const float before = s->time();
    AudioListener::pause = true;
    // A second is far longer than the click, so a count still at 1 shows that one-shots are held
    // as well. A paused source goes on reporting that it is playing.
    StepSeconds(1.0);
    EXPECT_EQ(s->time(), before);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 1);
    AudioListener::pause = false;
    Step(3);
    EXPECT_NEAR(s->time(), before + 3 * kFrame, 1e-4);
    // Three frames before the pause and three after are enough to finish the click, so it went on
    // from where it was held.
    EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(Audio, TimeScaleZeroDoesNotStopSound) {
    AudioSource* s = MakeSource("menu_music", true);
    s->Play();
    Time::timeScale = 0.0f;
    // Sound follows real frame time: six frames move it by 0.1 s although scaled time stands
    // still.
    Step(6);
    EXPECT_NEAR(s->time(), 6 * kFrame, 1e-4);
}

TEST_F(Audio, PlayOnAwakeFollowsEnableAndDisable) {
    LoadInline(R"({"objects": [{"id": "m", "name": "music",
        "components": [{"type": "AudioSource", "clip": "gameplay_music", "loop": true}]}]})");
    GameObject* g = GameObject::Find("music");
    auto* s = g->GetComponent<AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    // Moves the position away from 0, so that the 0 found after reactivation proves a restart and
    // not a resumed clip.
    Step(10);
    g->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    g->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(Audio, ChangingTheClipOfAPlayingSourceSilencesIt) {
    AudioSource* s = MakeSource("tool_loop", true);
    s->Play();
    s->clip = AudioClip::Get("drill_loop");
    // The check comes after a frame has run with the new clip. The source does not switch over to
    // it by itself; it takes another Play.
    Step();
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(Audio, MissingClipsWarnOnceAndDoNothing) {
    // Must exist before MakeSource, because looking up the unknown name already warns.
    WarningLog log;
    AudioSource* s = MakeSource("no_such_clip");
    EXPECT_EQ(s->clip, nullptr);
    s->Play();
    s->PlayOneShot(nullptr);
    // The second null one-shot adds no warning: the log below holds just one that names both the
    // speaker and PlayOneShot.
    s->PlayOneShot(nullptr);
    Step();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 0);
    EXPECT_EQ(log.countWith({"no_such_clip"}), 1u);
    EXPECT_EQ(log.countWith({"speaker", "PlayOneShot"}), 1u);
}

// The JSON is well formed, so parsing succeeds and the loader is what reports the bad name. From
// code an unknown clip gives a warning and null; in a scene it is an error.
TEST_F(Audio, UnknownClipInASceneIsALoadError) {
    std::string err;
    auto doc = Assets::ParseJson(R"({"objects": [{"id": "a", "name": "a",
        "components": [{"type": "AudioSource", "clip": "hornn"}]}]})", "inline", err);
    ASSERT_TRUE(doc) << err;
    const SceneLoadResult r = SceneLoader::LoadJson(*doc, "inline");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].text().find("hornn"), std::string::npos);
}

TEST_F(Audio, CreatedClipsJoinTheNamedClipsOnce) {
    WarningLog log;
    // 4410 samples at 44100 per second last 0.1 s.
    const AudioClip* c = AudioClip::Create("test_tone", std::vector<std::int16_t>(4410, 1000), 44100);
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->length(), 0.1f);
    EXPECT_EQ(AudioClip::Get("test_tone"), c);
    // Three refusals follow: a name already taken, no samples, and a rate of zero. Each returns
    // null and warns once, which makes the 3 in the log; the successful Create and Get add
    // nothing.
    EXPECT_EQ(AudioClip::Create("test_tone", {1, 2, 3}, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("empty_tone", {}, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("rateless_tone", {1}, 0), nullptr);
    EXPECT_EQ(log.count(), 3u);
}

// A recipe gives the same samples every time; defining its name again replaces it, and a
// name without a recipe makes nothing.
TEST(AudioSynthesis, RecipesAreDeterministicAndReplacedByName) {
    AudioSynth::Define({"test_recipe", 0.1, {AudioSynth::Tone{100.0, 3, 0.5f, 1.0}, AudioSynth::Burst{0.02, 0.3f, 4000.0, 500.0}}});
    std::vector<std::int16_t> a, b, c;
    ASSERT_TRUE(AudioSynth::Make("test_recipe", a));
    ASSERT_TRUE(AudioSynth::Make("test_recipe", b));
    EXPECT_EQ(a, b);
    // 0.1 s gives 2205 samples, a rate of 22050 per second; the replacement of 0.2 s gives 4410.
    EXPECT_EQ(a.size(), 2205u);
    AudioSynth::Define({"test_recipe", 0.2, {AudioSynth::Thump{200.0, 0.05, 1.0f}}});
    ASSERT_TRUE(AudioSynth::Make("test_recipe", c));
    EXPECT_EQ(c.size(), 4410u);
    // Taking begin and end from two calls works because Names gives the same container both times.
    EXPECT_EQ(std::count(AudioSynth::Names().begin(), AudioSynth::Names().end(), "test_recipe"), 1);
    std::vector<std::int16_t> none;
    EXPECT_FALSE(AudioSynth::Make("no_such_clip", none));
}

// A clip found by name knows its length from the recipe; its samples, made on first read,
// are the recipe's.
TEST(AudioSynthesis, ClipsAreMadeOnFirstRead) {
    AudioSynth::Define({"test_lazy", 0.25, {AudioSynth::Thump{300.0, 0.05, 1.0f}}});
    const AudioClip* clip = AudioClip::Find("test_lazy");
    ASSERT_NE(clip, nullptr);
    // 0.25 s at 22050 per second is 5512.5 samples, not a whole number, so the length may be off
    // by up to one sample. The exact length is the sample count over the rate, checked below.
    EXPECT_NEAR(clip->length(), 0.25f, 1.0f / AudioSynth::kSampleRate);
    std::vector<std::int16_t> made;
    ASSERT_TRUE(AudioSynth::Make("test_lazy", made));
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(made.size()) / AudioSynth::kSampleRate);
    EXPECT_EQ(clip->samples(), made);
    // The same address twice means the samples are kept after the first read and not made again.
    EXPECT_EQ(&clip->samples(), &clip->samples());
    EXPECT_EQ(AudioSynth::SampleCount("test_lazy"), std::optional<size_t>(made.size()));
    EXPECT_EQ(AudioSynth::SampleCount("no_such_clip"), std::nullopt);
}

// The OpenAL backend over OpenAL Soft's silent driver: the same observable state.
TEST_F(Audio, OpenAlBackendKeepsTheSameState) {
    // OpenAL Soft reads this variable when it starts up, so it has to be set before the device
    // opens.
    setenv("ALSOFT_DRIVERS", "null", 1);
    AudioDevice::Shutdown();
    AudioDevice::UseDevice(true);
    if (AudioDevice::Current() != AudioDevice::Backend::OpenAL) {
        // Goes back to the null backend before skipping, because GTEST_SKIP leaves the test at
        // once.
        AudioDevice::UseDevice(false);
        AudioDevice::Shutdown();
        GTEST_SKIP() << "OpenAL Soft's null driver did not open";
    }
    AudioSource* s = MakeSource("engine_loop", true);
    s->Play();
    s->PlayOneShot(AudioClip::Get("click"));
    s->pitch = 0.0f;
    // Nothing may advance here at pitch 0, nor in the next three frames under the pause. The last
    // six frames at pitch 1.5 then account for the whole position: 0.1 s times 1.5 is 0.15 s.
    Step(3);
    s->pitch = 1.5f;
    AudioListener::pause = true;
    Step(3);
    AudioListener::pause = false;
    Step(6);
    EXPECT_NEAR(s->time(), 6 * kFrame * 1.5f, 1e-4);
    EXPECT_EQ(s->oneShotCount(), 0);
    s->Stop();
    // Closes the OpenAL device and returns to the null backend, so later tests do not run on
    // OpenAL.
    AudioDevice::Shutdown();
    AudioDevice::UseDevice(false);
    EXPECT_EQ(AudioDevice::Current(), AudioDevice::Backend::Null);
}

} // namespace
} // namespace gb::test
