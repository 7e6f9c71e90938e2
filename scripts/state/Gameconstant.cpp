#include "scripts/state/Gameconstant.h"

namespace gb {

const char* ControlModeName(ControlMode mode) { return mode == ControlMode::Button ? "Button" : "Steering"; }

std::optional<ControlMode> ParseControlMode(std::string_view text) {
    for (ControlMode mode : {ControlMode::Steering, ControlMode::Button})
        if (text == ControlModeName(mode)) return mode;
    return std::nullopt;
}

GB_DEFINE_COMPONENT(Gameconstant)

void Gameconstant::describe(TypeInfo<Gameconstant>&) {}

void Gameconstant::ResetStatics() {
    selectedlevel = 1;
    siteTask = false;
    controls = ControlMode::Steering;
}

} // namespace gb
