/*
 * Turns a camera's settings into a pixel rectangle and view and projection matrices, and converts
 * points between world, viewport and screen space. Viewport space is the hub: x and y run 0 to 1
 * across the camera's rect, and z is the depth along its forward axis. Sizes come from Screen on
 * every call, so results follow a resize.
 */
#include "platform/render/Camera.h"

#include "platform/core/World.h"
#include "platform/ui/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(Camera)

void Camera::describe(TypeInfo<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView, "vertical").range(1, 179).hint(FieldHint::Angle);
    t.field("nearClipPlane", &Camera::nearClipPlane).range(0.001, 1000).unit("m");
    t.field("farClipPlane", &Camera::farClipPlane).range(0.01, 1000000).unit("m");
    t.field("depth", &Camera::depth, "draw order, lower first").range(-1000, 1000);
    t.field("rect", &Camera::rect, "viewport x, y, width, height").range(0, 1);
    t.field("clearFlags", &Camera::clearFlags);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("cullingMask", &Camera::cullingMask, "layer bits").range(-2147483648, 2147483647);
}

Camera* Camera::main() {
    // Asked several times a frame: the tagged objects go into a list kept for the next call.
    static std::vector<GameObject*> tagged;
    tagged.clear();
    if (World* w = World::TryGet()) {
        w->active().FindAllWithTag("MainCamera", tagged);
        w->survivors().FindAllWithTag("MainCamera", tagged);
    }
    for (GameObject* g : tagged)
        for (const auto& c : g->components())
            if (auto* cam = detail::componentAs<Camera>(c.get()); cam && !c->destroyed() && cam->enabled()) return cam;
    // Also the result when there is no world, since the list is then empty.
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    allCameras(out);
    return out;
}

void Camera::allCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : All())
        if (c->isActiveAndEnabled() && !c->destroyed()) out.push_back(c);
    // A stable insertion sort: a handful of cameras, and no memory taken as a stable sort takes it.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

// Clamps the edges rather than the size, so a rect hanging off the screen is cut. On an 800 pixel
// wide screen, x 0.5 with width 1 gives a left edge of 400 and a width of 400.
glm::vec4 Camera::pixelRect() const {
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    const auto w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

float Camera::aspect() const {
    const glm::vec4 r = pixelRect();
    // An empty rect or screen gives 1, which keeps the projection and the conversions from
    // dividing by zero.
    return r.w > 0.0f && r.z > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Only position and rotation go in, so the object's scale does not distort the view.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // The world is left-handed with +Z forward; OpenGL's view looks along -Z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    const float nearZ = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near, as the projection divides by their difference: near 1 and far 0.5
    // gives far 1.001.
    const float farZ = std::max(farClipPlane, nearZ * 1.001f);
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)), aspect(), nearZ, farZ);
}

namespace {

// Uses the same clamp as projectionMatrix so that converted points agree with the drawn image. At
// 90 degrees the result is 1.
float tanHalfFov(const Camera& c) { return std::tan(glm::radians(std::clamp(c.fieldOfView, 1e-3f, 179.0f)) * 0.5f); }

} // namespace

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    const float th = tanHalfFov(*this);
    // Half the view's height at depth z is th * z. With 90 degrees, aspect 2 and v = (1, 0.5, 10),
    // local is (20, 0, 10).
    const glm::vec3 local((v.x * 2 - 1) * th * aspect() * v.z, (v.y * 2 - 1) * th * v.z, v.z);
    return transform()->position() + transform()->rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 local = glm::inverse(transform()->rotation()) * (world - transform()->position());
    const float th = tanHalfFov(*this);
    // A point in the camera's plane has no projection; keep it finite and far off-screen.
    const float z = std::abs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z == 0.0f ? 1.0f : local.z) : local.z;
    // The returned z is the true depth, not the adjusted divisor. Behind the camera it is negative
    // and x and y come out mirrored, so test z before using them.
    return {local.x / (z * th * aspect()) * 0.5f + 0.5f, local.y / (z * th) * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const glm::vec4 r = pixelRect();
    // An axis with no size gives 0 instead of a division by zero. With a left edge of 400 and a
    // width of 400, x 600 becomes 0.5.
    return {r.z > 0 ? (s.x - r.x) / r.z : 0.0f, r.w > 0 ? (s.y - r.y) / r.w : 0.0f, s.z};
}

// s.z passes through unchanged as the depth in front of the camera; at 0, every pixel maps to the
// camera's own position.
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

} // namespace gb
