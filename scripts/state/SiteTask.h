#pragma once
// SiteTask: on a site task's group. When LevelManager shows the group, the machines the task
// uses (children of "Vehicles", by name) are shown on the group's spawn points, pair by pair,
// and the objective panel reads the task's objective; LevelManager then makes the first
// machine the active vehicle.
//
//   {"type": "SiteTask", "objective": "Clear the ice field with the plow.",
//    "vehicles": ["blowerTruck", "Dumper"], "spawns": ["#plowSpawn", "#dumperSpawn"]}
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace gb {

class SiteTask : public Component {
    GB_COMPONENT(SiteTask, Component)
public:
    std::string objective;                   // the objective panel's text
    std::vector<std::string> vehicles;       // names of children of "Vehicles"
    std::vector<Ref<GameObject>> spawns;     // where each stands, same order

    void Awake() override;

private:
    void showMachines();
};

} // namespace gb
