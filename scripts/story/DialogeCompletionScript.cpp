/*
 * Sets a shared static flag when CompleteAnimation, registered so it can be called by name, runs;
 * nothing here clears it.
 */
#include "scripts/story/DialogeCompletionScript.h"

#include "scripts/state/Constants.h"

namespace gb {

GB_DEFINE_COMPONENT(DialogeCompletionScript)

void DialogeCompletionScript::describe(TypeInfo<DialogeCompletionScript>& t) {
    t.method("CompleteAnimation", &DialogeCompletionScript::CompleteAnimation);
}

void DialogeCompletionScript::CompleteAnimation() { Constants::gameStart = true; }

} // namespace gb
