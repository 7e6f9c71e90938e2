/*
 * Keeps a list of enabled canvases, scales root canvases to the screen and gives canvases and
 * graphics in draw order. OnEnable and OnDisable maintain the list, which the per-frame layout and
 * RootCanvasesInDrawOrder both walk, passing over nested canvases. driveRoot takes its scale from
 * scaleFactor and its area from ReservedPixels, so both must use the same banner inset. Graphics
 * come from a depth-first walk below one canvas.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace gb {
namespace {

// Shared by all scenes, in the order canvases were enabled. The pointers are plain and own
// nothing, so OnDisable must remove a canvas before it goes away.
std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> list;
    return list;
}

// Sibling indices from the scene root down: hierarchy order compares as these do.
void hierarchyPath(const GameObject* g, std::vector<int>& path) {
    path.clear();
    const Transform* t = g->transform();
    // The loop stops at the root, whose index comes from the scene's root list instead. The first
    // child of the third root gives {2, 0}, and its parent's {2} sorts before it.
    for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
    const auto& roots = g->scene()->roots();
    path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), t) - roots.begin()));
    std::reverse(path.begin(), path.end());
}

// Lays out every rectangle under the scene's root canvases before the frame is drawn, so
// that code reading Transforms (world positions, SetParent keeping them) sees the layout.
class UiLayout : public SceneSystem {
public:
    explicit UiLayout(Scene& scene) : scene_(scene) {}
    void lateFrame() override {
        const RectTransform::Batch batch;
        for (Canvas* c : enabledCanvases()) {
            // The list spans scenes, so each scene's system picks out its own canvases. Nested
            // ones are skipped because the walk from their root reaches them.
            if (c->gameObject()->scene() != &scene_ || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
            refresh(c->transform());
        }
    }

private:
    // The active subtree walked in place: this runs every frame and allocates nothing.
    static void refresh(Transform* t) {
        GameObject* g = t->gameObject();
        if (!g->activeInHierarchy()) return;
        // Parents are refreshed before their children, so a child is laid out against a current
        // parent.
        for (const auto& c : g->components())
            if (auto* rt = detail::componentAs<RectTransform>(c.get()); rt && !c->destroyed()) rt->Refresh();
        for (Transform* child : t->children()) refresh(child);
    }

    Scene& scene_;
};

} // namespace

GB_DEFINE_COMPONENT(Canvas)

void Canvas::describe(TypeInfo<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder, "higher draws on top").range(-32768, 32767);
    t.field("referenceResolution", &Canvas::referenceResolution, "the layout is made for").range(1, 10000).unit("px");
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, "0 follows the width, 1 the height").range(0, 1);
    t.field("expand", &Canvas::expand, "the smaller of the width and height ratios: the whole layout fits");
    t.field("safeArea", &Canvas::safeArea, "lay out above the strip kept clear for a banner");
}

namespace {

// For a 1280x720 reference on a 2560x720 screen the ratios are 2 and 1: match 0 gives 2, match 1
// gives 1, and 0.5 gives about 1.41. A reference side of zero or less gives 1, which keeps the
// division and logarithm valid.
float scaleFor(glm::vec2 reference, float match, float w, float h) {
    if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(std::log2(w / reference.x) * (1.0f - m) + std::log2(h / reference.y) * m);
}

// At least 1, so a screen size of 0 never reaches the logarithm.
float screenWidth() { return static_cast<float>(std::max(Screen::width, 1)); }
float screenHeight() { return static_cast<float>(std::max(Screen::height, 1)); }

} // namespace

float Canvas::ReservedPixels() {
    if (Screen::reservedBottom <= 0.0f) return 0.0f;
    // The fixed reference and blend equal Canvas's defaults, which the banner's canvas keeps, so
    // the cleared strip matches the banner as drawn: 90 reference pixels become 135 at 1920x1080.
    // The cap leaves other canvases at least half the height.
    const float px = Screen::reservedBottom * scaleFor({1280.0f, 720.0f}, 0.5f, screenWidth(), screenHeight());
    return std::min(px, screenHeight() * 0.5f);
}

float Canvas::scaleFactor() const {
    const float inset = safeArea ? ReservedPixels() : 0.0f;
    const float h = screenHeight() - inset;
    if (expand && referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)
        return std::min(screenWidth() / referenceResolution.x, h / referenceResolution.y);
    return scaleFor(referenceResolution, matchWidthOrHeight, screenWidth(), h);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    // driveRoot does nothing without a RectTransform, so one is added if the object lacks it.
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    enabledCanvases().push_back(this);
    gameObject()->scene()->system<UiLayout>();
}
void Canvas::OnDisable() { std::erase(enabledCanvases(), this); }

void Canvas::driveRoot() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    const float s = scaleFactor();
    const float inset = safeArea ? ReservedPixels() : 0.0f;
    const glm::vec2 area(static_cast<float>(Screen::width), static_cast<float>(Screen::height) - inset);
    // On a 1920x1080 screen with a 135-pixel inset and expand set, s is 945 / 720 = 1.3125, so the
    // size is about 1463 by 720 units and the centre lies at (960, 607.5).
    rt->size_ = area / s;
    rt->sizeDelta = rt->size_;
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
    rt->anchoredPosition = glm::vec2(0.0f);
    Transform* t = transform();
    const glm::vec3 centre(area.x * 0.5f, inset + area.y * 0.5f, 0.0f);
    // Position and scale are written only when they differ, so an unchanged screen leaves the
    // transform alone.
    if (glm::distance(t->position(), centre) > 1e-4f) t->setPosition(centre);
    const glm::vec3 parentScale = t->parent() ? t->parent()->lossyScale() : glm::vec3(1.0f);
    // Divides out the parent's scale so that the canvas ends at s on screen: 1.5 under a parent
    // scaled by 2 needs a local 0.75.
    const glm::vec3 scale(s / parentScale.x, s / parentScale.y, 1.0f / parentScale.z);
    if (t->localScale() != scale) t->setLocalScale(scale);
}

namespace {

// Depth first, each object's own graphics before its children's, as GetComponentsInChildren.
void collectGraphics(const GameObject& g, std::vector<Graphic*>& out) {
    if (!g.activeInHierarchy()) return;
    for (const auto& c : g.components())
        if (auto* graphic = detail::componentAs<Graphic>(c.get()); graphic && !c->destroyed() && graphic->isActiveAndEnabled())
            out.push_back(graphic);
    for (Transform* child : g.transform()->children()) collectGraphics(*child->gameObject(), out);
}

} // namespace

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    GraphicsInDrawOrder(out);
    return out;
}

void Canvas::GraphicsInDrawOrder(std::vector<Graphic*>& out) const {
    out.clear();
    // The walk goes on through nested canvases, so their graphics keep their hierarchy place and a
    // nested sortingOrder has no effect here.
    collectGraphics(*gameObject(), out);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    RootCanvasesInDrawOrder(out);
    return out;
}

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    struct Keyed {
        Canvas* canvas;
        int order, sceneRank;
        std::vector<int> path;
    };
    // Kept between calls with their paths' memory: sorting swaps them, a frame allocates nothing.
    static std::vector<Keyed> keyed;
    World* world = World::TryGet();
    size_t n = 0;
    for (Canvas* c : enabledCanvases()) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        if (n == keyed.size()) keyed.emplace_back();
        // The list grows but never shrinks. Entries from n on are left over from a call with more
        // canvases, so only the first n may be sorted or read.
        Keyed& k = keyed[n++];
        const bool survivor = world && c->gameObject()->scene() == &world->survivors();
        k.canvas = c;
        k.order = c->sortingOrder;
        k.sceneRank = survivor ? 1 : 0;
        hierarchyPath(c->gameObject(), k.path);
    }
    const auto end = keyed.begin() + static_cast<std::ptrdiff_t>(n);
    // Compares order first: 0 in the active scene draws below 0 in the survivors' scene, and both
    // draw below 1000.
    std::sort(keyed.begin(), end, [](const Keyed& a, const Keyed& b) {
        return std::tie(a.order, a.sceneRank, a.path) < std::tie(b.order, b.sceneRank, b.path);
    });
    out.clear();
    for (auto k = keyed.begin(); k != end; ++k) out.push_back(k->canvas);
}

} // namespace gb
