/*
 * Multiplies fades up the hierarchy: enabled groups of 0.5 and 0.4 above an object give 0.2, each
 * clamped to 0 to 1 first, and a null object or no group gives 1.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(CanvasGroup)

void CanvasGroup::describe(TypeInfo<CanvasGroup>& t) { t.field("alpha", &CanvasGroup::alpha).range(0, 1); }

float CanvasGroup::AlphaOf(const GameObject* obj) {
    float alpha = 1.0f;
    for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* g = detail::componentAs<CanvasGroup>(c.get()); g && !c->destroyed() && g->enabled())
                alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    return alpha;
}

} // namespace gb
