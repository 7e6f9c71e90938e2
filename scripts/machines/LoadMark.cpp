/*
 * Once a frame this decides whether its machine is the active vehicle, matches the panel to that,
 * and rewrites the mark's text and colour. The text comes from a carried object that is showing,
 * or else from a fresh count of the tagged bodies in the tool's box. No count is kept between
 * frames, so a load that rolls out is gone from the mark at the next update.
 */
#include "scripts/machines/LoadMark.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"

#include <cmath>

namespace gb {
namespace {

const Color kEmptyColour{0.85f, 0.87f, 0.9f, 1.0f};
const Color kLoadedColour{0.45f, 0.95f, 0.45f, 1.0f};

} // namespace

GB_DEFINE_COMPONENT(LoadMark)

void LoadMark::describe(TypeInfo<LoadMark>& t) {
    t.field("mark", &LoadMark::mark, "the HUD line");
    t.field("panel", &LoadMark::panel, "shown while this machine is active");
    t.field("load", &LoadMark::load, "carried object, loaded while shown");
    t.field("tool", &LoadMark::tool, "holds the box that counts loads");
    t.field("boxCentre", &LoadMark::boxCentre, "tool-local").range(-10, 10).unit("m");
    t.field("boxHalf", &LoadMark::boxHalf, "tool-local half sizes").range(0, 10).unit("m");
    t.field("empty", &LoadMark::empty, "text with nothing carried");
    t.field("loaded", &LoadMark::loaded, "text with the carried object shown");
}

int LoadMark::InBox() const {
    if (!tool) return 0;
    const Transform* t = tool->transform();
    int n = 0;
    for (const char* tag : {keys::tag::Stone, keys::tag::Wood})
        for (GameObject* o : GameObject::FindGameObjectsWithTag(tag)) {
            const glm::vec3 d = glm::abs(t->InverseTransformPoint(o->transform()->position()) - boxCentre);
            if (d.x <= boxHalf.x && d.y <= boxHalf.y && d.z <= boxHalf.z) ++n;
        }
    return n;
}

std::string LoadMark::Line(int count, bool carried) const {
    // A carried object wins over the box count.
    if (carried) return loaded;
    if (count <= 0) return empty;
    return std::to_string(count) + (count == 1 ? " LOAD" : " LOADS");
}

void LoadMark::Update() {
    const bool active = CompareTag(keys::tag::ActiveVehicle) && gameObject()->activeInHierarchy();
    // Stays ahead of the early return, so the panel is also hidden once the root loses the active
    // tag.
    if (panel && panel->activeSelf() != active) show(panel, active);
    if (!mark || !active) return;
    const bool carried = load && load->activeSelf();
    const int count = InBox();
    mark->text = Line(count, carried);
    mark->color = carried || count > 0 ? kLoadedColour : kEmptyColour;
}

} // namespace gb
