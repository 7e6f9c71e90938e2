#pragma once
// levelManage: turns the shared gameplay scene into the selected level. Its children are
// the ten level groups (child index = level - 1), each with its spawn point as first child
// and arrow targets after it. At scene start it shows the level's group and props, makes
// the level's vehicle the active one ("Maincar") on the spawn point and aims its guidance
// arrow; level 1 first plays the prologue, once per installation.
#include "platform/reflect/TypeRegistry.h"

#include <vector>

namespace gb {

class GameController;
class GameManager;
class LookAt;

class levelManage : public Component {
    GB_COMPONENT(levelManage, Component)
public:
    // Level vehicles (scooper: the excavator; steamRoller: the road roller)
    Ref<GameObject> loader, dumper, scooper, crane, steamRoller, mixerTruck, towerCrane, forkLifter;
    Ref<GameObject> towerCraneControls;                   // the tower crane's panel
    std::vector<Ref<GameObject>> towerCraneDrivingControls;   // 5 controls hidden for the tower crane
    Ref<GameObject> drivingControls;                      // the driving HUD

    // Level props
    Ref<GameObject> woods, sand, bumpyArea, paintArea, cranePicker, mesh1, mesh2, dumper_bricks;

    // Guidance arrows, aimed by the setup
    Ref<LookAt> loader_arrow, dumper_arrow, scoper_arrow, crane_Arrow, steamRollerArrow, mixerTruckArrow,
        forkLifterArrow;
    Ref<GameObject> arrow_dumper, arow_of1, arow_of2;     // arrows hidden in some levels

    // Prologue of level 1
    Ref<GameObject> refPrologue;        // carries the Prologue dialogue (StartPrologue, textBG)
    Ref<GameObject> prologueCutscene;   // first four children are its shots
    Ref<GameObject> prologueCamera;

    Ref<GameController> refGameController;
    Ref<GameManager> refGameManager;

    void Start() override;
    // Level 1 after the prologue (or without it once it has been seen).
    void LevelOne();

    GameObject* group(int index) const;   // child `index`; null when absent

private:
    void takeCarriedArrows();
    void setUp(int level);
    void startPrologue();
    // Shows the group, tags and shows the vehicle, shows the props, aims the arrow at the
    // target and places the vehicle on the spawn point of group `spawnGroup`.
    void driveLevel(int level, const Ref<GameObject>& vehicle, std::vector<GameObject*> props,
                    const Ref<LookAt>& arrow, GameObject* target, int spawnGroup);
    void towerCraneLevel(int level);
    GameObject* groupChild(int index, int child) const;
    GameObject* prologueTextBG() const;
};

} // namespace gb
