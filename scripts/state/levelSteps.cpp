/*
 * Moves a level from its loading stage to the dumper. OnTriggerEnter sorts arriving loads by tag,
 * level and visible tool panel; stoneEntered or sandEntered then raises a counter and the bar. The
 * bar's fill, not the counters, decides when a stage is over, and finishStage then starts the
 * coroutines for the machine swap, the objective and the delayed trigger. The done flags keep each
 * stage from finishing twice.
 */
#include "scripts/state/levelSteps.h"

#include "platform/anim/CameraFade.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/Show.h"
#include "scripts/driving/CarAudioController.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/GoalCounter.h"
#include "scripts/state/TimedNotice.h"
#include "scripts/state/VehicleManager.h"
#include "scripts/state/levelManage.h"

#include <algorithm>
#include <string>

namespace gb {
namespace {

bool shown(const Ref<GameObject>& obj) { return obj && obj->activeInHierarchy(); }

} // namespace

GB_DEFINE_COMPONENT(levelSteps)

void levelSteps::describe(TypeInfo<levelSteps>& t) {
    t.field("vehicle", &levelSteps::vehicle, "vehicle switcher for the hand-over");
    t.field("levelmanage", &levelSteps::levelmanage, "gives the loader and the excavator");
    t.field("loader_cntrl", &levelSteps::loader_cntrl, "loader tool panel");
    t.field("scoop_cntrl", &levelSteps::scoop_cntrl, "excavator tool panel");
    t.field("colider", &levelSteps::colider, "trigger switched on 8 s after a stage");
    t.field("img", &levelSteps::img, "stage progress bar fill");
    t.field("image_bg", &levelSteps::image_bg, "stage progress bar background");
    t.field("dumper_arrow", &levelSteps::dumper_arrow, "shown at the hand-over");
    t.field("objctv1", &levelSteps::objctv1, "objective panel");
    t.field("objctv2", &levelSteps::objctv2, "objective Text");
    t.field("audiocontrol", &levelSteps::audiocontrol, "engine sound");
    t.field("notice", &levelSteps::notice, "says what the hand-over changes");
}

void levelSteps::Start() {
    if (Gameconstant::selectedlevel == 3) GoalCounter::Report(0, kSandLoads, kSandCountTitle);
}

void levelSteps::OnTriggerEnter(Collider* other) {
    GameObject* load = other ? other->gameObject() : nullptr;
    if (!load) return;
    const int level = Gameconstant::selectedlevel;
    if (load->CompareTag(keys::tag::Stone) && shown(loader_cntrl)) stoneEntered();
    if (load->CompareTag(keys::tag::Sand) && level == 3 && shown(scoop_cntrl)) {
        sandEntered(kSandFill, count3);
        // Loads still count until the panel is hidden, so the report is capped: a third load still
        // reads 2 of 2.
        GoalCounter::Report(std::min(count3, kSandLoads), kSandLoads, kSandCountTitle);
    }
    if (load->CompareTag(keys::tag::Sand) && level == 9 && shown(scoop_cntrl)) {
        sandEntered(kSandFillNine, count9);
        Log::Debug("sand is " + std::to_string(count9));
    }
    if (load->CompareTag(keys::tag::Brick) && level == 5) StartCoroutine(triggerDelay());   // a delay of its own per brick
}

void levelSteps::stoneEntered() {
    ++count;
    show(image_bg);
    if (img) img->setFillAmount(img->fillAmount() + kStoneFill);
    // The loader comes from levelmanage; without it an empty Ref goes on, and handOver skips
    // hiding a machine but still does the rest.
    if (full()) finishStage(levelmanage ? levelmanage->loader : Ref<GameObject>{}, loader_cntrl, loaderDone);
    Log::Debug("stones are  " + std::to_string(count));
}

// Levels 3 and 9 share this path and scooperDone; the caller picks the fill step and the counter,
// which is raised through the reference.
void levelSteps::sandEntered(float fill, int& counter) {
    ++counter;
    show(image_bg);
    if (img) img->setFillAmount(img->fillAmount() + fill);
    if (full()) finishStage(levelmanage ? levelmanage->scooper : Ref<GameObject>{}, scoop_cntrl, scooperDone);
}

// The exact comparison needs the Image to hold its fill at 1: three loads of 0.34 add up to 1.02.
// Without img no stage is ever full, so no hand-over starts.
bool levelSteps::full() const { return img && img->fillAmount() == 1.0f; }

// The panel hides only when the hand-over ends, 7 s on, so loads arriving meanwhile still
// find the bar full; the stage finishes on the first of them only.
void levelSteps::finishStage(const Ref<GameObject>& machine, const Ref<GameObject>& panel, bool& done) {
    if (done) return;
    done = true;
    // The three run side by side, timed from the full bar: the swap comes at 2 s, the objective
    // panel closes at 5 s and colider is switched on at 8 s.
    StartCoroutine(handOver(machine, panel));
    StartCoroutine(stageObjective());
    StartCoroutine(triggerDelay());
}

// Both Refs are taken by value because the routine outlives the call that started it: finishStage
// may have been given a temporary, and a reference to it would dangle after the wait.
Routine levelSteps::handOver(Ref<GameObject> machine, Ref<GameObject> panel) {
    CameraFade::Add();
    CameraFade::To(1.4f, 5.0f);
    co_await WaitSeconds(2.0f);
    CameraFade::Add();
    CameraFade::To(0.0f, 5.0f);
    if (machine) {
        // GetVehicle does not retag the previous machine, so its tag is cleared here first;
        // otherwise two objects could carry the active vehicle's tag and a search by tag might
        // find the old one.
        machine->tag = keys::tag::Untagged;
        machine->SetActive(false);
    }
    show(panel, false);
    if (vehicle) vehicle->GetVehicle(keys::name::Dumper);
    show(dumper_arrow);
    if (Gameconstant::selectedlevel == 1) TimedNotice::Say(notice.get(), kDumperNotice, TimedNotice::kStageSeconds);
    if (audiocontrol) audiocontrol->AudioControl();
    // Emptying the bar makes full() false again, so from here on it is the hidden panel and the
    // done flag that keep the stage closed.
    if (img) img->setFillAmount(0.0f);
    show(image_bg, false);
}

Routine levelSteps::stageObjective() {
    const int level = Gameconstant::selectedlevel;
    // Levels other than 1, 3 and 9 get no line: the panel still opens, with whatever its Text
    // already says.
    const char* line = level == 1 ? kStoneObjective : (level == 3 || level == 9) ? kSandObjective : nullptr;
    Text* text = objctv2 ? objctv2->GetComponent<Text>() : nullptr;
    if (line && text) text->text = line;
    show(objctv1);
    co_await WaitSeconds(kObjectiveSeconds);
    show(objctv1, false);
}

Routine levelSteps::triggerDelay() {
    co_await WaitSeconds(kTriggerDelay);
    show(colider);
}

} // namespace gb
