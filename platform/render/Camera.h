#pragma once
// Camera: a perspective view from its object along the object's forward axis (+Z).
// Cameras draw in order of depth (lower first) into their viewport rectangle; the main
// camera is the first enabled camera on an active object tagged "MainCamera".
//
// Coordinates: viewport (0, 0) is the bottom left of the camera's rectangle and (1, 1) its
// top right; screen points are pixels of the whole screen from its bottom left. The z of a
// viewport or screen point is the distance in front of the camera, in metres.
#include "platform/core/Color.h"
#include "platform/core/EnumNames.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Registered.h"

#include <glm/glm.hpp>
#include <vector>

namespace gb {

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

template <> struct EnumNames<CameraClear> {
    static constexpr std::array<const char*, 4> names = {"Sky", "SolidColor", "DepthOnly", "Nothing"};
};

class Camera : public Component, public Registered<Camera> {
    GB_COMPONENT(Camera, Component)
public:
    Camera() : Registered(this) {}

    float fieldOfView = 60.0f;          // vertical, degrees
    float nearClipPlane = 0.3f;         // metres
    float farClipPlane = 1000.0f;       // metres
    float depth = 0.0f;                 // draw order, lower first
    glm::vec4 rect{0, 0, 1, 1};         // viewport x, y, width, height as parts of the screen
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};   // for SolidColor
    int cullingMask = -1;               // layers drawn, one bit per layer

    static Camera* main();
    // Enabled cameras on active objects, lowest depth first (creation order among equals).
    static std::vector<Camera*> allCameras();
    static void allCameras(std::vector<Camera*>& out);   // into a buffer the caller keeps

    // Screen pixels of the viewport: x, y, width, height.
    glm::vec4 pixelRect() const;
    float aspect() const;

    // Matrices, for OpenGL's conventions (the view looks along -Z) --------------------
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    // Point conversions -----------------------------------------------------------------
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
};

} // namespace gb
