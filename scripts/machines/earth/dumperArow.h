#pragma once
// dumperArow: on a trigger that collected material enters. In level 1 the loader's arrow
// turns to the dumper from the 8th stone on; in levels 3 and 9 the excavator's arrow turns
// to it at the first sand piece.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class LookAt;

class dumperArow : public Component {
    GB_COMPONENT(dumperArow, Component)
public:
    static constexpr int kStonesBeforeDumper = 7;

    Ref<LookAt> arrow_loader, arrow_sccoper;
    Ref<GameObject> dumper;

    void OnTriggerEnter(Collider* other) override;

private:
    int stone = 0;
    int sand = 0;
};

} // namespace gb
