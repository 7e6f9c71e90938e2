/*
 * Swings a follow camera round its target from mouse or touch drags. Update turns a drag into a
 * yaw and a height offset, and LateUpdate adds these to the target's heading and position and
 * eases the camera there. The two share only the offsets and damping rates, so following goes on
 * without input. Start must set the zones before drags are tested against them.
 */
#include "scripts/driving/FreeRotateCamera.h"

#include "platform/app/Platform.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace gb {

GB_DEFINE_COMPONENT(FreeRotateCamera)

void FreeRotateCamera::describe(TypeInfo<FreeRotateCamera>& t) {
    t.field("target", &FreeRotateCamera::target);
    t.field("distance", &FreeRotateCamera::distance, "metres, default 5").range(0, 1000).unit("m");
    t.field("height", &FreeRotateCamera::height, "metres, default 5").range(-1000, 1000).unit("m");
    t.field("heightDamping", &FreeRotateCamera::heightDamping, "per second, default 5").range(0, 1000).unit("1/s");
    t.field("rotationDamping", &FreeRotateCamera::rotationDamping, "per second, default 2").range(0, 1000).unit("1/s");
    t.method("SetTarget", &FreeRotateCamera::SetTarget);
}

namespace {
constexpr float kMouseMinHeight = -1.0f;
constexpr float kTouchMinHeight = 0.0f;
constexpr float kMaxHeight = 4.5f;
constexpr float kHeightPerPixel = 1.0f / 20.0f;

// Turns the shorter way round: from 350 to 10 the difference of -340 becomes 20, so half way gives
// 360 and not 180. The result may leave 0 to 360, which does no harm to a rotation.
float lerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}
} // namespace

void FreeRotateCamera::Start() {
    isPaused = false;
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    // The zones leave one free band: on a 960 × 640 screen, x from 300 up to 600 and y from 250
    // down to the bottom edge. rect3 runs past the right edge, and rect4 has no size, so it
    // contains no point.
    rect1 = {0, 0, w, 0.390625f * h};
    rect2 = {0, 0, 0.3125f * w, h};
    rect3 = {0.625f * w, 0, 0.41666663f * w, h};
    rect4 = {};
}

void FreeRotateCamera::Release() {
    target = nullptr;
    angle_offsetX = 0.0f;
    height_offsetY = 0.0f;
}

// Drops the old swing so the new target is first seen from behind, at the present height setting.
void FreeRotateCamera::SetTarget(GameObject* obj) {
    target = obj;
    angle_offsetX = 0.0f;
    height_offsetY = height;
}

// Scales by the screen's share of the reference width: 480 becomes 960 on a screen 1920 wide.
float FreeRotateCamera::getX(float valX) { return valX / 960.0f * 100.0f / 100.0f * static_cast<float>(Screen::width); }
float FreeRotateCamera::getY(float valY) { return valY / 640.0f * 100.0f / 100.0f * static_cast<float>(Screen::height); }

// Besides the zones, anything of the HUD under the pointer keeps its press: a modal panel's
// buttons lie in the free band.
bool FreeRotateCamera::inExcludedZone(glm::vec2 screen) const {
    if (inCraneControl || EventSystem::RaycastTop(screen)) return true;
    // Pointer positions count y from the bottom and the zones from the top, so y is flipped before
    // the test.
    const glm::vec2 p(screen.x, static_cast<float>(Screen::height) - screen.y);
    return rect1.Contains(p) || rect2.Contains(p) || rect3.Contains(p) || rect4.Contains(p);
}

void FreeRotateCamera::Update() {
    if (isPaused) return;
    height += 0.01f;
    if (Platform::IsMobile()) readTouch();
    else readMouse();
}

// One drag step in whole pixels: yaw by half the x movement (truncated), height by the y
// movement over 20, scaled by the platform's sign.
void FreeRotateCamera::drag(glm::vec3 pointer, float heightScale, float minHeight) {
    // Integer division cuts toward zero: 5 pixels give 2 degrees, and -5 give -2.
    const int dx = (static_cast<int>(pointer.x) - static_cast<int>(touch1.x)) / 2;
    const int dy = static_cast<int>(pointer.y) - static_cast<int>(touch2.y);
    angle_offsetX += static_cast<float>(dx);
    height_offsetY += static_cast<float>(dy) * heightScale;
    // The limits also catch an offset set elsewhere: 5 from SetTarget's default drops to at most
    // 4.5 on the first drag step.
    height_offsetY = std::clamp(height_offsetY, minHeight, kMaxHeight);
    touch1 = touch2 = pointer;
    heightDamping = kDragDamping;
    rotationDamping = kDragDamping;
}

void FreeRotateCamera::readMouse() {
    // The zone test walks the HUD: only a press, a hold or a release needs it.
    const bool used = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
    if (!used) return;
    const glm::vec3 mouse = Input::mousePosition();
    if (inExcludedZone(mouse)) return;
    // Marks where the drag begins; without it the first step would be measured from the end of the
    // previous drag and the view would jump.
    if (Input::GetMouseButtonDown(0)) touch1 = touch2 = mouse;
    // The negative scale makes the mouse work opposite to a finger: 20 pixels up lowers the camera
    // by 1 m, while the same touch move raises it.
    if (Input::GetMouseButton(0)) drag(mouse, -kHeightPerPixel, kMouseMinHeight);
    if (Input::GetMouseButtonUp(0)) {
        height = kReleaseHeight;
        rotationDamping = kReleaseDamping;
    }
}

void FreeRotateCamera::readTouch() {
    // A second finger stops the drag, as two touches give no single movement to follow.
    if (Input::touchCount() != 1) return;
    const Touch touch = Input::GetTouch(0);
    if (inExcludedZone(touch.position)) return;
    const glm::vec3 pos(touch.position, 0.0f);
    switch (touch.phase) {
    case TouchPhase::Began: touch1 = touch2 = pos; break;
    case TouchPhase::Moved: drag(pos, kHeightPerPixel, kTouchMinHeight); break;
    case TouchPhase::Ended:
        height = kReleaseHeight;
        rotationDamping = kReleaseDamping;
        break;
    default: break;
    }
}

void FreeRotateCamera::LateUpdate() {
    if (isPaused || !target) return;
    const Transform* goal = target->transform();
    Transform* self = transform();
    wantedRotationAngle = goal->eulerAngles().y + angle_offsetX;
    wantedHeight = goal->position().y + height_offsetY;
    currentRotationAngle = self->eulerAngles().y;
    currentHeight = self->position().y;
    // The share of the gap closed grows with frame time: at 2 per second, a 0.02 s frame closes
    // 0.04 of it.
    currentRotationAngle = lerpAngle(currentRotationAngle, wantedRotationAngle, rotationDamping * Time::deltaTime);
    currentHeight += (wantedHeight - currentHeight) * std::clamp(heightDamping * Time::deltaTime, 0.0f, 1.0f);
    currentRotation = glm::angleAxis(glm::radians(currentRotationAngle), glm::vec3(0, 1, 0));
    // Only yaw turns the offset, and y is then replaced, so the level distance to the target stays
    // the same at any height. At yaw 0 and distance 5 the camera sits 5 m back along z.
    glm::vec3 pos = goal->position() - currentRotation * glm::vec3(0, 0, 1) * distance;
    pos.y = currentHeight;
    self->setPosition(pos);
    // Must follow setPosition, since the aim depends on where the camera now stands.
    self->LookAt(goal->position());
}

} // namespace gb
