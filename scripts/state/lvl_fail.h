#pragma once
// lvl_fail: a failure trigger volume (water). The active vehicle entering it starts the
// level-failure sequence (without a delivery progress bar), once per scene run however
// often, or into however many of these volumes, the vehicle goes.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class lvl_fail : public Component {
    GB_COMPONENT(lvl_fail, Component)
public:
    static inline bool failed = false;   // a failure volume has ended this scene run

    Ref<GameObject> dialog_fail;   // fail panel
    Ref<GameObject> sound_GP;      // gameplay sound object

    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    Routine fail();

    static void ResetStatics();
};

} // namespace gb
