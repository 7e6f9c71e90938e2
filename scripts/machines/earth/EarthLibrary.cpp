#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/earth/checkdropedsurface.h"
#include "scripts/machines/earth/cudedropscript.h"
#include "scripts/machines/earth/stoneDestructor.h"

namespace gb {

void RegisterEarthScripts(TypeRegistry& r) {
    r.add<stoneDestructor>();
    r.add<cudedropscript>();
    r.add<checkdropedsurface>();
}

void ResetEarthStatics() {}

} // namespace gb
