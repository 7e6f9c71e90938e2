#pragma once
// SettingsPanel: the player's settings, on the main menu and the pause panel: music and
// effects volume, fullscreen, window size, vertical sync, the 3D view's resolution (fewer
// pixels to shade on a slow renderer; the HUD stays sharp), the ghost of the best run, and the
// key and gamepad list.
// Each change applies at once and is stored in the preferences; every scene start with a
// panel applies what is stored. A volume change plays a short sample through a source that
// the pause leaves running, so it is heard while the game is paused.
//
// With an `owner` (the pause panel) the opening button shows only while the owner does, and
// the settings close when it hides. An open panel takes the back key first (ExitCall asks
// TakeBackKey before opening the exit dialogue).
#include "platform/reflect/TypeRegistry.h"

#include <array>
#include <string>

namespace gb {

class AudioSource;
class Slider;
class Text;

class SettingsPanel : public Component {
    GB_COMPONENT(SettingsPanel, Component)
public:
    Ref<GameObject> panel;                    // the settings, shown by Open
    Ref<GameObject> button;                   // opens them
    Ref<GameObject> owner;                    // optional: the panel the button belongs to
    Ref<Slider> musicSlider, effectsSlider;   // 0..1
    Ref<AudioSource> musicSample, effectsSample;
    Ref<Text> fullscreenLabel, windowLabel, vsyncLabel, resolutionLabel, ghostsLabel;
    Ref<Text> keysText;                       // gets the key and gamepad list

    struct WindowSize {
        int width, height;
    };
    static constexpr std::array<WindowSize, 4> kWindowSizes{{{1280, 720}, {1600, 900}, {1920, 1080}, {1024, 576}}};
    static constexpr std::array<int, 3> kViewResolutions{{100, 75, 50}};   // per cent per side

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void Open();
    void Close();
    void MusicVolumeChanged();     // reads musicSlider
    void EffectsVolumeChanged();   // reads effectsSlider
    void ToggleFullscreen();
    void NextWindowSize();
    void ToggleVsync();
    void NextViewResolution();
    void ToggleGhosts();

    // Puts the stored volumes on the audio channels; at the first call of a run also asks the
    // window for the stored mode (only once one is stored, so a first start keeps its window).
    static void ApplyStored();
    // Closes an open settings panel; true when one took the back key so.
    static bool TakeBackKey();
    static void ResetStatics();

private:
    void showValues();
    void setVolume(const char* key, float value, AudioSource* sample);

    static inline Ref<SettingsPanel> open_;
    static inline bool displayApplied_ = false;
    bool ownerShown_ = false;
};

} // namespace gb
