/*
 * Raises two flags in Constants by tag searches and answers trigger contacts, hiding coins and
 * counting, then judging, finish contacts. OnTriggerEnter reaches the flags through judgeFinish,
 * so a verdict rests on what the last Update found. Nothing here lowers them again.
 */
#include "scripts/driving/CheckInAir.h"

#include "platform/io/Prefs.h"
#include "platform/physics/Collider.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/state/Constants.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/LevelEnding.h"

namespace gb {

GB_DEFINE_COMPONENT(CheckInAir)

void CheckInAir::describe(TypeInfo<CheckInAir>& t) {
    t.field("gamecond", &CheckInAir::gamecond);
    t.field("sound", &CheckInAir::sound);
}

void CheckInAir::Update() {
    if (!GameObject::FindWithTag(keys::tag::Enemy1)) Constants::enemyremoved = true;
    if (!GameObject::FindWithTag(keys::tag::Coin)) Constants::AllcoinPicked = true;
}

void CheckInAir::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* o = other->gameObject();
    if (o->CompareTag(keys::tag::Coin)) {
        if (sound) sound->playClickSound();
        o->SetActive(false);
    }
    if (!o->CompareTag(keys::tag::FinishLine)) return;
    // With laps starting at 0, three contacts raise it to 3 and return; the fourth finds 3 < 3
    // false and is judged, as are later ones.
    if (Constants::laps < kLaps) {
        ++Constants::laps;
        return;
    }
    judgeFinish();
}

void CheckInAir::judgeFinish() {
    if (!gamecond) return;
    if (!Constants::wrongwaycheck && Constants::enemyremoved && Constants::AllcoinPicked) {
        gamecond->LevelComp();
        return;
    }
    if (Prefs::GetInt(keys::pref::TaskLevel) != 1) return;
    // One cause is named: wrong way outranks enemies, enemies outrank coins.
    LevelEnding::Because(Constants::wrongwaycheck    ? "You crossed the finish the wrong way"
                         : !Constants::enemyremoved ? "Enemies were left at the finish"
                                                    : "Coins were left at the finish");
    gamecond->LevelFail();
}

} // namespace gb
