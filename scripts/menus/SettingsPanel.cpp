/*
 * Keeps the stored preferences, the live audio and display state, and the panel's controls in
 * step. A volume change is stored and then applied by reading it back through ApplyStored; a
 * display change goes through choose, which stores the whole mode and requests it. The labels and
 * sliders are then filled from the live state by showValues, apart from the ghost setting, which
 * lives only in the preferences. One static reference holds the open panel, so that the back key
 * can close it without knowing which scene object it is.
 */
#include "scripts/menus/SettingsPanel.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/io/Prefs.h"
#include "platform/render/Display.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/state/DesktopControls.h"

#include <algorithm>
#include <cmath>

namespace gb {
namespace {

namespace pref = keys::pref;

// A stored 1.7 becomes 1 and -0.2 becomes 0. NaN would pass through clamp unchanged, so values
// that are not finite are caught first and give full volume.
float storedVolume(const char* key) {
    const float v = Prefs::GetFloat(key, 1.0f);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

constexpr int kSizeCount = static_cast<int>(SettingsPanel::kWindowSizes.size());

constexpr int kResolutionCount = static_cast<int>(SettingsPanel::kViewResolutions.size());

// One key is enough to count as a stored display; storedMode fills in defaults for the others.
bool storedDisplay() {
    return Prefs::HasKey(pref::Fullscreen) || Prefs::HasKey(pref::WindowSize) || Prefs::HasKey(pref::VerticalSync) ||
           Prefs::HasKey(pref::ViewResolution);
}

// The listed resolution (per cent); one not on the list counts as the first (full).
int resolutionIndex(long percent) {
    for (int i = 0; i < kResolutionCount; ++i)
        if (percent == SettingsPanel::kViewResolutions[static_cast<size_t>(i)]) return i;
    return 0;
}

// Rounded rather than cut off, so a scale a hair under 0.75 still matches the 75 entry.
int resolutionIndex(const DisplayMode& m) { return resolutionIndex(std::lround(m.viewScale * 100.0f)); }

// The index must lie within the list, as resolutionIndex and the modulo in NextViewResolution
// ensure; it is not checked here. withSize relies on the same for its own list.
DisplayMode withResolution(DisplayMode m, int index) {
    m.viewScale = static_cast<float>(SettingsPanel::kViewResolutions[static_cast<size_t>(index)]) / 100.0f;
    return m;
}

DisplayMode withSize(DisplayMode m, int index) {
    const auto& size = SettingsPanel::kWindowSizes[static_cast<size_t>(index)];
    m.width = size.width;
    m.height = size.height;
    return m;
}

// Missing keys give a window of the first listed size, with vertical sync on and full resolution.
DisplayMode storedMode() {
    DisplayMode m;
    m.fullscreen = Prefs::GetInt(pref::Fullscreen, 0, 0, 1) == 1;
    m.vsync = Prefs::GetInt(pref::VerticalSync, 1, 0, 1) == 1;
    m = withResolution(m, resolutionIndex(Prefs::GetInt(pref::ViewResolution, 100)));
    return withSize(m, Prefs::GetInt(pref::WindowSize, 0, 0, kSizeCount - 1));
}

// The listed size of a mode; a size not on the list counts as the first.
int sizeIndex(const DisplayMode& m) {
    for (int i = 0; i < kSizeCount; ++i)
        if (SettingsPanel::kWindowSizes[static_cast<size_t>(i)].width == m.width &&
            SettingsPanel::kWindowSizes[static_cast<size_t>(i)].height == m.height)
            return i;
    return 0;
}

// Stores the mode and asks the window for it.
void choose(const DisplayMode& m) {
    Prefs::SetInt(pref::Fullscreen, m.fullscreen ? 1 : 0);
    // Sizes are stored as a list index, so the order of kWindowSizes is part of the stored format.
    // An unlisted 1366 x 768 is stored as index 0, while the request below still carries the real
    // size.
    Prefs::SetInt(pref::WindowSize, sizeIndex(m));
    Prefs::SetInt(pref::VerticalSync, m.vsync ? 1 : 0);
    Prefs::SetInt(pref::ViewResolution, SettingsPanel::kViewResolutions[static_cast<size_t>(resolutionIndex(m))]);
    Display::Request(m);
}

void setLabel(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

const char* onOff(bool on) { return on ? "on" : "off"; }

} // namespace

GB_DEFINE_COMPONENT(SettingsPanel)

void SettingsPanel::describe(TypeInfo<SettingsPanel>& t) {
    t.field("panel", &SettingsPanel::panel, "the settings, shown by Open");
    t.field("button", &SettingsPanel::button, "opens them");
    t.field("owner", &SettingsPanel::owner, "optional: the button shows while it does");
    t.field("musicSlider", &SettingsPanel::musicSlider);
    t.field("effectsSlider", &SettingsPanel::effectsSlider);
    t.field("musicSample", &SettingsPanel::musicSample, "plays through the pause on a music change");
    t.field("effectsSample", &SettingsPanel::effectsSample, "plays through the pause on an effects change");
    t.field("fullscreenLabel", &SettingsPanel::fullscreenLabel);
    t.field("windowLabel", &SettingsPanel::windowLabel);
    t.field("vsyncLabel", &SettingsPanel::vsyncLabel);
    t.field("ghostsLabel", &SettingsPanel::ghostsLabel);
    t.field("resolutionLabel", &SettingsPanel::resolutionLabel);
    t.field("keysText", &SettingsPanel::keysText, "gets the key and gamepad list");
    t.method("Open", &SettingsPanel::Open);
    t.method("Close", &SettingsPanel::Close);
    t.method("MusicVolumeChanged", &SettingsPanel::MusicVolumeChanged);
    t.method("EffectsVolumeChanged", &SettingsPanel::EffectsVolumeChanged);
    t.method("ToggleFullscreen", &SettingsPanel::ToggleFullscreen);
    t.method("NextWindowSize", &SettingsPanel::NextWindowSize);
    t.method("ToggleVsync", &SettingsPanel::ToggleVsync);
    t.method("ToggleGhosts", &SettingsPanel::ToggleGhosts);
    t.method("NextViewResolution", &SettingsPanel::NextViewResolution);
}

// The display once per run: later scenes keep what the window has (F11 included).
void SettingsPanel::ApplyStored() {
    // The volumes are set on every call, which is what lets setVolume use this function to apply a
    // value it has just stored.
    AudioListener::musicVolume = storedVolume(pref::MusicVolume);
    AudioListener::effectsVolume = storedVolume(pref::EffectsVolume);
    if (displayApplied_) return;
    displayApplied_ = true;
    if (storedDisplay()) Display::Request(storedMode());
}

bool SettingsPanel::TakeBackKey() {
    SettingsPanel* open = open_.get();
    // A panel hidden through one of its parents does not count as open, so the key is left to the
    // caller.
    if (!open || !open->panel || !open->panel->activeInHierarchy()) return false;
    open->Close();
    return true;
}

void SettingsPanel::ResetStatics() {
    open_ = {};
    displayApplied_ = false;
}

void SettingsPanel::Awake() {
    // Comes before showValues, which reads the volumes and the requested mode that this sets.
    ApplyStored();
    if (keysText) keysText->text = DesktopControls::KeyList(true, true) + "\nF11: fullscreen";
    if (panel) panel->SetActive(false);
    // Without an owner the button counts as shown for good, and Update has nothing to follow.
    ownerShown_ = !owner || owner->activeInHierarchy();
    if (button) button->SetActive(ownerShown_);
    showValues();
}

void SettingsPanel::Update() {
    if (!owner) return;
    const bool shown = owner->activeInHierarchy();
    // Acts only when the owner's visibility changes, so the button is not switched again every
    // frame.
    if (shown == ownerShown_) return;
    ownerShown_ = shown;
    if (button) button->SetActive(shown);
    if (!shown) Close();
}

void SettingsPanel::OnDisable() {
    // If another panel has opened since, the reference belongs to that one and must stay. Close
    // makes the same check.
    if (open_.get() == this) open_ = {};
}

void SettingsPanel::Open() {
    if (!panel) return;
    // Refreshed at each opening, because the window mode may have changed while the panel was
    // closed.
    showValues();
    panel->SetActive(true);
    open_ = this;
}

void SettingsPanel::Close() {
    if (panel) panel->SetActive(false);
    if (open_.get() == this) open_ = {};
}

void SettingsPanel::showValues() {
    // Set without notice, since a notification could run the change handler, which would store the
    // value again and play the sample.
    if (musicSlider) musicSlider->SetValueWithoutNotify(AudioListener::musicVolume);
    if (effectsSlider) effectsSlider->SetValueWithoutNotify(AudioListener::effectsVolume);
    const DisplayMode& m = Display::requested;
    setLabel(fullscreenLabel, std::string("Fullscreen: ") + onOff(m.fullscreen));
    setLabel(windowLabel, "Window: " + std::to_string(m.width) + " x " + std::to_string(m.height));
    setLabel(vsyncLabel, std::string("Vertical sync: ") + onOff(m.vsync));
    setLabel(ghostsLabel, std::string("Ghost of the best run: ") + onOff(Prefs::GetInt(pref::Ghosts, 1, 0, 1) == 1));
    setLabel(resolutionLabel, "3D resolution: " +
                                  std::to_string(SettingsPanel::kViewResolutions[static_cast<size_t>(resolutionIndex(m))]) + "%");
}

// The sample restarts only once the last one ends, so a drag does not pile them up.
void SettingsPanel::setVolume(const char* key, float value, AudioSource* sample) {
    Prefs::SetFloat(key, value);
    // The value comes back through storedVolume, so the listener gets it limited to 0..1 whatever
    // the slider gave.
    ApplyStored();
    if (sample && sample->isActiveAndEnabled() && !sample->isPlaying()) sample->Play();
}

void SettingsPanel::MusicVolumeChanged() {
    if (musicSlider) setVolume(pref::MusicVolume, musicSlider->value(), musicSample.get());
}

void SettingsPanel::EffectsVolumeChanged() {
    if (effectsSlider) setVolume(pref::EffectsVolume, effectsSlider->value(), effectsSample.get());
}

void SettingsPanel::ToggleFullscreen() {
    // Starts from a copy of the requested mode, so the size, vertical sync and resolution carry
    // over.
    DisplayMode m = Display::requested;
    m.fullscreen = !m.fullscreen;
    choose(m);
    showValues();
}

// Only sizes the screen can hold are offered, so the panel's Close stays on screen.
void SettingsPanel::NextWindowSize() {
    const int from = sizeIndex(Display::requested);
    // Tries the sizes after the current one in list order, wrapping round. From 1280 x 720 on a
    // screen that cannot hold the two larger sizes, indexes 1 and 2 are skipped and index 3, 1024
    // x 576, is chosen. The last step lands on the starting index, which is accepted without the
    // fit test, so the loop always ends with a choice.
    for (int step = 1; step <= kSizeCount; ++step) {
        const int next = (from + step) % kSizeCount;
        const auto& size = kWindowSizes[static_cast<size_t>(next)];
        if (!Display::Fits(size.width, size.height) && next != from) continue;
        choose(withSize(Display::requested, next));
        break;
    }
    showValues();
}

void SettingsPanel::ToggleVsync() {
    DisplayMode m = Display::requested;
    m.vsync = !m.vsync;
    choose(m);
    showValues();
}

void SettingsPanel::ToggleGhosts() {
    // Ghosts are on by default, so the first toggle with nothing stored writes 0.
    Prefs::SetInt(pref::Ghosts, Prefs::GetInt(pref::Ghosts, 1, 0, 1) == 1 ? 0 : 1);
    showValues();
}

void SettingsPanel::NextViewResolution() {
    // Steps 100, 75, 50 and back to 100; a scale not on the list counts as 100, so 75 follows it.
    choose(withResolution(Display::requested, (resolutionIndex(Display::requested) + 1) % kResolutionCount));
    showValues();
}

} // namespace gb
