#include "scripts/state/Gameconstant.h"

#include "platform/io/Prefs.h"
#include "scripts/GameKeys.h"

namespace gb {

GB_DEFINE_COMPONENT(Gameconstant)

void Gameconstant::describe(TypeInfo<Gameconstant>&) {}

const char* Gameconstant::NextSiteTaskScene() {
    const int next = Prefs::GetInt(keys::pref::TaskLevel, 0, keys::pref::RecordMin, keys::pref::RecordMax);
    return next >= 1 && next <= kSiteTasks ? keys::scene::Gameplay : keys::scene::LevelTemplate;
}

void Gameconstant::ResetStatics() {
    selectedlevel = 1;
    siteTask = false;
    controls = "Steering";
}

} // namespace gb
