#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/lifting/ChangeChainTexture.h"
#include "scripts/machines/lifting/CraneWrokingToolInput.h"
#include "scripts/machines/lifting/LoadingControlScript.h"
#include "scripts/machines/lifting/Longcraneworking.h"
#include "scripts/machines/lifting/RepairRoad.h"
#include "scripts/machines/lifting/hookAttach.h"
#include "scripts/machines/lifting/streamRollerTyresMovement.h"
#include "scripts/machines/lifting/streamWorking.h"

namespace gb {

void RegisterLiftingScripts(TypeRegistry& r) {
    r.add<RepairRoad>();
    r.add<streamRollerTyresMovement>();
    r.add<streamWorking>();
    r.add<CraneWrokingToolInput>();
    r.add<Longcraneworking>();
    r.add<hookAttach>();
    r.add<ChangeChainTexture>();
    r.add<LoadingControlScript>();
}

void ResetLiftingStatics() {
    CraneWrokingToolInput::ResetStatics();
    hookAttach::ResetStatics();
}

} // namespace gb
