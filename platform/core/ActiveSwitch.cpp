/*
 * Sets an object's active flag on behalf of a binding; a null target is ignored in all three
 * methods.
 */
#include "platform/core/ActiveSwitch.h"

namespace gb {

GB_DEFINE_COMPONENT(ActiveSwitch)

void ActiveSwitch::describe(TypeInfo<ActiveSwitch>& t) {
    t.method("Show", &ActiveSwitch::Show);
    t.method("Hide", &ActiveSwitch::Hide);
    t.method("Toggle", &ActiveSwitch::Toggle);
}

void ActiveSwitch::Show(GameObject* target) {
    if (target) target->SetActive(true);
}

void ActiveSwitch::Hide(GameObject* target) {
    if (target) target->SetActive(false);
}

void ActiveSwitch::Toggle(GameObject* target) {
    // Flips the object's own flag, whatever its parents' state.
    if (target) target->SetActive(!target->activeSelf());
}

} // namespace gb
