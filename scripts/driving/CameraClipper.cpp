#include "scripts/driving/CameraClipper.h"

#include "platform/cameras/FollowCamera.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

#include <algorithm>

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
        RaycastHit hit;
        if (Physics::Linecast(from, to, hit, mask) && !hit.rigidbody()) return true;
    }
    return false;
}

bool CameraClipper::StillSolidBetween(const glm::vec3& from, const glm::vec3& to, int mask, glm::vec3& hitPoint) {
    constexpr int kSkips = 16;       // moving bodies passed through before giving up
    constexpr float kNudge = 0.02f;  // metres past a skipped body's surface
    const glm::vec3 span = to - from;
    const float length = glm::length(span);
    if (length <= kNudge) return false;
    const glm::vec3 dir = span / length;
    glm::vec3 start = from;
    for (int i = 0; i < kSkips; ++i) {
        RaycastHit hit;
        if (!Physics::Linecast(start, to, hit, mask)) return false;
        if (!hit.rigidbody()) {
            hitPoint = hit.point;
            return true;
        }
        start = hit.point + dir * kNudge;
        if (glm::dot(to - start, dir) <= 0.0f) return false;
    }
    return false;
}

// A machine's root sits on the ground, so the sight line starts a little above what the
// camera follows; from the ground itself it would meet the ground at once.
glm::vec3 CameraClipper::lookPoint() const {
    const auto* follow = camTransform->gameObject()->GetComponent<FollowCamera>();
    if (follow && follow->isActiveAndEnabled() && follow->target)
        return follow->target->position() + glm::vec3(0.0f, kLookLift, 0.0f);
    return pivot->position();
}

void CameraClipper::pullInFrontOfWalls() {
    const glm::vec3 from = lookPoint();
    const glm::vec3 cam = camTransform->position();
    glm::vec3 wall;
    if (!StillSolidBetween(from, cam, mask, wall)) return;
    const glm::vec3 back = from - cam;
    const float length = glm::length(back);
    const float keep = std::min(myCamera->nearClipPlane + kWallGap, glm::distance(from, wall));
    camTransform->setPosition(wall + back / length * keep);
}

// The follow camera damps from where the camera stood: it is given back its own placement
// before it places again, so a mended frame never drags the next one lower or closer.
void CameraClipper::Update() {
    if (!placedSet_ || !camTransform || !followed()) return;
    camTransform->setPosition(placed_);
    placedSet_ = false;
}

bool CameraClipper::followed() const {
    const auto* follow = camTransform->gameObject()->GetComponent<FollowCamera>();
    return follow && follow->isActiveAndEnabled() && follow->target;
}

// Runs after the late pass, so the follow camera's placement of this frame is what it mends.
void CameraClipper::OnPreRender() {
    steps_ = 0;
    if (!myCamera || !camTransform || !pivot) return;
    placed_ = camTransform->position();
    placedSet_ = true;
    pullInFrontOfWalls();
    const float d = myCamera->nearClipPlane;
    while (steps_ < kMaxSteps && viewBlocked(d)) {
        camTransform->setLocalPosition(camTransform->localPosition() + camTransform->forward() * d);
        ++steps_;
    }
}

} // namespace gb
