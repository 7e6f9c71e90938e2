/*
 * Maps level and task numbers to pilot factories through tables, and finds the scene objects the
 * pilots act on. The lookups search afresh on every call and keep nothing, so a change of vehicle
 * shows at the next call.
 */
#include "scripts/autopilot/Pilot.h"

#include "platform/core/GameObject.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/CarController.h"
#include "scripts/state/Constants.h"
#include "scripts/state/GameController.h"

namespace gb {

Pilot::~Pilot() = default;

std::unique_ptr<Pilot> MakeLevelPilot(int level) {
    using Factory = std::unique_ptr<Pilot> (*)();
    // Order matters: level n takes entry n - 1, so level 3 reads kLevels[2].
    static constexpr Factory kLevels[] = {MakeLevel1Pilot, MakeLevel2Pilot, MakeLevel3Pilot, MakeLevel4Pilot,
                                          MakeLevel5Pilot, MakeLevel6Pilot, MakeLevel7Pilot, MakeLevel8Pilot,
                                          MakeLevel9Pilot, MakeLevel10Pilot};
    // The bound follows the table's size, so 0 and 11 both give null.
    if (level < 1 || level > static_cast<int>(std::size(kLevels))) return nullptr;
    return kLevels[level - 1]();
}

std::unique_ptr<Pilot> MakeTaskPilot(int task) {
    using Factory = std::unique_ptr<Pilot> (*)();
    static constexpr Factory kTasks[] = {MakeTask1Pilot, MakeTask2Pilot, MakeTask3Pilot, MakeTask4Pilot, MakeTask5Pilot};
    if (task < 1 || task > static_cast<int>(std::size(kTasks))) return nullptr;
    return kTasks[task - 1]();
}

GameController* PilotHud() {
    GameObject* hud = GameObject::Find("GameController");
    // Null also when the object exists without the component.
    return hud ? hud->GetComponent<GameController>() : nullptr;
}

GameObject* PilotVehicle() { return GameObject::FindWithTag(keys::tag::ActiveVehicle); }

GameObject* PilotDrivenVehicle() {
    GameObject* vehicle = PilotVehicle();
    GameController* hud = PilotHud();
    // The null tests must precede the last comparison, which dereferences carscript; a tagged
    // vehicle other than carscript's gives null.
    if (!Constants::gameStart || !vehicle || !hud || !hud->carscript || hud->carscript->gameObject() != vehicle) return nullptr;
    return vehicle;
}

Transform* PilotSpot(const char* marker) {
    GameObject* m = GameObject::Find(marker);
    return m ? m->transform()->GetChild(0) : nullptr;
}

} // namespace gb
