/*
 * Runs the rock-cutting stage from trigger contacts and a timed coroutine. RockToolCourse sorts
 * each entry: rock starts the countdown in MoveToNextTask, and a park entry goes through park,
 * which hands over once cuttingdone is set. Leaving the rock stops the coroutine, so finishing
 * depends on the countdown surviving. Update handles only the dust and the disc, while
 * workedSeconds derives the progress from the time contact began.
 */
#include "scripts/machines/earth/cutterworking.h"

#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/DrillerWorking.h"
#include "scripts/machines/earth/RockToolCourse.h"
#include "scripts/state/VehicleManager.h"

#include <algorithm>

namespace gb {
namespace {

void playDialogue(const Ref<GameObject>& bubble) {
    if (Animation* a = bubble ? bubble->GetComponent<Animation>() : nullptr) a->Play(keys::name::DialogueClip);
}

} // namespace

GB_DEFINE_COMPONENT(cutterworking)

void cutterworking::describe(TypeInfo<cutterworking>& t) {
    t.field("cutterbtn", &cutterworking::cutterbtn, "hold-to-cut button, hidden until the first park");
    t.field("cutter", &cutterworking::cutter, "the disc, turned about local X while held");
    t.field("particles", &cutterworking::particles, "dust effect; found by name when unset");
    t.field("cutterdialoge", &cutterworking::cutterdialoge, "played at the first park");
    t.field("drivedialoge", &cutterworking::drivedialoge, "played when the cut is done");
    t.field("vehicle", &cutterworking::vehicle);
    t.method("CutterButtonPress", &cutterworking::CutterButtonPress);
    t.method("CutterButtonRelease", &cutterworking::CutterButtonRelease);
}

// Only particles keeps a value set beforehand; the rock, the pieces and the parking spots are
// overwritten by what the names find.
void cutterworking::Start() {
    bigstone = GameObject::Find(keys::name::BigStone);
    smallstone = GameObject::Find(keys::name::PickedStone);
    if (!particles) particles = DrillerWorking::FindDust(gameObject());
    Mainparking = GameObject::Find(keys::name::MainParking);
    cutterparking = GameObject::Find(keys::name::CutterParking);
    dumperparking = GameObject::Find(keys::name::DumperParking);
}

void cutterworking::Update() {
    if (!CompareTag(keys::tag::ActiveVehicle)) return;
    DrillerWorking::DustStep(particles ? particles->GetComponent<ParticleSystem>() : nullptr, playparticles, cutterbtnPress, Time::unscaledDeltaTime);
    // At normal speed this is (20 + 1) * 60 = 1260 degrees a second, or 21 degrees in a frame of a
    // 60th. Unscaled time keeps the disc turning even at time scale 0, at 1200 degrees a second.
    if (cutterbtnPress && cutter) cutter->transform()->Rotate({1, 0, 0}, (kDiscStep + Time::timeScale) * kDiscRate * Time::unscaledDeltaTime);
}

void cutterworking::CutterButtonPress() {
    Log::Debug("cutter pressed");
    cutterbtnPress = true;
}

void cutterworking::CutterButtonRelease() { cutterbtnPress = false; }

float cutterworking::workedSeconds() const {
    // Finishing clears playparticles, so without this test a completed cut would read as zero.
    if (cuttingdone) return cuttersec;
    if (!playparticles || contactSince < 0.0) return 0.0f;
    // Contact begun at 12.0 reads 4.5 at 16.5. The cap holds the value at the full work time if
    // the coroutine resumes slightly late.
    return std::min(cuttersec, static_cast<float>(Time::time - contactSince));
}

void cutterworking::OnTriggerEnter(Collider* other) {
    switch (RockToolCourse::Entered(*gameObject(), other, cutterbtn)) {
    case RockToolCourse::Entry::Rock:
        // A further rock entry during contact keeps the first start time, so the seconds shown do
        // not jump back.
        if (!playparticles) contactSince = Time::time;
        playparticles = true;
        StartCoroutine(MoveToNextTask());
        break;
    case RockToolCourse::Entry::Park: park(*other->gameObject()); break;
    case RockToolCourse::Entry::None: break;
    }
}

void cutterworking::park(GameObject& spot) {
    // Park returns false until the cut is done, so the dumper is called and the spots are swapped
    // only on the closing visit.
    if (!course_.Park(*gameObject(), spot, cutterbtn, Mainparking.get(), cutterdialoge, cuttingdone)) return;
    if (vehicle) vehicle->GetVehicle(keys::name::Dumper);
    tools::ShowSpot(cutterparking.get(), false);
    tools::ShowSpot(dumperparking.get(), true);
}

void cutterworking::OnTriggerExit(Collider* other) {
    if (!RockToolCourse::LeftRock(other)) return;
    playparticles = false;
    contactSince = -1.0;
    // Cancels the pending countdown. Leaving after 9 of the 10 seconds loses all nine, and the
    // next contact starts from zero.
    StopAllCoroutines();
}

// Nothing waits after the countdown, so the finishing steps run in one go and other code does not
// see a half-finished cut.
Routine cutterworking::MoveToNextTask() {
    co_await WaitSeconds(cuttersec);
    Log::Debug("cutting done");
    playDialogue(drivedialoge);
    if (cutterbtn) cutterbtn->SetActive(false);
    tools::ShowSpot(cutterparking.get(), true);
    if (bigstone) bigstone->SetActive(false);
    releasePieces();
    cuttingdone = true;
    playparticles = false;
    // The button was hidden above, perhaps while held; if no release followed, the disc would go
    // on turning.
    cutterbtnPress = false;
}

void cutterworking::releasePieces() {
    if (!smallstone) return;
    // Only direct children are released, and those without a Rigidbody are passed over.
    for (Transform* piece : smallstone->transform()->children())
        if (auto* body = piece->gameObject()->GetComponent<Rigidbody>()) body->isKinematic = false;
}

} // namespace gb
