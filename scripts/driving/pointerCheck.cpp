/*
 * Looks up the active vehicle by tag once and reparents to it; if none exists at that moment, the
 * parent stays unchanged.
 */
#include "scripts/driving/pointerCheck.h"

#include "scripts/GameKeys.h"

namespace gb {

GB_DEFINE_COMPONENT(pointerCheck)

void pointerCheck::describe(TypeInfo<pointerCheck>&) {}

void pointerCheck::Start() {
    GameObject* car = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    if (!car) return;
    transform()->SetParent(car->transform(), true);
}

} // namespace gb
