/*
 * Shows which story levels are open, lets the player choose one and explains why a locked one
 * cannot be chosen. Start splits the ten buttons at the stored record and marks the current
 * choice. Update then watches key focus and presses for locked buttons, while hookLevelSelected
 * stores a new choice and moves the highlight. WatchBestRun replays the chosen level's kept run in
 * a separate start of the program. Levels count from 1 and the lists from 0, so each crossing adds
 * or subtracts one.
 */
#include "scripts/menus/LevelSelecScript.h"

#include "platform/app/Application.h"
#include "platform/app/Platform.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/io/Assets.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/GhostRecorder.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace gb {

GB_DEFINE_COMPONENT(LevelSelecScript)

namespace {

constexpr int kLevels = 10;
// The last button keeps whatever scale it has when the highlight moves.
constexpr int kScaledButtons = 9;

// A damaged record (not a number, or below 0) opens level 1, as the screen's first showing
// does; any number above ten opens all ten.
int levelno() {
    const int stored = Prefs::GetInt(keys::pref::StoryLevels, 1);
    return stored < keys::pref::RecordMin ? 1 : stored;
}

// Null for an index outside the list, so a scene may fill in fewer than ten entries.
GameObject* entry(const std::vector<Ref<GameObject>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

void setActive(const std::vector<Ref<GameObject>>& list, int index, bool value) {
    if (GameObject* g = entry(list, index)) g->SetActive(value);
}

} // namespace

void LevelSelecScript::describe(TypeInfo<LevelSelecScript>& t) {
    t.field("glowImages", &LevelSelecScript::glowImages, "index = level - 1");
    t.field("highlightImages", &LevelSelecScript::highlightImages, "index = level - 1");
    t.field("lockImages", &LevelSelecScript::lockImages, "the ten level buttons");
    t.field("lockMarks", &LevelSelecScript::lockMarks, "index = level - 1; shown while the level is locked");
    t.field("lockedMessage", &LevelSelecScript::lockedMessage, "says what opens a locked level");
    t.method("hookLevelSelected", &LevelSelecScript::hookLevelSelected);
    t.method("WatchBestRun", &LevelSelecScript::WatchBestRun);
}

void LevelSelecScript::Awake() {
    // The key test protects progress: without it, each opening of the screen would set the record
    // back to level 1.
    if (!Prefs::HasKey(keys::pref::StoryLevels)) Prefs::SetInt(keys::pref::StoryLevels, 1);
}

void LevelSelecScript::Start() {
    // A record of 4 turns off glows 0 to 2 and leaves that of level 4, the newest open one, as the
    // scene has it. The size test bounds records far above ten.
    for (int i = 0; i < levelno() - 1 && i < static_cast<int>(glowImages.size()); ++i) setActive(glowImages, i, false);
    // A record of 4 opens indices 0 to 3 and locks 4 to 9; a record of 15 becomes 10, and the
    // locking loop has nothing to do.
    const int open = std::clamp(levelno(), 0, kLevels);
    Log::Debug("INDEX : " + std::to_string(levelno()));
    // The time scale is global, so another value left by an earlier scene would carry on here.
    Time::timeScale = 1.0f;
    for (int i = 0; i < open; ++i) {
        Log::Debug("value of i : " + std::to_string(i));
        setInteractable(i, true);
        setActive(lockMarks, i, false);
    }
    for (int j = open; j < kLevels; ++j) {
        Log::Debug("value of j : " + std::to_string(j));
        setInteractable(j, false);
        setActive(lockMarks, j, true);
    }
    show(lockedMessage, false);
    showSelection();
}

// The highlight shows the level that Play starts, also before any tap.
void LevelSelecScript::showSelection() {
    // Clearing the whole list first leaves at most one highlight, whatever was lit before.
    for (const Ref<GameObject>& h : highlightImages)
        if (h) h->SetActive(false);
    setActive(highlightImages, Gameconstant::selectedlevel - 1, true);
}

std::string LevelSelecScript::LockedText(int level) {
    return "Level " + std::to_string(level) + " is locked: finish level " + std::to_string(level - 1) + " to open it.";
}

// A locked button takes no click, so the press itself is read here; the keys' focus on a
// locked button says the same.
void LevelSelecScript::Update() {
    // Acts on a change of focus alone. Clearing the message in every frame without locked focus
    // would wipe out one raised by a press.
    if (const int focused = lockedLevelFocused(); focused != focusedLocked_) {
        focusedLocked_ = focused;
        if (focused != 0) return sayLocked(focused);
        show(lockedMessage, false);
    }
    glm::vec2 at;
    // The mouse counts only while there are no touches, so a touch that is also reported as a
    // mouse press is handled once, by the branch below.
    if (Input::GetMouseButtonDown(0) && Input::touches().empty()) at = glm::vec2(Input::mousePosition());
    else if (!Input::touches().empty() && Input::touches().front().phase == TouchPhase::Began) at = Input::touches().front().position;
    else return;
    if (const int level = lockedLevelAt(at); level != 0) sayLocked(level);
}

void LevelSelecScript::sayLocked(int level) {
    if (!lockedMessage) return;
    if (auto* text = lockedMessage->GetComponent<Text>()) text->text = LockedText(level);
    show(lockedMessage, true);
}

int LevelSelecScript::lockedLevelFocused() const {
    Selectable* focus = EventSystem::focusShown() ? EventSystem::focused() : nullptr;
    if (!focus) return 0;
    // The search starts at the first locked index: with a record of 4, it begins at index 4 and a
    // match there returns level 5. Returning i + 1 leaves 0 free to mean none.
    for (int i = std::clamp(levelno(), 0, kLevels); i < kLevels; ++i)
        if (entry(lockImages, i) == focus->gameObject()) return i + 1;
    return 0;
}

int LevelSelecScript::lockedLevelAt(glm::vec2 screen) const {
    // Taking the topmost hit means a press on something covering a locked button does not count as
    // a press on that button.
    GameObject* top = EventSystem::RaycastTop(screen);
    if (!top) return 0;
    // The hit may be the button itself or anything beneath it in the hierarchy, such as a label or
    // lock mark.
    for (int i = std::clamp(levelno(), 0, kLevels); i < kLevels; ++i)
        if (GameObject* g = entry(lockImages, i); g && (top == g || top->transform()->IsChildOf(g->transform()))) return i + 1;
    return 0;
}

void LevelSelecScript::setInteractable(int index, bool value) {
    Log::Debug("value of index : " + std::to_string(index));
    GameObject* g = entry(lockImages, index);
    Button* b = g ? g->GetComponent<Button>() : nullptr;
    if (!b) { Log::WarnOnce("LevelSelecScript: a lockImages entry has no Button; its level stays as the scene has it"); return; }
    b->interactable = value;
    // Lets the key focus rest on a locked button, which lockedLevelFocused needs to explain the
    // lock.
    b->focusWhenOff = !value;
}

// Takes a level number from 1 to 10, not a list index. Locked levels are held back by their
// buttons, through setInteractable, not by this range check.
void LevelSelecScript::hookLevelSelected(int levelIndex) {
    if (levelIndex < 1 || levelIndex > kLevels) {
        Log::WarnOnce("LevelSelecScript: no level " + std::to_string(levelIndex) + "; the choice is ignored");
        return;
    }
    Log::Debug("selected level : " + std::to_string(Gameconstant::selectedlevel) +
              ", last selected : " + std::to_string(lastSelectedLevel));
    // Saved before the new choice is made, so it holds the level that was selected until now.
    lastSelectedLevel = Gameconstant::selectedlevel;
    Gameconstant::ChooseStoryLevel(levelIndex);
    show(lockedMessage, false);
    Log::Debug("selected level : " + std::to_string(Gameconstant::selectedlevel) +
              ", last selected : " + std::to_string(lastSelectedLevel));
    onOffSelectedLevelImage();
}

// Level 3 yields --level 3, --replay with the run file of "level3", and --data-dir with the
// current data folder, so the started program reads the same data. An assets option is passed on
// if this run has one.
std::vector<std::string> LevelSelecScript::WatchArguments(int level) {
    const std::string record = "level" + std::to_string(level);
    std::vector<std::string> args{"--level", std::to_string(level), "--replay", GhostRecorder::RunFile(record).string(),
                                  "--data-dir", Assets::DataDir().string()};
    if (const std::string& assets = Application::Options().assets; !assets.empty()) {
        args.emplace_back("--assets");
        args.push_back(assets);
    }
    return args;
}

void LevelSelecScript::WatchBestRun() {
    const int level = Gameconstant::selectedlevel;
    const bool kept = std::filesystem::exists(GhostRecorder::RunFile("level" + std::to_string(level)));
    // No start is attempted without a kept run, and kept later tells the two failures apart: no
    // run yet, or a run that would not start.
    const bool started = kept && Platform::RunSelf(WatchArguments(level));
    if (started) return;
    // The locked-level message object doubles as the place for this notice.
    if (auto* text = lockedMessage ? lockedMessage->GetComponent<Text>() : nullptr)
        text->text = kept ? "The best run could not be started." : "No best run of level " + std::to_string(level) + " yet: win it first.";
    show(lockedMessage, true);
}

// Has to follow the new choice, because showSelection reads the selected level to place the
// highlight.
void LevelSelecScript::onOffSelectedLevelImage() {
    for (int i = 0; i < kScaledButtons; ++i)
        if (GameObject* g = entry(lockImages, i)) g->transform()->setLocalScale(glm::vec3(1.0f));
    Log::Debug("Last selected image was :: " + std::to_string(lastSelectedLevel - 1));
    showSelection();
    Log::Debug("Current selected image is :: " + std::to_string(Gameconstant::selectedlevel - 1));
}

} // namespace gb
