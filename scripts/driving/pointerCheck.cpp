#include "scripts/driving/pointerCheck.h"

namespace gb {

GB_DEFINE_COMPONENT(pointerCheck)

void pointerCheck::describe(TypeInfo<pointerCheck>&) {}

void pointerCheck::Start() {
    GameObject* car = GameObject::FindWithTag("Maincar");
    if (!car) return;
    transform()->SetParent(car->transform(), true);
}

} // namespace gb
