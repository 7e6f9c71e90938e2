/*
 * Works out a UI rectangle from its anchors, pivot and sizeDelta on demand, and writes the
 * resulting position into the Transform. The queries go through Refresh(), which lays out the
 * parent first, so they see a current chain up to the root canvas. Moves made directly on the
 * Transform are taken back into anchoredPosition instead of being overwritten. A Batch saves
 * repeated layouts while many rectangles are queried together.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(RectTransform)

void RectTransform::describe(TypeInfo<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin, "fraction of the parent's rectangle").range(0, 1);
    t.field("anchorMax", &RectTransform::anchorMax, "fraction of the parent's rectangle").range(0, 1);
    t.field("pivot", &RectTransform::pivot, "fraction of the own rectangle").range(0, 1);
    t.field("sizeDelta", &RectTransform::sizeDelta, "reference pixels").range(-10000, 10000).unit("px");
    t.field("anchoredPosition", &RectTransform::anchoredPosition, "reference pixels").range(-10000, 10000).unit("px");
}

RectTransform::Batch::Batch() {
    // Just the outermost batch takes a new number. Zero means no batch, so a counter that wraps
    // round to it is stepped once more.
    if (batchDepth_++ == 0) batch_ = ++lastBatch_ ? lastBatch_ : ++lastBatch_;
}

RectTransform::Batch::~Batch() {
    if (--batchDepth_ == 0) batch_ = 0;
}

void RectTransform::Refresh() {
    // Within a batch the first layout stands, so a change to the anchors or size after it shows
    // when the batch has ended. Outside one, each call lays out again.
    if (batch_ != 0 && laidOutIn_ == batch_) return;
    laidOutIn_ = batch_;
    if (Canvas* c = gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) {
        c->driveRoot();
        return;
    }
    Transform* parent = transform()->parent();
    RectTransform* p = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    // Without a parent RectTransform these defaults make the size equal sizeDelta and the
    // reference point zero.
    glm::vec2 psize(0.0f), ppivot(0.5f);
    if (p) {
        p->Refresh();
        psize = p->size_;
        ppivot = p->pivot;
    }
    // Anchors 0 to 1 in a parent 400 wide with a sizeDelta of -20 give 380.
    size_ = (anchorMax - anchorMin) * psize + sizeDelta;
    // The anchor point measured from the parent's pivot. In a parent 400 wide with pivot 0.5, both
    // anchors at 1 give -200 + 400 = 200.
    const glm::vec2 reference = -ppivot * psize + glm::mix(anchorMin, anchorMax, pivot) * psize;
    // A move of the Transform since the last layout (a tween) is kept; under a new parent
    // the local position is taken as it is.
    const glm::vec3 local = transform()->localPosition();
    const bool sameParent = writtenParent_.get() == parent;
    // If 50 was written and a tween has moved it to 60, anchoredPosition grows by 10. On the first
    // layout the Transform's own position is ignored.
    if (hasWritten_ && sameParent) anchoredPosition += glm::vec2(local) - written_;
    else if (hasWritten_) anchoredPosition = glm::vec2(local) - reference;
    const glm::vec2 wanted = reference + anchoredPosition;
    if (wanted != glm::vec2(local)) transform()->setLocalPosition({wanted, local.z});
    written_ = wanted;
    writtenParent_.reset(parent);
    hasWritten_ = true;
}

Rect RectTransform::rect() {
    Refresh();
    // The origin is the pivot: a width of 100 with pivot 0.5 starts at -50.
    return {-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y};
}

// Corners run from bottom left through top left and top right to bottom right. rect() comes first,
// as it may move the Transform whose matrix is read next.
std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    const Rect r = rect();
    const glm::mat4& m = transform()->localToWorld();
    const auto world = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {world(r.x, r.y), world(r.x, r.y + r.height), world(r.x + r.width, r.y + r.height),
            world(r.x + r.width, r.y)};
}

// The upright box around the corners, so a rotated rectangle gets a larger one: a square of 100
// turned by 45 degrees gives about 141.
Rect RectTransform::screenRect() {
    const auto c = GetWorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const glm::vec3& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) {
    Refresh();
    return glm::vec2(transform()->worldToLocal() * glm::vec4(screen, 0.0f, 1.0f));
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) {
    Refresh();
    return glm::vec2(transform()->localToWorld() * glm::vec4(local, 0.0f, 1.0f));
}

// Tests in local space, so rotation and scale count exactly, unlike with the box from
// screenRect().
bool RectTransform::ContainsScreenPoint(glm::vec2 screen) {
    const Rect r = rect();
    return r.Contains(glm::vec2(transform()->worldToLocal() * glm::vec4(screen, 0.0f, 1.0f)));
}

} // namespace gb
