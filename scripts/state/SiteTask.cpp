#include "scripts/state/SiteTask.h"

#include "platform/core/Log.h"
#include "scripts/GameKeys.h"

namespace gb {

GB_DEFINE_COMPONENT(SiteTask)

void SiteTask::describe(TypeInfo<SiteTask>& t) {
    t.field("vehicles", &SiteTask::vehicles, "names of children of Vehicles");
    t.field("spawns", &SiteTask::spawns, "spawn point of each vehicle, same order");
}

// Awake, not Start: the machines stand on their spots before LevelManager hands one over.
void SiteTask::Awake() {
    GameObject* owner = GameObject::Find(keys::name::Vehicles);
    if (!owner) { Log::WarnOnce("SiteTask: no \"Vehicles\" object"); return; }
    for (size_t i = 0; i < vehicles.size(); ++i) {
        Transform* vehicle = owner->transform()->Find(vehicles[i]);
        if (!vehicle) { Log::WarnOnce("SiteTask: no vehicle \"" + vehicles[i] + "\""); continue; }
        if (i < spawns.size() && spawns[i]) {
            const Transform* spot = spawns[i]->transform();
            vehicle->setPosition(spot->position());
            vehicle->setRotation(spot->rotation());
        }
        vehicle->gameObject()->SetActive(true);
    }
}

} // namespace gb
