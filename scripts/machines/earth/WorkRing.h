#pragma once
// WorkRing: on the driller or the cutter, shows how far the rock work is while its machine is
// the active vehicle: the HUD ring beside the work button fills with the seconds of unbroken
// rock contact, and the level's count reads them ("4 / 10"). Leaving the rock empties both, as
// it restarts the work. A line under the button says whether the tool is on the rock, and
// what brings it there when it is not (the boom's key, or driving up once the boom is down):
// the tool's tip is small and far from the cameras.
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class Image;
class Text;

class WorkRing : public Component {
    GB_COMPONENT(WorkRing, Component)
public:
    static constexpr const char* kCountTitle = "SECONDS ON THE ROCK";
    static constexpr double kBoomDown = -0.02;   // the boom's x component near its lowest, -0.0095

    Ref<Image> ring;              // a radial fill
    Ref<Text> rockLine;           // on or off the rock
    Ref<GameObject> boom;         // the machine's boom joint
    std::string tool = "BIT";     // the tool's name in that line

    void Update() override;

    static std::string RockLine(const std::string& tool, bool onRock, bool boomDown = false);

    // Worked and needed seconds of this machine's rock tool; false without one.
    bool progress(float& worked, float& needed) const;
    bool onRock() const;
};

} // namespace gb
