/*
 * Turns the drum about its local z axis each frame at one of two speeds.
 */
#include "scripts/machines/lifting/MixerTruckDrum.h"

#include "platform/core/Time.h"
#include "scripts/machines/lifting/MixerTruckParking.h"

namespace gb {

GB_DEFINE_COMPONENT(MixerTruckDrum)

void MixerTruckDrum::describe(TypeInfo<MixerTruckDrum>& t) {
    t.field("drum", &MixerTruckDrum::drum, "turns about its local z axis");
    t.field("turnSpeed", &MixerTruckDrum::turnSpeed, "degrees per second while driving").range(-3600, 3600).unit("deg/s");
    t.field("pouringSpeed", &MixerTruckDrum::pouringSpeed, "degrees per second while filling or unloading").range(-3600, 3600).unit("deg/s");
}

void MixerTruckDrum::Update() {
    if (!drum) return;
    // The flag is static and shared by the parking zones, so the drum needs no link to one. With a
    // 0.02 s frame the defaults give 4.4 degrees while pouring and 0.9 while driving.
    const float speed = MixerTruckParking::Pouring() ? pouringSpeed : turnSpeed;
    drum->transform()->Rotate(glm::vec3(0, 0, 1), speed * Time::deltaTime);
}

} // namespace gb
