#pragma once
// CanvasGroup: fades every graphic of its object and its children by one alpha. The graphics
// keep taking pointers, so a faded control can still be found by a finger.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class CanvasGroup : public Component {
    GB_COMPONENT(CanvasGroup, Component)
public:
    float alpha = 1.0f;   // 0 clear to 1 opaque

    // The product of the enabled groups' alphas from the object up to its root.
    static float AlphaOf(const GameObject* obj);
};

} // namespace gb
