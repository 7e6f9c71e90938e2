/*
 * Prepares a site task as its group wakes: the machines are placed and switched on first, then the
 * objective is written into the text object that GameManager refers to. A missing scene object
 * ends only the step that needs it, and a task without an objective leaves the panel's text as it
 * was.
 */
#include "scripts/state/SiteTask.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/state/GameManager.h"

namespace gb {

GB_DEFINE_COMPONENT(SiteTask)

void SiteTask::describe(TypeInfo<SiteTask>& t) {
    t.field("objective", &SiteTask::objective, "the objective panel's text");
    t.field("vehicles", &SiteTask::vehicles, "names of children of Vehicles");
    t.field("spawns", &SiteTask::spawns, "spawn point of each vehicle, same order");
}

// Awake, not Start: the machines stand on their spots before LevelManager hands one over.
void SiteTask::Awake() {
    showMachines();
    if (objective.empty()) return;
    GameObject* hud = GameObject::Find(keys::name::GameManager);
    auto* manager = hud ? hud->GetComponent<GameManager>() : nullptr;
    auto* line = manager && manager->objctv2 ? manager->objctv2->GetComponent<Text>() : nullptr;
    if (line) line->text = objective;
}

void SiteTask::showMachines() {
    GameObject* owner = GameObject::Find(keys::name::Vehicles);
    if (!owner) { Log::WarnOnce("SiteTask: no \"Vehicles\" object"); return; }
    for (size_t i = 0; i < vehicles.size(); ++i) {
        Transform* vehicle = owner->transform()->Find(vehicles[i]);
        if (!vehicle) { Log::WarnOnce("SiteTask: no vehicle \"" + vehicles[i] + "\""); continue; }
        // A machine with no spawn entry, or an empty one, keeps its place and is still shown: with
        // two names and one spawn, only the first is moved. Moving comes before activation, so a
        // machine that was off wakes on its spot.
        if (i < spawns.size() && spawns[i]) {
            const Transform* spot = spawns[i]->transform();
            vehicle->setPosition(spot->position());
            vehicle->setRotation(spot->rotation());
        }
        vehicle->gameObject()->SetActive(true);
    }
}

} // namespace gb
