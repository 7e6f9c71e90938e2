#include "scripts/state/lvl_fail.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "scripts/GameKeys.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/LevelOutcome.h"
#include "scripts/state/ResultPanel.h"

namespace gb {

GB_DEFINE_COMPONENT(lvl_fail)

void lvl_fail::describe(TypeInfo<lvl_fail>& t) {
    t.field("dialog_fail", &lvl_fail::dialog_fail, "fail panel");
    t.field("sound_GP", &lvl_fail::sound_GP, "gameplay sound object");
}

void lvl_fail::ResetStatics() { failed = false; }

void lvl_fail::Start() { ResetStatics(); }

// Each entry started a sequence of its own in the original, so the panel, the sound and the
// "Failed" report repeated while the vehicle splashed about.
void lvl_fail::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* entering = other->gameObject();
    Log::Debug("lvl_fail entered by tag " + entering->tag + ", name " + entering->name);
    if (!entering->CompareTag(keys::tag::ActiveVehicle) || failed) return;
    failed = true;
    LevelEnding::Because("The " + ResultPanel::MachineName(entering->name) + " fell in the water");
    StartCoroutine(fail());
}

Routine lvl_fail::fail() { return LevelOutcome::Run(LevelOutcome::Of("lvl_fail.fail"), {dialog_fail, sound_GP, {}}); }

} // namespace gb
