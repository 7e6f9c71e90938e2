/*
 * Changes settings on a real settings prefab and follows each one to where it takes effect: the
 * voices of a recording audio backend, the display request or the labels. restart() then imitates
 * a new start of the game by resetting the static state and loading the menu again, so a value
 * that survives must have come from storage. A plain start() keeps the static state, as a scene
 * change within one run does.
 */
#include "anim/WarningLog.h"
#include "menus/MenuWorld.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/io/Prefs.h"
#include "platform/render/Display.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/lifting/RepairRoad.h"
#include "scripts/menus/SettingsPanel.h"

#include <map>

namespace gb::test {
namespace {

// What reaches the device: each voice's clip, last gain and whether the pause holds it.
class RecordingBackend final : public AudioBackend {
public:
    // A stopped voice stays in the record with its flag set, so a test can still ask about sounds
    // that have ended.
    struct Voice {
        std::string clip;
        float gain = 0.0f;
        bool pausable = true;
        bool stopped = false;
    };
    unsigned start(const AudioClip& clip, bool, float, float gain, float, bool pausable) override {
        // The number is raised before use, so the first voice is 1 and no voice gets 0.
        voices[++next_] = {clip.name(), gain, pausable, false};
        return next_;
    }
    // Follows volume changes on a playing voice, so the recorded gain is the latest and not the
    // one it started with.
    void update(unsigned id, float, float gain, bool) override { voices[id].gain = gain; }
    void stop(unsigned id) override { voices[id].stopped = true; }
    void setPaused(bool p) override { paused = p; }
    // The master gain is not recorded, so the gains compared in the tests are those of the single
    // voices.
    void setMasterGain(float) override {}

    // The gain of the last voice of `clip` still playing; -1 when none.
    float gainOf(const std::string& clip) const {
        float gain = -1.0f;
        // The map runs through its ids in rising order, so the last match is the voice started
        // most recently.
        for (const auto& [id, v] : voices)
            if (v.clip == clip && !v.stopped) gain = v.gain;
        return gain;
    }
    // Gives the oldest voice of the clip that is still playing, or null. The pointer stays valid
    // when more voices start, because a map does not move its entries and none are erased.
    const Voice* playing(const std::string& clip) const {
        for (const auto& [id, v] : voices)
            if (v.clip == clip && !v.stopped) return &v;
        return nullptr;
    }

    std::map<unsigned, Voice> voices;
    bool paused = false;

private:
    unsigned next_ = 0;
};

// A menu with its music, an effect playing, the exit dialogue and the settings prefab.
constexpr const char* kMenu = R"({ "name": "MainMenu", "objects": [
    { "name": "Music", "components": [ { "type": "AudioSource", "clip": "menu_music", "loop": true, "volume": 0.5, "channel": "music" } ] },
    { "name": "Engine", "components": [ { "type": "AudioSource", "clip": "engine_loop", "loop": true, "volume": 0.8 } ] },
    { "id": "dialog", "name": "ExitDialog", "active": false },
    { "name": "Exit", "components": [ { "type": "ExitCall", "dialog_exit": "#dialog" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
      { "id": "settings", "prefab": "menus/Settings" } ] } ] })";

class SettingsPanelTest : public MenuWorld {
protected:
    void SetUp() override {
        // The path is taken before the base SetUp, which points the assets root at the test's own
        // folder. Taken later, it would name the place the file is to be copied to.
        const auto prefab = Assets::Root() / "prefabs" / "menus" / "Settings.json";
        MenuWorld::SetUp();
        std::filesystem::create_directories(Assets::Root() / "prefabs" / "menus");
        std::filesystem::copy_file(prefab, Assets::Root() / "prefabs" / "menus" / "Settings.json");
        // Without this hook the pushed keys would not be processed by the input pass during a
        // step.
        world->onInput = RunInputPass;
        auto recording = std::make_unique<RecordingBackend>();
        // Ownership goes to the audio device on the next line, so a plain pointer is kept for
        // reading the record; it must not be used after the shutdown.
        device = recording.get();
        AudioDevice::Install(std::move(recording));
        // The menu loads last, once the backend is in place, so the voices its sources start are
        // recorded.
        start();
    }
    void TearDown() override {
        AudioDevice::Shutdown();
        MenuWorld::TearDown();
    }
    // A start of the game: what is stored is read again, the listener and the window start afresh.
    void restart() {
        // Stored values are reloaded and the static state cleared before the scene loads, because
        // the panel takes its values up as the scene starts.
        Prefs::Reload();
        AudioListener::Reset();
        Display::Reset();
        SettingsPanel::ResetStatics();
        start();
    }
    void start() {
        LoadAt(kMenu, 3);
        Step();
        // The old pointer belongs to the scene just replaced, so it is cleared and looked up
        // again. Tests must read the panel through this member after each start and not keep a
        // copy.
        panel = nullptr;
        scene().ForEachObject([&](GameObject* g) { if (!panel) panel = g->GetComponent<SettingsPanel>(); });
        ASSERT_NE(panel, nullptr);
    }
    // Press and release fall in separate steps. If the key stayed down, a second call would not
    // count as a new press.
    void pressBack() {
        Input::PushKey(Key::Escape, true);
        Step();
        Input::PushKey(Key::Escape, false);
        Step();
    }

    RecordingBackend* device = nullptr;
    SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, AVolumeSetOnThePanelReachesTheDeviceAndSurvivesARestart) {
    // With nothing stored the player's volume is full, so the music plays at its own 0.5.
    EXPECT_FLOAT_EQ(device->gainOf("menu_music"), 0.5f);
    panel->Open();
    AudioListener::pause = true;   // the pause panel's global pause
    Step();
    // Moving a slider also starts a sample on its channel, which is looked up by clip name below.
    panel->musicSlider->setValue(0.25f);
    panel->effectsSlider->setValue(0.5f);
    Step();
    EXPECT_FLOAT_EQ(device->gainOf("menu_music"), 0.5f * 0.25f) << "the music's own volume, then the player's";
    // The scene's 0.8 times the effects volume 0.5 gives 0.4. The music above comes to 0.125 in
    // the same way, so each slider has to act on its own channel.
    EXPECT_FLOAT_EQ(device->gainOf("engine_loop"), 0.8f * 0.5f);
    // The samples are heard through the pause, each at its channel's volume.
    const RecordingBackend::Voice* music = device->playing("level_complete");
    const RecordingBackend::Voice* effect = device->playing("horn");
    // Stops the test here if a sample did not start, since the checks below read through both
    // pointers.
    ASSERT_TRUE(music && effect);
    // The device as a whole is paused at this point, so the sample is heard only because its voice
    // is exempt from the pause.
    EXPECT_FALSE(music->pausable);
    EXPECT_FLOAT_EQ(music->gain, 0.6f * 0.25f);
    EXPECT_FLOAT_EQ(effect->gain, 0.8f * 0.5f);
    EXPECT_TRUE(device->paused);

    restart();
    EXPECT_FLOAT_EQ(device->gainOf("menu_music"), 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(panel->musicSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(panel->effectsSlider->value(), 0.5f);
}

// The roller's MuteSound disables every source, the samples too: a volume change then plays nothing.
TEST_F(SettingsPanelTest, MuteSoundStillSilencesEverything) {
    // The component is added just for this call; the test needs nothing else of the roller.
    Create("Roller")->AddComponent<RepairRoad>()->MuteSound();
    // The log starts after the mute, so it covers what opening the panel and moving the sliders do
    // with the disabled sources.
    WarningLog warnings;
    panel->Open();
    panel->musicSlider->setValue(0.5f);
    panel->effectsSlider->setValue(0.5f);
    Step();
    // Covers the menu's own voices and also any voice the slider changes might have started.
    for (const auto& [id, v] : device->voices) EXPECT_TRUE(v.stopped) << v.clip;
    EXPECT_EQ(warnings.count(), 0u);
}

TEST_F(SettingsPanelTest, TheGhostSettingTogglesAndIsKept) {
    panel->Open();
    EXPECT_EQ(panel->ghostsLabel->text, "Ghost of the best run: on");
    panel->ToggleGhosts();
    EXPECT_EQ(panel->ghostsLabel->text, "Ghost of the best run: off");
    restart();
    // The fallback is 1, so reading 0 proves that the choice was really stored.
    EXPECT_EQ(Prefs::GetInt(keys::pref::Ghosts, 1), 0);
    panel->Open();
    EXPECT_EQ(panel->ghostsLabel->text, "Ghost of the best run: off");
}

TEST_F(SettingsPanelTest, AStoredVolumeOutOfRangeReadsWithinIt) {
    // The values go straight into storage, past the sliders and their limits: 7 is read as 1 and
    // -1 as 0.
    Prefs::SetFloat(keys::pref::MusicVolume, 7.0f);
    Prefs::SetFloat(keys::pref::EffectsVolume, -1.0f);
    restart();
    EXPECT_FLOAT_EQ(AudioListener::musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::effectsVolume, 0.0f);
}

TEST_F(SettingsPanelTest, FullscreenSizeAndVsyncGoToTheWindowAndSurviveARestart) {
    // The request counter tells a window left alone from one asked to take the mode it already
    // has.
    EXPECT_EQ(Display::requests, 0) << "a first start keeps the window it opened";
    panel->ToggleFullscreen();
    EXPECT_TRUE(Display::requested.fullscreen);
    EXPECT_EQ(Display::requests, 1);
    EXPECT_EQ(panel->fullscreenLabel->text, "Fullscreen: on");
    panel->NextWindowSize();
    EXPECT_EQ(Display::requested.width, 1600);
    EXPECT_EQ(panel->windowLabel->text, "Window: 1600 x 900");
    panel->ToggleVsync();
    EXPECT_FALSE(Display::requested.vsync);
    // A copy, because the shared request is changed below and reset by the restart.
    const DisplayMode chosen = Display::requested;

    // Another scene of the same run keeps what the window has, as after F11.
    Display::requested.fullscreen = false;
    // Loads the scene without a restart, so the stored fullscreen choice must not be applied over
    // the window's present state.
    start();
    EXPECT_FALSE(Display::requested.fullscreen);

    restart();
    // The restart set the counter to 0, so fullscreen, size and vsync all came back in a single
    // request.
    EXPECT_EQ(Display::requests, 1);
    EXPECT_EQ(Display::requested, chosen);
    panel->ToggleFullscreen();
    EXPECT_FALSE(Display::requested.fullscreen);
    // Starts from 1600 and takes one step fewer than there are sizes, which ends on the size just
    // before it, 1280.
    for (size_t i = 1; i < SettingsPanel::kWindowSizes.size(); ++i) panel->NextWindowSize();
    EXPECT_EQ(Display::requested.width, 1280) << "the sizes go round";
}

// On a 1280 x 720 screen only the sizes it holds are offered, so the panel stays on screen.
TEST_F(SettingsPanelTest, WindowSizesOfferedFitTheScreen) {
    Display::usableWidth = 1280;
    Display::usableHeight = 720;
    std::vector<std::string> offered;
    // From 1280 x 720 the larger sizes are passed over and the choice wraps to 1024 x 576, then
    // returns to 1280 x 720. Four presses therefore show the same two sizes twice.
    for (size_t i = 0; i < SettingsPanel::kWindowSizes.size(); ++i) {
        panel->NextWindowSize();
        offered.push_back(panel->windowLabel->text);
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"Window: 1024 x 576", "Window: 1280 x 720", "Window: 1024 x 576",
                                                 "Window: 1280 x 720"}));
    // Even the smallest size offered above, 1024 x 576, is wider than this screen.
    Display::usableWidth = 800;
    Display::usableHeight = 600;
    panel->NextWindowSize();   // nothing fits: the size stays
    EXPECT_EQ(panel->windowLabel->text, "Window: 1280 x 720");
}

// The view's resolution goes to the renderer through the display request, as the window's mode does.
TEST_F(SettingsPanelTest, TheViewResolutionGoesRoundAndSurvivesARestart) {
    EXPECT_EQ(panel->resolutionLabel->text, "3D resolution: 100%");
    panel->NextViewResolution();
    EXPECT_FLOAT_EQ(Display::requested.viewScale, 0.75f);
    EXPECT_EQ(panel->resolutionLabel->text, "3D resolution: 75%");
    panel->NextViewResolution();
    // Comes after two presses, from 100 to 75 and on to 50, so the restart has to bring back a
    // value that is neither the default nor the first step.
    restart();
    EXPECT_FLOAT_EQ(Display::requested.viewScale, 0.5f);
    EXPECT_EQ(panel->resolutionLabel->text, "3D resolution: 50%");
    panel->NextViewResolution();
    EXPECT_FLOAT_EQ(Display::requested.viewScale, 1.0f) << "the resolutions go round";

    Prefs::SetInt(keys::pref::ViewResolution, 33);
    restart();
    EXPECT_FLOAT_EQ(Display::requested.viewScale, 1.0f) << "a stored number not on the list reads as full";
}

TEST_F(SettingsPanelTest, AnOpenPanelTakesTheBackKeyBeforeTheExitDialogue) {
    panel->Open();
    EXPECT_FALSE(panel->keysText->text.empty());
    // One press must serve one purpose: it closes the panel and does not reach the exit dialogue
    // as well. The second press finds no open panel and opens the dialogue.
    pressBack();
    EXPECT_FALSE(panel->panel->activeSelf());
    EXPECT_FALSE(shown("ExitDialog"));
    pressBack();
    EXPECT_TRUE(shown("ExitDialog"));
}

TEST_F(SettingsPanelTest, WithAnOwnerTheButtonFollowsItAndTheSettingsCloseWithIt) {
    GameObject* pause = Create("PausePanel");
    pause->SetActive(false);
    // With an owner set, the settings button is shown only while the owner is active, and the
    // change is seen after the next step.
    panel->owner = pause;
    Step();
    EXPECT_FALSE(panel->button->activeSelf());
    pause->SetActive(true);
    Step();
    EXPECT_TRUE(panel->button->activeSelf());
    panel->Open();
    pause->SetActive(false);
    Step();
    EXPECT_FALSE(panel->panel->activeSelf());
    // A panel closed by its owner gives up its claim on the back key, so the next press is free
    // for others.
    EXPECT_FALSE(SettingsPanel::TakeBackKey());
}

} // namespace
} // namespace gb::test
