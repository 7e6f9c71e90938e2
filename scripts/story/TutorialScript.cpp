#include "scripts/story/TutorialScript.h"

#include "platform/cameras/FollowCamera.h"
#include "platform/core/Time.h"
#include "platform/io/Prefs.h"
#include "platform/physics/Collider.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/driving/CameraController.h"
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
    t.field("cameras", &TutorialScript::cameras, "gives the vehicle's view back after a hint");
    t.field("shotDistance", &TutorialScript::shotDistance, "hint shot: behind its view point").range(1, 40).unit("m");
    t.field("shotHeight", &TutorialScript::shotHeight, "hint shot: above its view point").range(0, 30).unit("m");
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
    if (hints_++ == 0 && target) {
        savedTarget_ = target->target;
        savedDistance_ = target->distance;
        savedHeight_ = target->height;
    }
    changedistance = true;
    ControlDisable();
    Time::timeScale = 0.5f;
    StartCoroutine(ShowsecondCame(lookAt, panel));
}

// A per-frame step, not scaled by time, as the zoom always was.
void TutorialScript::Update() {
    // From the restored distance of 40 down to 4 in steps of 0.1 is about 360 frames, roughly six
    // seconds at 60 frames a second. With no camera set, the flag simply clears on the next frame.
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
    if (!target) return;
    changedistance = false;
    target->target = t;
    target->distance = shotDistance;
    target->height = shotHeight;
    target->Cut();
}

// Both Refs are taken by value, so the coroutine keeps its own copies across the wait after hint
// has returned.
Routine TutorialScript::ShowsecondCame(Ref<GameObject> obj, Ref<GameObject> obj1) {
    co_await WaitSeconds(0.5f);
    show(maincam, false);
    // An empty obj leaves the camera with no target until DisableDialoge gives it one.
    follow(obj ? obj->transform() : nullptr);
    // Started, not awaited: this routine ends here and the rest of the hint belongs to
    // DisableDialoge.
    StartCoroutine(DisableDialoge(obj1));
}

Routine TutorialScript::DisableDialoge(Ref<GameObject> obj) {
    co_await WaitSeconds(6.5f);
    panel_ = obj;
    show(obj, true);
    co_await WaitSeconds(2.0f);
    if (--hints_ > 0) show(obj, false);
    else finishHint();
}

// The routines stop with the vehicle, so a hand-over in the middle of a hint ends it here.
void TutorialScript::OnDisable() {
    if (hints_ == 0) return;
    hints_ = 0;
    StopAllCoroutines();
    finishHint();
}

void TutorialScript::finishHint() {
    hints_ = 0;
    changedistance = false;
    show(panel_, false);
    show(coinpickDialoge, false);
    show(shootDrumDialoge, false);
    show(maincam, true);
    ControlEnable();
    Time::timeScale = 1.0f;
    restoreCamera();
}

// Back to the view the player had: the same vehicle's camera as before the hint, or the
// current view of the vehicle that took over meanwhile.
void TutorialScript::restoreCamera() {
    if (!target) return;
    Transform* before = savedTarget_.get();
    if (before && before->gameObject()->activeInHierarchy()) {
        target->target = before;
        target->distance = savedDistance_;
        target->height = savedHeight_;
        return;
    }
    if (cameras) cameras->Reaim();
}

} // namespace gb
