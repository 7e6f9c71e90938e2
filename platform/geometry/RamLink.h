#pragma once
// RamLink: a hydraulic ram that keeps spanning its two pins as the joints it links turn.
//
// Every late pass the object stands on anchor A, faces anchor B (its X axis kept near A's,
// the pins' axis) and slides its rod child along +Z so the rod's far end meets B. The barrel
// keeps its length; the rod, as long as the barrel, slides out of it by at most the stroke,
// so a ram pulled apart further stops short of B rather than coming apart. Meshes lie along
// +Z from their origins ({"shape": "ram", "piece": 1} for the barrel, 2 for the rod). Visual
// only: it moves transforms that carry no collider. Without both anchors it does nothing.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class RamLink : public Component {
    GB_COMPONENT(RamLink, Component)
public:
    Ref<Transform> anchorA;       // the barrel's pin
    Ref<Transform> anchorB;       // the rod's pin
    Ref<Transform> rod;           // a child, slid along +Z
    float barrelLength = 1.0f;    // metres, pin to the barrel's mouth
    float stroke = 0.9f;          // the rod's longest reach out of the barrel, a share of its length

    void LateUpdate() override;

    // How far the rod stands out of the barrel for a distance between the pins.
    float Extension(float distance) const;
};

} // namespace gb
