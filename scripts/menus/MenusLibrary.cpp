/*
 * Registers two menu components with the type registry and resets the static state that AdsManager
 * keeps.
 */
#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/menus/AdsManager.h"
#include "scripts/menus/Add_MainMenu.h"

namespace gb {

void RegisterMenuScripts(TypeRegistry& r) {
    r.add<AdsManager>();
    r.add<Add_MainMenu>();
}

void ResetMenuStatics() { AdsManager::ResetStatics(); }

} // namespace gb
