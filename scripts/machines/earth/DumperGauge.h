#pragma once
// DumperGauge: on the dumper, shows on its tool panel what the levers have done, while it is
// the active vehicle. Beside each lever a strip fills with how far its joint is open (the bed
// tipped, the rear bar swung up): at 10 degrees a second the bar's first seconds are hard to
// see from behind the truck, and a newcomer lets go of a key that shows nothing. The panel's
// name line counts the loads still in the bed ("BED: 15 LOADS") where the level has loads.
#include "platform/reflect/TypeRegistry.h"
#include "scripts/machines/MachineTools.h"

#include <string>

namespace gb {

class Image;
class Text;

class DumperGauge : public Component {
    GB_COMPONENT(DumperGauge, Component)
public:
    Ref<GameObject> bed, bar;          // the joints
    Ref<Image> bedGauge, barGauge;     // vertical fills beside their levers
    Ref<GameObject> loads;             // the carried bodies are its children; none on most levels
    Ref<Text> mark;                    // the panel's name line

    void Update() override;

    // How far a joint is from its closed limit toward its open one, 0 to 1.
    static float Opened(const GameObject* joint, const tools::JointRow& row);
    static std::string Line(int loads);

private:
    int loadsInBed() const;
};

} // namespace gb
