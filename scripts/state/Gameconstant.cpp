#include "scripts/state/Gameconstant.h"

namespace gb {

GB_DEFINE_COMPONENT(Gameconstant)

void Gameconstant::describe(TypeInfo<Gameconstant>&) {}

void Gameconstant::ResetStatics() {
    selectedlevel = 1;
    siteTask = false;
    controls = "Steering";
}

} // namespace gb
