#pragma once
// UI_LevelManager_Templete1: the older, template-style level chooser. Reads "LevelNo" and
// "UnLockedLevels", hides the lock marks of unlocked levels, shows the locked panel for a
// locked choice and loads build index 2 for an unlocked one; Play starts the newest open one.
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace gb {

class Image;
class SoundManager;

class UI_LevelManager_Templete1 : public Component {
    GB_COMPONENT(UI_LevelManager_Templete1, Component)
public:
    Ref<GameObject> lockedPanel;                 // shown for a locked level
    std::vector<std::string> PressedImages;      // sprite per level, shown on the chosen button
    std::vector<Ref<GameObject>> levelNumbers;   // level buttons in order; child 0 is the lock mark
    std::vector<std::string> NormalImages;       // kept for the scenes; unused
    Ref<SoundManager> sound1;                    // kept for the scenes; the click comes from "Game play Sound"

    void Start() override;
    void setDefaultLevel();
    // Bound to each level button with the button's own image.
    void GetlevelSetImage(Image* ClickedImage);
    void OnOK();
    void OnBack();
    void OnPlay();

private:
    void playTask(int task);
};

} // namespace gb
