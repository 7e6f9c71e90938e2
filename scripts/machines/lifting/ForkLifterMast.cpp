/*
 * Moves the carriage at a steady speed between its rest height and a raised height, chosen anew
 * each frame by whether the load is shown.
 */
#include "scripts/machines/lifting/ForkLifterMast.h"

#include "platform/core/Time.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(ForkLifterMast)

void ForkLifterMast::describe(TypeInfo<ForkLifterMast>& t) {
    t.field("carriage", &ForkLifterMast::carriage, "moves along the mast; no collider");
    t.field("load", &ForkLifterMast::load, "stack on the forks");
    t.field("liftHeight", &ForkLifterMast::liftHeight, "m above rest").range(0, 20).unit("m");
    t.field("liftSpeed", &ForkLifterMast::liftSpeed, "m/s").range(0, 10).unit("m/s");
}

void ForkLifterMast::Start() {
    // Taken once, before any movement, so that the heights do not drift.
    if (carriage) restHeight_ = carriage->transform()->localPosition().y;
}

void ForkLifterMast::Update() {
    if (!carriage) return;
    const float goal = restHeight_ + (load && load->activeSelf() ? liftHeight : 0.0f);
    glm::vec3 p = carriage->transform()->localPosition();
    const float step = liftSpeed * Time::deltaTime;
    // The clamp stops the carriage exactly at the goal. At 0.5 m/s a frame of 0.02 s moves it 0.01
    // m, so 0.7 m takes 1.4 s.
    p.y = p.y < goal ? std::min(goal, p.y + step) : std::max(goal, p.y - step);
    carriage->transform()->setLocalPosition(p);
}

} // namespace gb
