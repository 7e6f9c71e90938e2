#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/earth/DumperTruckWorking.h"
#include "scripts/machines/earth/DumperWorkingToolInput.h"
#include "scripts/machines/earth/dumperArow.h"

namespace gb {

void RegisterEarthScripts(TypeRegistry& r) {
    r.add<DumperWorkingToolInput>();
    r.add<DumperTruckWorking>();
    r.add<dumperArow>();
}

void ResetEarthStatics() {
    DumperWorkingToolInput::ResetStatics();
}

} // namespace gb
