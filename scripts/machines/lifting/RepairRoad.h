#pragma once
// RepairRoad: on the road roller, whose trigger volume touches the patches of its two
// levels. Each "repair" or "paint" patch it touches is removed and counted; at the level's
// goal the roller runs its own level-success sequence, once.
#include "platform/core/Routine.h"
#include "platform/reflect/TypeRegistry.h"

#include <vector>

namespace gb {

class AudioSource;
class LookAt;
class Text;

class RepairRoad : public Component {
    GB_COMPONENT(RepairRoad, Component)
public:
    static constexpr int kRepairGoal = 22;   // "repair" patches of level 2
    static constexpr int kPaintGoal = 104;   // "paint" spots of level 8

    int count = 0;                           // patches flattened or painted this scene run
    Ref<GameObject> levelCompleteDialog;     // the level-complete panel
    Ref<GameObject> sound_GP;                // gameplay sound object, hidden at completion
    Ref<AudioSource> LevelCompleteSound;     // played by MuteSound
    Ref<LookAt> LookAtScript;                // unused by the roller
    Ref<GameObject> ObjPanel;                // unused by the roller
    Ref<Text> Objtext;                       // unused by the roller

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

    Routine complete();
    // Silences every audio source of the scene and plays LevelCompleteSound.
    void MuteSound();

    bool started() const { return once; }
    // What the HUD's count names on the selected level.
    static const char* goalLabel();

private:
    // The goal of the selected level; 0 on levels without one.
    static int goal();
    void flatten(GameObject* patch, const char* line);

    bool once = false;
    std::vector<Ref<AudioSource>> allSources;
    int totalPlayed = 0;   // "LevelComplete", read at scene start
    int z = 0;
};

} // namespace gb
