#pragma once
// RectTransform: the rectangle of a UI object, beside its Transform.
//
// The rectangle is laid out in the parent's rectangle: its size is
// (anchorMax - anchorMin) × parent size + sizeDelta, and its pivot sits at
// anchoredPosition from the anchor reference point (the anchors blended by the pivot).
// Layout writes the Transform's local x and y, so rotation and scale of the Transform
// apply to the rectangle and a Transform moved by code (a tween on local x) moves the
// rectangle: the move is kept in anchoredPosition. Under a root Canvas, world space is
// screen pixels with the origin at the bottom left. Queries lay out the parent chain first,
// so they are current after any change; Transforms are current from the frame's layout
// pass on. No GL is involved.
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Rect.h"

#include <array>
#include <glm/glm.hpp>

namespace gb {

class Canvas;

class RectTransform : public Component {
    GB_COMPONENT(RectTransform, Component)
public:
    glm::vec2 anchorMin{0.5f};           // fraction of the parent's rectangle
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};               // fraction of the own rectangle
    glm::vec2 sizeDelta{100.0f};         // reference pixels, added to the anchored span
    glm::vec2 anchoredPosition{0.0f};    // reference pixels

    // Layout ------------------------------------------------------------------------------
    Rect rect();                         // local, relative to the pivot
    glm::vec2 size() { return rect().size(); }
    // Bottom left, top left, top right, bottom right, in world space (screen pixels under a canvas).
    std::array<glm::vec3, 4> GetWorldCorners();
    Rect screenRect();                   // bounds of the world corners
    bool ContainsScreenPoint(glm::vec2 screen);
    glm::vec2 ScreenToLocal(glm::vec2 screen);   // relative to the pivot
    glm::vec2 LocalToScreen(glm::vec2 local);

    // Brings the Transform's local position up to date with the layout. Runs on Awake and
    // for every rectangle under a canvas once a frame, before drawing.
    void Refresh();
    void Awake() override { Refresh(); }

    // While one lives, each rectangle is laid out at most once: for passes that change
    // nothing between their queries (raycasts, the layout pass, drawing).
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

private:
    friend class Canvas;
    glm::vec2 size_{0.0f};
    glm::vec2 written_{0.0f};            // local x, y as layout last wrote them
    Ref<Transform> writtenParent_;       // the parent they were written under
    bool hasWritten_ = false;
    unsigned laidOutIn_ = 0;             // the batch this was last laid out in
    static inline unsigned batch_ = 0;   // current batch, 0 outside one
    static inline unsigned lastBatch_ = 0;
    static inline int batchDepth_ = 0;
};

} // namespace gb
