#include "scripts/machines/earth/LoaderTruckToolInput.h"

#include "platform/ui/Slider.h"
#include "scripts/driving/SoundManager.h"

namespace gb {

GB_DEFINE_COMPONENT(LoaderTruckToolInput)

void LoaderTruckToolInput::describe(TypeInfo<LoaderTruckToolInput>& t) {
    t.field("sound1", &LoaderTruckToolInput::sound1, "the lever sound");
    t.method("RotateArm", &LoaderTruckToolInput::RotateArm);
    t.method("ReleaseButton", &LoaderTruckToolInput::ReleaseButton);
}

void LoaderTruckToolInput::Start() { loaderBar = false; }

void LoaderTruckToolInput::RotateArm() {
    if (sound1) sound1->playCollision();
    loaderBar = true;
}

void LoaderTruckToolInput::ReleaseButton() {
    if (GameObject* lever = GameObject::Find(kArmLever))
        if (auto* slider = lever->GetComponent<Slider>()) slider->setValue(0.5f);
    loaderBar = false;
    if (sound1) sound1->StopCollisionSound();
}

} // namespace gb
