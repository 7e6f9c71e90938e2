#pragma once
// ShowPopup: on a trigger volume. The first object tagged "Finish" to enter it shows the
// message panel for 3 seconds; nothing shows it again in the same scene run.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class ShowPopup : public Component {
    GB_COMPONENT(ShowPopup, Component)
public:
    static constexpr float kShownSeconds = 3.0f;

    Ref<GameObject> message;   // the panel

    void OnTriggerEnter(Collider* other) override;
    void HideMessage();

private:
    bool once = false;
};

} // namespace gb
