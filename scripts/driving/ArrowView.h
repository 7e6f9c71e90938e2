#pragma once
// ArrowView: keeps a guidance arrow readable from every camera and clear of the HUD's top
// strip. After the cameras are placed it shrinks the arrow as the camera comes closer than
// `fullSizeDistance` (a side or front view right beside the machine), and hides its drawing
// while it would stand in the top strip where the timer and the counts are, or behind the
// camera. The arrow keeps turning to its target all the while (LookAt).
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>

namespace gb {

class ArrowView : public Component {
    GB_COMPONENT(ArrowView, Component)
public:
    float fullSizeDistance = 9.0f;   // metres: nearer than this the arrow shrinks
    float smallest = 0.35f;          // the smallest scale, of the arrow's own
    float topStrip = 0.09f;          // fraction of the screen's height kept clear at the top: the timer

    void Start() override;
    void OnPreRender() override;

    // The arrow's scale for a camera `distance` metres away, as a fraction of its own.
    float ScaleAt(float distance) const;
    // Whether a point at viewport position v leaves the arrow drawn.
    bool DrawnAt(const glm::vec3& v) const;

private:
    void draw(bool on);

    glm::vec3 ownScale_{1.0f};
    bool drawn_ = true;
};

} // namespace gb
