#pragma once
// WorkRing: on the driller or the cutter, shows how far the rock work is while its machine is
// the active vehicle: the HUD ring beside the work button fills with the seconds of unbroken
// rock contact, and the level's count reads them ("4 / 10"). Leaving the rock empties both, as
// it restarts the work.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class Image;

class WorkRing : public Component {
    GB_COMPONENT(WorkRing, Component)
public:
    Ref<Image> ring;              // a radial fill

    void Update() override;

    // Worked and needed seconds of this machine's rock tool; false without one.
    bool progress(float& worked, float& needed) const;
};

} // namespace gb
