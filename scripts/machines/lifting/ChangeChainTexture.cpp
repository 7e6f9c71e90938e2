/*
 * Moves a texture along its v axis according to the rpm of a vehicle's wheel 0. Start looks up the
 * controller once on the direct parent, and Update does nothing if none was found.
 */
#include "scripts/machines/lifting/ChangeChainTexture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/CarController.h"

#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(ChangeChainTexture)

void ChangeChainTexture::describe(TypeInfo<ChangeChainTexture>&) {}

void ChangeChainTexture::Start() {
    Transform* parent = transform()->parent();
    if (!parent || !parent->gameObject()->CompareTag(keys::tag::ActiveVehicle)) return;
    carscript = parent->gameObject()->GetComponent<CarController>();
}

void ChangeChainTexture::Update() {
    if (!carscript) return;
    WheelCollider* wheel = carscript->wheel(0);
    if (!wheel) return;
    const float rpm = wheel->rpm();
    // The absolute value lets both directions scroll. At or below the threshold the last offset is
    // kept, so the track stands still.
    if (std::abs(rpm) <= kMinRpm) return;
    auto* renderer = gameObject()->GetComponent<MeshRenderer>();
    if (!renderer) return;
    renderer->material().mainTextureOffset = {0.0f, static_cast<float>(Time::time) * rpm};
}

} // namespace gb
