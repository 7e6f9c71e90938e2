#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/earth/DumperTruckWorking.h"
#include "scripts/machines/earth/DumperWorkingToolInput.h"
#include "scripts/machines/earth/ExcavatorWorkingToolsInput.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/machines/earth/craneworking.h"
#include "scripts/machines/earth/dumperArow.h"

namespace gb {

void RegisterEarthScripts(TypeRegistry& r) {
    r.add<ExcavatorWorkingToolsInput>();
    r.add<craneworking>();
    r.add<ScoopWorking>();
    r.add<DumperWorkingToolInput>();
    r.add<DumperTruckWorking>();
    r.add<dumperArow>();
}

void ResetEarthStatics() {
    ExcavatorWorkingToolsInput::ResetStatics();
    craneworking::ResetStatics();
    ScoopWorking::ResetStatics();
    DumperWorkingToolInput::ResetStatics();
}

} // namespace gb
