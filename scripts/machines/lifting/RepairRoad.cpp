#include "scripts/machines/lifting/RepairRoad.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/io/Prefs.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/LookAt.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/GoalCounter.h"
#include "scripts/state/LevelOutcome.h"

#include <string>

namespace gb {

GB_DEFINE_COMPONENT(RepairRoad)

void RepairRoad::describe(TypeInfo<RepairRoad>& t) {
    t.field("count", &RepairRoad::count, "patches counted so far").range(0, 1000);
    t.field("levelCompleteDialog", &RepairRoad::levelCompleteDialog);
    t.field("sound_GP", &RepairRoad::sound_GP);
    t.field("LevelCompleteSound", &RepairRoad::LevelCompleteSound);
    t.field("LookAtScript", &RepairRoad::LookAtScript, "unused");
    t.field("ObjPanel", &RepairRoad::ObjPanel, "unused");
    t.field("Objtext", &RepairRoad::Objtext, "unused");
    t.method("MuteSound", &RepairRoad::MuteSound);
}

void RepairRoad::Start() {
    z = 0;
    totalPlayed = Prefs::GetInt(keys::pref::LevelComplete);
    if (goal() > 0) GoalCounter::Report(count, goal(), goalLabel());
}

const char* RepairRoad::goalLabel() { return Gameconstant::selectedlevel == 8 ? "DASHES PAINTED" : "PATCHES FLATTENED"; }

int RepairRoad::goal() {
    switch (Gameconstant::selectedlevel) {
    case 2: return kRepairGoal;
    case 8: return kPaintGoal;
    default: return 0;
    }
}

// At or above the goal rather than equal to it: two patches counted between two frames
// must not step over the goal and leave the level unfinishable.
void RepairRoad::Update() {
    const int target = goal();
    if (target == 0 || count < target || once) return;
    once = true;
    StartCoroutine(complete());
}

void RepairRoad::OnTriggerEnter(Collider* other) {
    GameObject* patch = other ? other->gameObject() : nullptr;
    if (!patch) return;
    if (patch->CompareTag(keys::tag::Repair)) flatten(patch, "count");
    if (patch->CompareTag(keys::tag::Paint)) flatten(patch, "COUNT : ");
}

// The patch is retagged as well as destroyed: its removal waits for the end of the frame,
// and a second collider of the roller touching it meanwhile must not count it again.
void RepairRoad::flatten(GameObject* patch, const char* line) {
    patch->tag = keys::tag::Untagged;
    Destroy(patch);
    ++count;
    Log::Debug(line + std::to_string(count));
    if (goal() > 0) GoalCounter::Report(count, goal(), goalLabel());
}

Routine RepairRoad::complete() {
    return LevelOutcome::Run(LevelOutcome::Of("RepairRoad.complete"), {levelCompleteDialog, sound_GP, {}, nullptr});
}

void RepairRoad::MuteSound() {
    allSources.clear();
    gameObject()->scene()->ForEachObject([this](GameObject* g) {
        for (AudioSource* s : g->GetComponents<AudioSource>()) allSources.emplace_back(s);
    }, false);
    for (const Ref<AudioSource>& s : allSources)
        if (s) s->setEnabled(false);
    if (!LevelCompleteSound) return;
    LevelCompleteSound->setEnabled(true);
    LevelCompleteSound->Play();
}

} // namespace gb
