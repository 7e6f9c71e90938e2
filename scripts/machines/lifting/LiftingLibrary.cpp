#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/lifting/RepairRoad.h"
#include "scripts/machines/lifting/streamRollerTyresMovement.h"
#include "scripts/machines/lifting/streamWorking.h"

namespace gb {

void RegisterLiftingScripts(TypeRegistry& r) {
    r.add<RepairRoad>();
    r.add<streamRollerTyresMovement>();
    r.add<streamWorking>();
}

void ResetLiftingStatics() {}

} // namespace gb
