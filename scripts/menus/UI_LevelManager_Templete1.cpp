/*
 * Lets the player pick a site task and starts it. Start fills in missing records and clears the
 * lock marks; after that a level button calls GetlevelSetImage, which either opens the locked
 * panel or goes on to playTask. OnPlay reaches the same playTask without a choice, using the
 * stored records. Those two records, the chosen task and the number unlocked, are the state shared
 * by all these paths.
 */
#include "scripts/menus/UI_LevelManager_Templete1.h"

#include "platform/app/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/io/Prefs.h"
#include "scripts/GameKeys.h"
#include "platform/ui/Image.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/state/Gameconstant.h"

#include <algorithm>
#include <string>

namespace gb {

GB_DEFINE_COMPONENT(UI_LevelManager_Templete1)

namespace {

constexpr int kChosenLevelBuildIndex = 2;
constexpr int kBackBuildIndex = 0;

void playClickSound() {
    GameObject* g = GameObject::Find(keys::name::GameplaySound);
    SoundManager* sound = g ? g->GetComponent<SoundManager>() : nullptr;
    // A missing sound costs only the click: the callers carry on with their action.
    if (!sound) { Log::WarnOnce("UI_LevelManager_Templete1: no SoundManager on \"Game play Sound\""); return; }
    sound->playClickSound();
}

int record(const char* key) { return Prefs::GetInt(key, 0, keys::pref::RecordMin, keys::pref::RecordMax); }

// A stored 0 counts as unset, so a first run begins with task 1 both chosen and unlocked.
void setIfUnset(const char* key) {
    if (record(key) == 0) Prefs::SetInt(key, 1);
}

} // namespace

void UI_LevelManager_Templete1::describe(TypeInfo<UI_LevelManager_Templete1>& t) {
    t.field("lockedPanel", &UI_LevelManager_Templete1::lockedPanel);
    t.field("PressedImages", &UI_LevelManager_Templete1::PressedImages, "sprite names, index = level - 1");
    t.field("levelNumbers", &UI_LevelManager_Templete1::levelNumbers, "level buttons; child 0 is the lock mark");
    t.field("NormalImages", &UI_LevelManager_Templete1::NormalImages, "sprite names; unused");
    t.field("sound1", &UI_LevelManager_Templete1::sound1, "unused");
    t.method("GetlevelSetImage", &UI_LevelManager_Templete1::GetlevelSetImage);
    t.method("OnOK", &UI_LevelManager_Templete1::OnOK);
    t.method("OnBack", &UI_LevelManager_Templete1::OnBack);
    t.method("OnPlay", &UI_LevelManager_Templete1::OnPlay);
}

void UI_LevelManager_Templete1::Start() { setDefaultLevel(); }

void UI_LevelManager_Templete1::setDefaultLevel() {
    Log::Debug("level NO value before :" + std::to_string(Prefs::GetInt(keys::pref::TaskLevel)));
    setIfUnset(keys::pref::TaskLevel);
    setIfUnset(keys::pref::TaskUnlocked);
    const int unlocked = record(keys::pref::TaskUnlocked);
    Log::Debug("Unlocked level are :" + std::to_string(unlocked));
    Log::Debug("level NO are :" + std::to_string(Prefs::GetInt(keys::pref::TaskLevel)));
    // Marks are cleared only while the chosen task is within the unlocked ones. With 3 unlocked
    // and task 2 chosen, buttons 0 to 2 lose theirs; with task 4 chosen, all marks stay as the
    // scene has them.
    if (unlocked < record(keys::pref::TaskLevel)) return;
    for (int i = 0; i < unlocked && i < static_cast<int>(levelNumbers.size()); ++i) {
        GameObject* button = levelNumbers[static_cast<size_t>(i)].get();
        if (button && button->transform()->childCount() > 0) button->transform()->GetChild(0)->gameObject()->SetActive(false);
    }
}

void UI_LevelManager_Templete1::GetlevelSetImage(Image* ClickedImage) {
    if (!ClickedImage) { Log::WarnOnce("UI_LevelManager_Templete1: GetlevelSetImage needs the button's Image"); return; }
    // The button's place among its siblings is the level number less one, so the order in the
    // scene matters. The third button gives 2, needs 3 unlocked and starts task 3.
    const int s = ClickedImage->transform()->GetSiblingIndex();
    if (record(keys::pref::TaskUnlocked) < s + 1) {
        if (lockedPanel) lockedPanel->SetActive(true);
        return;
    }
    playClickSound();
    Log::Debug("pressed image value : " + std::to_string(s));
    // A button beyond the end of the sprite list keeps its image and still starts its task.
    if (s < static_cast<int>(PressedImages.size())) ClickedImage->sprite = PressedImages[static_cast<size_t>(s)];
    playTask(s + 1);
}

void UI_LevelManager_Templete1::playTask(int task) {
    // Stored before ChooseSiteTask and the scene load, so that whatever reads the record from here
    // on finds the new task.
    Prefs::SetInt(keys::pref::TaskLevel, task);
    Gameconstant::ChooseSiteTask();
    SceneManager::LoadScene(kChosenLevelBuildIndex);
}

void UI_LevelManager_Templete1::OnOK() {
    playClickSound();
    if (lockedPanel) lockedPanel->SetActive(false);
}

void UI_LevelManager_Templete1::OnBack() {
    playClickSound();
    Log::Debug("on Back is called");
    SceneManager::LoadScene(kBackBuildIndex);
}

// Play goes on with the task the record stands at: the newest open one.
void UI_LevelManager_Templete1::OnPlay() {
    Log::Debug("on Play is called && loading level :" + std::to_string(Prefs::GetInt(keys::pref::TaskLevel)));
    const int open = std::min(record(keys::pref::TaskUnlocked), Gameconstant::kSiteTasks);
    // std::clamp below needs an upper bound of at least 1.
    if (open < 1) return;
    playClickSound();
    // With open at 4, a record of 6 starts task 4 and a record of 0 starts task 1.
    playTask(std::clamp(record(keys::pref::TaskLevel), 1, open));
}

} // namespace gb
