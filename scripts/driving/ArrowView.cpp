/*
 * Before each render, sizes the arrow by its distance from the main camera and turns its renderers
 * on or off by its place on screen. Start records the arrow's own scale, and each frame works from
 * that record, so shrinking never compounds.
 */
#include "scripts/driving/ArrowView.h"

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(ArrowView)

void ArrowView::describe(TypeInfo<ArrowView>& t) {
    t.field("fullSizeDistance", &ArrowView::fullSizeDistance, "nearer, the arrow shrinks").range(0.1, 100).unit("m");
    t.field("smallest", &ArrowView::smallest, "smallest scale, of its own").range(0.05, 1);
    t.field("topStrip", &ArrowView::topStrip, "screen height kept clear at the top").range(0, 0.5);
}

void ArrowView::Start() { ownScale_ = transform()->localScale(); }

float ArrowView::ScaleAt(float distance) const {
    // With the defaults, 4.5 m gives 4.5 / 9 = 0.5, while 2 m gives 0.22 and is held at 0.35. The
    // 0.1 floor keeps the division from zero.
    return std::clamp(distance / std::max(fullSizeDistance, 0.1f), smallest, 1.0f);
}

bool ArrowView::DrawnAt(const glm::vec3& v) const { return v.z > 0.0f && v.y < 1.0f - topStrip; }

void ArrowView::OnPreRender() {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const glm::vec3 at = transform()->position();
    transform()->setLocalScale(ownScale_ * ScaleAt(glm::distance(cam->transform()->position(), at)));
    draw(DrawnAt(cam->WorldToViewportPoint(at)));
}

void ArrowView::draw(bool on) {
    if (on == drawn_) return;
    drawn_ = on;
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) r->setEnabled(on);
}

} // namespace gb
