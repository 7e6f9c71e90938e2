/*
 * Passes the start of each collision of the body it sits on to the linked sign, and does nothing
 * without one.
 */
#include "scripts/machines/lifting/HookTouch.h"

#include "scripts/machines/lifting/HookSign.h"

namespace gb {

GB_DEFINE_COMPONENT(HookTouch)

void HookTouch::describe(TypeInfo<HookTouch>& t) { t.field("sign", &HookTouch::sign, "the crane's hook sign"); }

void HookTouch::OnCollisionEnter(const Collision&) {
    if (sign) sign->Touched();
}

} // namespace gb
