#include "scripts/driving/CameraClipper.h"

#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace gb {

GB_DEFINE_COMPONENT(CameraClipper)

void CameraClipper::describe(TypeInfo<CameraClipper>& t) {
    t.field("charRotationSpeed", &CameraClipper::charRotationSpeed, "not read").range(-10000, 10000);
    t.field("camRotateSpeed", &CameraClipper::camRotateSpeed, "not read").range(-10000, 10000);
    t.field("vertSpeed", &CameraClipper::vertSpeed, "not read").range(-10000, 10000);
    t.field("reverseVertical", &CameraClipper::reverseVertical, "not read");
}

namespace {
// Corners and edge midpoints of the near plane, in viewport coordinates.
constexpr glm::vec2 kSamples[8] = {{0, 0}, {0.5f, 0}, {1, 0}, {0, 0.5f}, {1, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}};
} // namespace

void CameraClipper::OnEnable() {
    pivot = transform();
    myCamera = Camera::main();
    camTransform = myCamera ? myCamera->transform() : nullptr;
    mask = Layers::GetMask({"Default"});
    if (!camTransform) return;
    camTransform->setPosition(pivot->TransformPoint(glm::vec3(0, 0, offset)));
}

bool CameraClipper::viewBlocked(float d) const {
    const glm::vec3 from = camTransform->position();
    for (const glm::vec2& s : kSamples) {
        const glm::vec3 to = myCamera->ViewportToWorldPoint(glm::vec3(s, d));
        if (Physics::Linecast(from, to, mask)) return true;
    }
    return false;
}

void CameraClipper::Update() {
    steps_ = 0;
    if (!myCamera || !camTransform) return;
    const float d = myCamera->nearClipPlane;
    while (steps_ < kMaxSteps && viewBlocked(d)) {
        camTransform->setLocalPosition(camTransform->localPosition() + camTransform->forward() * d);
        ++steps_;
    }
}

} // namespace gb
