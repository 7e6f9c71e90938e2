#include "scripts/story/TutorialScript.h"

#include "platform/cameras/FollowCamera.h"
#include "platform/core/Time.h"
#include "platform/io/Prefs.h"
#include "platform/physics/Collider.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/state/Gameconstant.h"

namespace gb {
GB_DEFINE_COMPONENT(TutorialScript)

void TutorialScript::describe(TypeInfo<TutorialScript>& t) {
    t.field("target", &TutorialScript::target, "follow camera turned and zoomed by the hints");
    t.field("maincam", &TutorialScript::maincam, "hidden while a hint shows");
    t.field("controls", &TutorialScript::controls);
    t.field("technometer", &TutorialScript::technometer);
    t.field("nitrobar", &TutorialScript::nitrobar);
    t.field("coin", &TutorialScript::coin, "looked at by the coin hint");
    t.field("coinpickDialoge", &TutorialScript::coinpickDialoge);
    t.field("drumPos", &TutorialScript::drumPos, "looked at by the drum hint");
    t.field("shootDrumDialoge", &TutorialScript::shootDrumDialoge);
    t.method("ControlDisable", &TutorialScript::ControlDisable);
    t.method("ControlEnable", &TutorialScript::ControlEnable);
    t.method("PauseVehicle", &TutorialScript::PauseVehicle);
    t.method("ResumeVehicle", &TutorialScript::ResumeVehicle);
}

// The older record's "LevelNo" is 0 on a fresh install and 1 starts its own site task, so
// the story's first level is recognised by the selected level and its unwon progress.
bool TutorialScript::HintsActive() {
    if (Prefs::GetInt(keys::pref::TaskLevel) == 1) return true;
    return Gameconstant::selectedlevel == 1 && Prefs::GetInt(keys::pref::StoryLevels) < 2;
}

void TutorialScript::OnTriggerEnter(Collider* other) {
    if (!other || !HintsActive()) return;
    GameObject* obj = other->gameObject();
    if (obj->CompareTag(keys::tag::CoinHint)) hint(obj, coin.get(), coinpickDialoge.get());
    else if (obj->CompareTag(keys::tag::DrumHint)) hint(obj, drumPos.get(), shootDrumDialoge.get());
}

void TutorialScript::hint(GameObject* trigger, GameObject* lookAt, GameObject* panel) {
    Destroy(trigger);
    hinting_ = true;
    hintPanel_ = panel;
    changedistance = true;
    ControlDisable();
    Time::timeScale = 0.5f;
    StartCoroutine(ShowsecondCame(lookAt, panel));
}

// A per-frame step, not scaled by time, as the zoom always was.
void TutorialScript::Update() {
    if (changedistance && target && target->distance >= kZoomStop) {
        target->distance -= kZoomStep;
        return;
    }
    changedistance = false;
}

void TutorialScript::ControlDisable() {
    show(controls, false);
    show(technometer, false);
    show(nitrobar, false);
}

void TutorialScript::ControlEnable() {
    show(controls, true);
    show(technometer, true);
    show(nitrobar, true);
}

void TutorialScript::follow(Transform* t) {
    if (target) target->target = t;
}

Routine TutorialScript::ShowsecondCame(Ref<GameObject> obj, Ref<GameObject> obj1) {
    co_await WaitSeconds(0.5f);
    show(maincam, false);
    follow(obj ? obj->transform() : nullptr);
    StartCoroutine(DisableDialoge(obj1));
}

Routine TutorialScript::DisableDialoge(Ref<GameObject> obj) {
    co_await WaitSeconds(6.5f);
    show(obj, true);
    co_await WaitSeconds(2.0f);
    endHint(obj);
}

// A hint still on when its vehicle leaves (the hand-over hides the loader and stops its
// routines) gives the view, the controls and the time back at once.
void TutorialScript::OnDisable() {
    if (hinting_) endHint(hintPanel_);
}

void TutorialScript::endHint(Ref<GameObject> obj) {
    hinting_ = false;
    show(obj, false);
    show(maincam, true);
    ControlEnable();
    follow(transform());
    Time::timeScale = 1.0f;
    if (target) target->distance = kRestoredDistance;
    follow(transform());
}

} // namespace gb
