/*
 * Turns the object by speed times the frame's deltaTime, so 90 degrees per second over 0.02 s
 * gives 1.8 degrees.
 */
#include "platform/samples/Spinner.h"

#include "platform/core/Time.h"

namespace gb {

GB_DEFINE_COMPONENT(Spinner)

void Spinner::describe(TypeInfo<Spinner>& t) {
    t.field("axis", &Spinner::axis, "local axis").range(-1, 1);
    t.field("speed", &Spinner::speed).range(-720, 720).unit("deg/s");
    t.method("Reverse", &Spinner::Reverse);
}

void Spinner::Update() { transform()->Rotate(axis, speed * Time::deltaTime); }

} // namespace gb
