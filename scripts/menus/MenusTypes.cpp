/*
 * Registers the menu components with the type registry and resets the static state that three of
 * them keep outside their instances.
 */
#include "scripts/GameTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/menus/AdsManager.h"
#include "scripts/menus/Add_MainMenu.h"
#include "scripts/menus/EventSystemChecker.h"
#include "scripts/menus/ExitCall.h"
#include "scripts/menus/HrefManager.h"
#include "scripts/menus/LevelSelecScript.h"
#include "scripts/menus/LinkNote.h"
#include "scripts/menus/SceneCall.h"
#include "scripts/menus/SettingsPanel.h"
#include "scripts/menus/RecordBadge.h"
#include "scripts/menus/Showroom.h"
#include "scripts/menus/SplashManage.h"
#include "scripts/menus/SplashScreenScript.h"
#include "scripts/menus/UI_LevelManager_Templete1.h"

namespace gb {

void RegisterMenuScripts(TypeRegistry& r) {
    r.add<AdsManager>();
    r.add<Add_MainMenu>();
    r.add<SceneCall>();
    r.add<SplashScreenScript>();
    r.add<ExitCall>();
    r.add<EventSystemChecker>();
    r.add<SplashManage>();
    r.add<HrefManager>();
    r.add<LevelSelecScript>();
    r.add<UI_LevelManager_Templete1>();
    r.add<SettingsPanel>();
    r.add<LinkNote>();
    r.add<Showroom>();
    r.add<RecordBadge>();
}

// SettingsPanel forgets its open panel and that the display was applied, so the next ApplyStored
// asks for a stored window mode again. LinkNote drops the note that Open reports to.
void ResetMenuStatics() {
    AdsManager::ResetStatics();
    SettingsPanel::ResetStatics();
    LinkNote::ResetStatics();
}

} // namespace gb
