#pragma once
// lvl_fail: a failure trigger volume. The active vehicle entering it starts the
// level-failure sequence (without a delivery progress bar); every entry starts one.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class lvl_fail : public Component {
    GB_COMPONENT(lvl_fail, Component)
public:
    Ref<GameObject> dialog_fail;   // fail panel
    Ref<GameObject> sound_GP;      // gameplay sound object

    void OnTriggerEnter(Collider* other) override;
    Routine fail();
};

} // namespace gb
