#include "scripts/machines/earth/DrillerWorking.h"

#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/state/VehicleManager.h"

#include <algorithm>

namespace gb {
namespace {

GameObject* named(GameObject* root, std::string_view name) {
    if (root->name == name) return root;
    for (Transform* t : root->transform()->children())
        if (GameObject* g = named(t->gameObject(), name)) return g;
    return nullptr;
}

Animation* animationOf(const Ref<GameObject>& obj) { return obj ? obj->GetComponent<Animation>() : nullptr; }

} // namespace

GB_DEFINE_COMPONENT(DrillerWorking)

void DrillerWorking::describe(TypeInfo<DrillerWorking>& t) {
    t.field("drillbtn", &DrillerWorking::drillbtn, "hold-to-drill button, hidden until the first park");
    t.field("drillBit", &DrillerWorking::drillBit, "spins by its default animation while held");
    t.field("particles", &DrillerWorking::particles, "dust effect; found by name when unset");
    t.field("dilldialoge", &DrillerWorking::dilldialoge, "played at the first park");
    t.field("drivedialoge", &DrillerWorking::drivedialoge, "stopped when the drilling ends");
    t.field("vehicle", &DrillerWorking::vehicle);
    t.method("DrillButtonPress", &DrillerWorking::DrillButtonPress);
    t.method("DrillButtonRelease", &DrillerWorking::DrillButtonRelease);
}

GameObject* DrillerWorking::FindDust(GameObject* machine) {
    if (GameObject* own = named(machine, keys::name::DustStorm)) return own;
    return GameObject::Find(keys::name::DustStorm);
}

void DrillerWorking::DustStep(ParticleSystem* dust, bool contact, bool pressed) {
    if (!dust) return;
    if (contact && pressed && dust->startSize <= kDustMax) dust->startSize += kDustGrow;
    else if (!contact && !pressed && dust->startSize >= kDustMin) dust->startSize -= kDustShrink;
}

void DrillerWorking::Start() {
    if (!particles) particles = FindDust(gameObject());
    Mainparking = GameObject::Find(keys::name::MainParking);
    drillerparking = GameObject::Find(keys::name::DrillerParking);
}

void DrillerWorking::Update() {
    if (!CompareTag(keys::tag::ActiveVehicle)) return;
    DustStep(particles ? particles->GetComponent<ParticleSystem>() : nullptr, playparticles, drillbtnPress);
}

void DrillerWorking::DrillButtonPress() {
    if (Animation* a = animationOf(drillBit)) a->Play();
    drillbtnPress = true;
}

void DrillerWorking::DrillButtonRelease() {
    if (Animation* a = animationOf(drillBit)) a->Stop();
    drillbtnPress = false;
}

float DrillerWorking::workedSeconds() const {
    if (drillingdone) return drilsec;
    if (!playparticles || contactSince < 0.0) return 0.0f;
    return std::min(drilsec, static_cast<float>(Time::time - contactSince));
}

void DrillerWorking::OnTriggerEnter(Collider* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (!o || !CompareTag(keys::tag::ActiveVehicle)) return;
    if (o->CompareTag(keys::tag::WorkedRock) && drillbtn && drillbtn->activeSelf()) {
        if (!playparticles) contactSince = Time::time;
        playparticles = true;
        StartCoroutine(MoveToNextTask());
    }
    if (o->CompareTag(keys::tag::Park)) park(o);
}

void DrillerWorking::park(GameObject* spot) {
    if (!done1) {
        done1 = true;
        if (drillbtn) drillbtn->SetActive(true);
    }
    tools::ShowSpot(Mainparking.get(), false);
    spot->SetActive(false);
    if (!done) {
        done = true;
        if (Animation* a = animationOf(dilldialoge)) a->Play(keys::name::DialogueClip);
    }
    if (!drillingdone) return;
    tools::ShowSpot(Mainparking.get(), true);
    gameObject()->tag = keys::tag::Untagged;
    if (vehicle) vehicle->GetVehicle(keys::name::CutterExcavator);
}

// Leaving the rock cancels every countdown, however many contacts started one.
void DrillerWorking::OnTriggerExit(Collider* other) {
    if (!other || !other->gameObject()->CompareTag(keys::tag::WorkedRock)) return;
    playparticles = false;
    contactSince = -1.0;
    StopAllCoroutines();
}

Routine DrillerWorking::MoveToNextTask() {
    co_await WaitSeconds(drilsec);
    Log::Info("drilling done");
    if (Animation* a = animationOf(drivedialoge)) a->Stop();
    if (drillbtn) drillbtn->SetActive(false);
    tools::ShowSpot(drillerparking.get(), true);
    drillingdone = true;
    playparticles = false;
    drillbtnPress = false;
}

} // namespace gb
