#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/earth/LoaderTruckToolInput.h"
#include "scripts/machines/earth/LoaderTruckToolWorking.h"

namespace gb {

void RegisterEarthScripts(TypeRegistry& r) {
    r.add<LoaderTruckToolInput>();
    r.add<LoaderTruckToolWorking>();
}

void ResetEarthStatics() { LoaderTruckToolInput::ResetStatics(); }

} // namespace gb
