/*
 * Registers and resets only Gameconstant and Constants; StateTypes.cpp defines the same two
 * functions, so a program links one or the other.
 */
#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/state/Constants.h"
#include "scripts/state/Gameconstant.h"

namespace gb {

void RegisterStateScripts(TypeRegistry& r) {
    r.add<Gameconstant>();
    r.add<Constants>();
}

void ResetStateStatics() {
    Gameconstant::ResetStatics();
    Constants::ResetStatics();
}

} // namespace gb
