#pragma once
// BucketMark: on the scoop excavator, says what its bucket holds on the tool panel's mark
// ("BUCKET: SAND") while it is the active vehicle, and, when a load or stone leaves the bucket
// away from the dumper's bed, shows the lost-load pop-up for a few seconds: what is tipped
// beside the dumper is lost for the level's counters.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class Text;

class BucketMark : public Component {
    GB_COMPONENT(BucketMark, Component)
public:
    enum class Load { Empty, Sand, Stone };

    Ref<GameObject> bucket;        // where the load leaves from
    Ref<Text> mark;                // on the tool panel
    Ref<GameObject> popup;         // the lost-load pop-up
    float bedReach = 1.5f;         // metres beyond the dumper's top trigger that still count as over it
    float popupSeconds = 3.0f;

    void Update() override;
    void HideMessage();

    static Load Held();
    static const char* Line(Load load, bool tipped);
    // Whether a point lies over the dumper's top trigger, within `reach` beside it.
    static bool OverTheDumper(glm::vec3 point, float reach);

private:
    Load last_ = Load::Empty;
};

} // namespace gb
