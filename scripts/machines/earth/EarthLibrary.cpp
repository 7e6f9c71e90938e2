#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/earth/ExcavatorWorkingToolsInput.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/machines/earth/craneworking.h"

namespace gb {

void RegisterEarthScripts(TypeRegistry& r) {
    r.add<ExcavatorWorkingToolsInput>();
    r.add<craneworking>();
    r.add<ScoopWorking>();
}

void ResetEarthStatics() {
    ExcavatorWorkingToolsInput::ResetStatics();
    craneworking::ResetStatics();
    ScoopWorking::ResetStatics();
}

} // namespace gb
