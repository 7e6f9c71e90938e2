#pragma once
// LevelSelecScript: the level selection. Opens the first "levelno" level buttons and locks
// the rest, keeps the glow on the newest open level, and marks a tapped level as the
// selected one with its highlight.
#include "platform/reflect/TypeRegistry.h"

#include <vector>

namespace gb {

class LevelSelecScript : public Component {
    GB_COMPONENT(LevelSelecScript, Component)
public:
    std::vector<Ref<GameObject>> glowImages;        // one glow per level, index = level - 1
    std::vector<Ref<GameObject>> highlightImages;   // one selection highlight per level
    std::vector<Ref<GameObject>> lockImages;        // the ten level buttons (each with a Button)

    void Awake() override;
    void Start() override;
    // Bound to each level button with its level number, 1 to 10.
    void hookLevelSelected(int levelIndex);

private:
    void onOffSelectedLevelImage();
    void setInteractable(int index, bool value);

    int lastSelectedLevel = 1;   // the choice before the last; diagnostics only
};

} // namespace gb
