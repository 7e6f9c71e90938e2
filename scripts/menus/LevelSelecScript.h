#pragma once
// LevelSelecScript: the level selection. Opens the first "levelno" level buttons and locks
// the rest, keeps the glow on the newest open level, and marks a tapped level as the
// selected one with its highlight. A locked level shows its lock mark, and a press on it
// says what opens it. "Watch best run" plays the selected level's kept best run in a window
// of its own, as `--replay` plays a recording.
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace gb {

class LevelSelecScript : public Component {
    GB_COMPONENT(LevelSelecScript, Component)
public:
    std::vector<Ref<GameObject>> glowImages;        // one glow per level, index = level - 1
    std::vector<Ref<GameObject>> highlightImages;   // one selection highlight per level
    std::vector<Ref<GameObject>> lockImages;        // the ten level buttons (each with a Button)
    std::vector<Ref<GameObject>> lockMarks;         // one lock mark per level, shown while locked
    Ref<GameObject> lockedMessage;                  // carries the Text that says what opens a level

    void Awake() override;
    void Start() override;
    void Update() override;
    // "Level 3 is locked: finish level 2 to open it."
    static std::string LockedText(int level);
    // Bound to each level button with its level number, 1 to 10.
    void hookLevelSelected(int levelIndex);
    void WatchBestRun();
    // The arguments of the run that plays the level's kept best run (the data folder's).
    static std::vector<std::string> WatchArguments(int level);

private:
    void onOffSelectedLevelImage();
    void setInteractable(int index, bool value);
    int lockedLevelAt(glm::vec2 screen) const;   // 0: no locked level there
    int lockedLevelFocused() const;              // 0: the keys' focus is on no locked level
    void sayLocked(int level);
    void showSelection();

    int lastSelectedLevel = 1;   // the choice before the last; diagnostics only
    int focusedLocked_ = 0;      // the locked level under the keys' focus, 0: none
};

} // namespace gb
