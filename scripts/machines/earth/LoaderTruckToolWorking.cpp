#include "scripts/machines/earth/LoaderTruckToolWorking.h"

#include "platform/core/Time.h"
#include "platform/ui/Slider.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/earth/LoaderTruckToolInput.h"

namespace gb {
namespace {

float leverValue(const char* name) {
    GameObject* lever = GameObject::Find(name);
    const auto* slider = lever ? lever->GetComponent<Slider>() : nullptr;
    return slider ? slider->value() : 0.5f;
}

} // namespace

GB_DEFINE_COMPONENT(LoaderTruckToolWorking)

void LoaderTruckToolWorking::describe(TypeInfo<LoaderTruckToolWorking>& t) {
    t.field("LoaderArm", &LoaderTruckToolWorking::LoaderArm, "the arm joint (child of the loader)");
    t.field("loaderArmController", &LoaderTruckToolWorking::loaderArmController, "the loader tool panel");
}

float LoaderTruckToolWorking::ArmStep(float v, double qx, float dt) {
    if (v > 0.5f && qx >= kLowerLimit) return -kRate * dt;
    if (v < 0.5f && qx <= kUpperLimit) return kRate * dt;
    return 0.0f;
}

void LoaderTruckToolWorking::Update() {
    if (!LoaderArm) return;
    Transform* parent = LoaderArm->transform()->parent();
    const bool active = parent && parent->gameObject()->CompareTag(keys::tag::ActiveVehicle);
    if (loaderArmController) loaderArmController->SetActive(active);
    if (!active || !LoaderTruckToolInput::loaderBar) return;
    Transform* arm = LoaderArm->transform();
    const float step = ArmStep(leverValue(LoaderTruckToolInput::kArmLever),
                               static_cast<double>(arm->localRotation().x), Time::deltaTime);
    if (step != 0.0f) arm->Rotate({1, 0, 0}, step);
}

void LoaderTruckToolWorking::OnDisable() {
    if (loaderArmController) loaderArmController->SetActive(false);
}

} // namespace gb
