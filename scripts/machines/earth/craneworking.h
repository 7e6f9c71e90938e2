#pragma once
// craneworking: drives one excavator's arm (the class keeps the game's name; it is no crane).
// While the excavator is the active vehicle it shows the excavator tool panel and, each
// frame, turns the swing, dipper, boom and bucket joints whose lever is held (within the
// limits of its table); while another excavator variant is active it leaves the shared
// panel alone, otherwise it hides it. Every frame it publishes ScoopNow, whether the bucket
// is tipped for emptying, which ScoopWorking reads.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class craneworking : public Component {
    GB_COMPONENT(craneworking, Component)
public:
    static constexpr double kTippedAt = -0.21;   // bucket x component, rounded to 0.01, that empties

    Ref<GameObject> CraneUperPart;       // upper structure (swing joint); its parent is the excavator's root
    Ref<GameObject> CraneUperBar;        // dipper joint
    Ref<GameObject> craneextendedbaar;   // boom joint
    Ref<GameObject> craneTool;           // bucket joint
    Ref<GameObject> ExcavaotController;  // the excavator tool panel
    Ref<GameObject> scoopexcavate, drillerexcavate, cutterexcavate;   // roots of the three variants

    static inline bool ScoopNow = false; // the bucket is tipped past the emptying threshold

    void Start() override;
    void Update() override;

    // Whether a bucket whose local rotation has this x component counts as tipped.
    static bool Tipped(double x);
    static void ResetStatics();

private:
    void turnJoints(float dt);
    bool variantActive() const;

    float maxspeed = 30.0f;              // swing degrees per second at full lever
};

} // namespace gb
