#pragma once
// ParkedNotice: on level 3's group. Once the excavator is handed back its arrow turns to the
// yellow spot (it still pointed at the dumper). When the excavator stands on the spot while
// the spot's ending is not open (the dumper was filled by one load counted twice), only the
// submit button ends the level: the notice line says so, once each time it parks.
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class LookAt;
class Text;

class ParkedNotice : public Component {
    GB_COMPONENT(ParkedNotice, Component)
public:
    Ref<Text> notice;                 // the HUD's notice line
    Ref<GameObject> excavator;        // the machine that parks
    Ref<GameObject> spot;             // the yellow spot: shown at the hand-back
    Ref<GameObject> ending;           // the spot's own ending trigger, opened by the second fill
    Ref<GameObject> submit;           // the submit button
    Ref<LookAt> arrow;                // the excavator's guidance arrow
    float halfX = 2.5f, halfZ = 3.5f; // the spot's half extents on the ground
    std::string line = "Parked. Press SUBMIT (Enter) to deliver.";
    float seconds = 7.0f;

    void Update() override;

    bool OnSpot() const;

private:
    bool saidHere_ = false;           // said for the current stay on the spot
};

} // namespace gb
