#pragma once
// BucketMark: on the scoop excavator, says what its bucket holds on the tool panel's mark
// ("BUCKET: SAND") while it is the active vehicle, and, when a load or stone leaves the bucket
// away from the dumper's bed, shows the lost-load pop-up for a few seconds: what is tipped
// beside the dumper is lost for the level's counters. In a site task the heaps are ice; once
// every heap is dug and not one load reached the bed the task can no longer be won, so it
// ends with the fail panel.
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class GameCompleteScript;
class Text;

class BucketMark : public Component {
    GB_COMPONENT(BucketMark, Component)
public:
    enum class Load { Empty, Sand, Ice, Stone };

    Ref<GameObject> bucket;        // where the load leaves from
    Ref<Text> mark;                // on the tool panel
    Ref<GameObject> popup;         // the lost-load pop-up
    float bedReach = 1.5f;         // metres beyond the dumper's top trigger that still count as over it
    float popupSeconds = 3.0f;
    Ref<GameCompleteScript> gamecond;
    std::string lostReason = "The ice heaps were lost beside the dumper";

    void Update() override;
    void HideMessage();

    static Load Held();
    static const char* Line(Load load, bool tipped);
    // Whether a point lies over the dumper's top trigger, within `reach` beside it.
    static bool OverTheDumper(glm::vec3 point, float reach);
    // Whether the heaps' loads are all gone beside the bed: none left to dig, none delivered.
    static bool AllLost(int delivered, int lost, bool heapsLeft, Load held);

private:
    void failIfAllLost();

    Load last_ = Load::Empty;
    int delivered_ = 0;
    int lost_ = 0;
    bool failed_ = false;
};

} // namespace gb
