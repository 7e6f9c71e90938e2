#pragma once
// CraneLevers: a crane panel's swing, boom and telescope (or trolley) levers worked as a
// player works them, one at a time. With Hands::Stick a lever's slider is set and its own
// press handler called, as a finger on the panel does, and the panel's release handler lets
// go; a lever something else let go of is pressed again. With Hands::Keys a lever is its key
// pair (R / F swing, T / G boom, U / J telescope; the first pushes), and no key changes within
// RouteDriver::kMinHold of its last change.
//
//   CraneLevers levers("MobileCranePanel");
//   levers.Hold(CraneLevers::Lever::Boom, 1.0f);   // until another is held, or Lever::None
#include "scripts/autopilot/RouteDriver.h"

namespace gb {

class CraneLevers {
public:
    enum class Lever { None, Swing, Boom, Telescope };

    explicit CraneLevers(const char* panel, RouteDriver::Hands hands = RouteDriver::Hands::Stick)
        : panel_(panel), hands_(hands) {}

    void Hold(Lever lever, float value);

    // Degrees the boom, standing at `axis` with its tip at `tip`, swings to point at `target`:
    // positive clockwise seen from above, -180 to 180.
    static float SwingTo(glm::vec2 target, glm::vec3 axis, glm::vec3 tip);

private:
    void holdKey(Lever lever, float value);

    const char* panel_;
    RouteDriver::Hands hands_;
    Lever held_ = Lever::None;
    float heldValue_ = 0.5f;
    Key key_ = Key::None;
    double keyChanged_ = -1.0;
};

} // namespace gb
