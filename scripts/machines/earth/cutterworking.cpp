#include "scripts/machines/earth/cutterworking.h"

#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/DrillerWorking.h"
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
    DrillerWorking::DustStep(particles ? particles->GetComponent<ParticleSystem>() : nullptr, playparticles, cutterbtnPress);
    if (cutterbtnPress && cutter) cutter->transform()->Rotate({1, 0, 0}, kDiscStep + Time::timeScale);
}

void cutterworking::CutterButtonPress() {
    Log::Info("cutter pressed");
    cutterbtnPress = true;
}

void cutterworking::CutterButtonRelease() { cutterbtnPress = false; }

float cutterworking::workedSeconds() const {
    if (cuttingdone) return cuttersec;
    if (!playparticles || contactSince < 0.0) return 0.0f;
    return std::min(cuttersec, static_cast<float>(Time::time - contactSince));
}

void cutterworking::OnTriggerEnter(Collider* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (!o || !CompareTag(keys::tag::ActiveVehicle)) return;
    if (o->CompareTag(keys::tag::WorkedRock) && cutterbtn && cutterbtn->activeSelf()) {
        if (!playparticles) contactSince = Time::time;
        playparticles = true;
        StartCoroutine(MoveToNextTask());
    }
    if (o->CompareTag(keys::tag::Park)) park(o);
}

void cutterworking::park(GameObject* spot) {
    if (!done1) {
        done1 = true;
        if (cutterbtn) cutterbtn->SetActive(true);
    }
    tools::ShowSpot(Mainparking.get(), false);
    spot->SetActive(false);
    if (!done) {
        done = true;
        playDialogue(cutterdialoge);
    }
    if (!cuttingdone) return;
    gameObject()->tag = keys::tag::Untagged;
    if (vehicle) vehicle->GetVehicle(keys::name::Dumper);
    tools::ShowSpot(cutterparking.get(), false);
    tools::ShowSpot(dumperparking.get(), true);
}

void cutterworking::OnTriggerExit(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(keys::tag::WorkedRock)) return;
    playparticles = false;
    contactSince = -1.0;
    StopAllCoroutines();
}

Routine cutterworking::MoveToNextTask() {
    co_await WaitSeconds(cuttersec);
    Log::Info("cutting done");
    playDialogue(drivedialoge);
    if (cutterbtn) cutterbtn->SetActive(false);
    tools::ShowSpot(cutterparking.get(), true);
    if (bigstone) bigstone->SetActive(false);
    releasePieces();
    cuttingdone = true;
    playparticles = false;
    cutterbtnPress = false;
}

void cutterworking::releasePieces() {
    if (!smallstone) return;
    for (Transform* piece : smallstone->transform()->children())
        if (auto* body = piece->gameObject()->GetComponent<Rigidbody>()) body->isKinematic = false;
}

} // namespace gb
