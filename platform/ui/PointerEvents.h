#pragma once
// Pointer events: what the EventSystem sends to the components under a pointer.
//
// A pointer is the left mouse button (id -1) or one touch finger (its finger id, 0 up).
// On press, the object under the pointer and its parents are searched for the first one
// with a component that takes PointerDown (or, failing that, PointerClick): that object is
// the pressed object and keeps the pointer's Up and Click. The drag object is found the
// same way for Drag; it gets BeginDrag once the pointer has moved `pixelDragThreshold`
// pixels from the press (at once where a handler waives the threshold, as a slider does),
// then Drag on each move, and EndDrag at release. A release over the pressed object clicks
// it, unless a drag taken by another object ended the press early. Every event goes to all
// the willing, active and enabled components of the chosen object.
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"

#include <glm/glm.hpp>

namespace gb {

enum class PointerEventType { PointerDown, PointerUp, PointerClick, InitializePotentialDrag, BeginDrag, Drag, EndDrag };

template <> struct EnumNames<PointerEventType> {
    static constexpr std::array<const char*, 7> names = {"PointerDown", "PointerUp", "PointerClick",
                                                         "InitializePotentialDrag", "BeginDrag", "Drag", "EndDrag"};
};

struct PointerEventData {
    static constexpr int kMousePointer = -1;

    int pointerId = kMousePointer;     // -1 the left mouse button; touches their finger id
    glm::vec2 position{0.0f};          // screen pixels, origin at the bottom left
    glm::vec2 delta{0.0f};             // since the previous frame
    glm::vec2 pressPosition{0.0f};
    Ref<GameObject> pointerPress{};      // the object that took the press; keeps Up and Click
    Ref<GameObject> rawPointerPress{};   // the object under the pointer at the press
    Ref<GameObject> pointerDrag{};       // the object that takes Drag
    Ref<GameObject> pointerCurrentRaycast{};   // under the pointer now (refreshed at press and release)
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;      // handlers may clear it in InitializePotentialDrag
};

// Implemented by components that take pointer events.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool HandlesPointer(PointerEventType type) const = 0;
    virtual void OnPointerEvent(PointerEventType type, PointerEventData& data) = 0;
};

} // namespace gb
