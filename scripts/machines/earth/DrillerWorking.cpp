/*
 * RockToolCourse sorts trigger entries into rock and park. Rock contact starts a countdown
 * coroutine, leaving the rock stops it, and reaching its end sets drillingdone, which the park
 * step takes into account before the site passes to the cutter. The drill button drives only the
 * bit's animation and the dust; the countdown runs on contact alone, whether or not the button is
 * held.
 */
#include "scripts/machines/earth/DrillerWorking.h"

#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/MachineTools.h"
#include "scripts/machines/earth/RockToolCourse.h"
#include "scripts/state/VehicleManager.h"

#include <algorithm>

namespace gb {
namespace {

// Searches depth first, starting with the root itself, and returns the first match, or null when
// the whole tree has none.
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
    // Looks under the machine first, so another machine's effect of the same name is not taken by
    // mistake.
    if (GameObject* own = named(machine, keys::name::DustStorm)) return own;
    return GameObject::Find(keys::name::DustStorm);
}

void DrillerWorking::DustStep(ParticleSystem* dust, bool contact, bool pressed, float dt) {
    if (!dust) return;
    if (contact && pressed && dust->startSize <= kDustMax) dust->startSize += kDustGrow * dt;
    else if (!contact && !pressed && dust->startSize >= kDustMin) dust->startSize -= kDustShrink * dt;
}

void DrillerWorking::Start() {
    // An effect already set on the field is kept.
    if (!particles) particles = FindDust(gameObject());
    Mainparking = GameObject::Find(keys::name::MainParking);
    drillerparking = GameObject::Find(keys::name::DrillerParking);
}

void DrillerWorking::Update() {
    if (!CompareTag(keys::tag::ActiveVehicle)) return;
    DustStep(particles ? particles->GetComponent<ParticleSystem>() : nullptr, playparticles, drillbtnPress, Time::unscaledDeltaTime);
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
    // Tested first because finishing also clears playparticles, which would otherwise make the
    // result 0.
    if (drillingdone) return drilsec;
    if (!playparticles || contactSince < 0.0) return 0.0f;
    return std::min(drilsec, static_cast<float>(Time::time - contactSince));
}

void DrillerWorking::OnTriggerEnter(Collider* other) {
    switch (RockToolCourse::Entered(*gameObject(), other, drillbtn)) {
    case RockToolCourse::Entry::Rock:
        // A further collider touching the rock must not restart the clock, so the start time is
        // taken only on the first contact. Each contact still starts its own countdown, and the
        // earliest one finishes the work.
        if (!playparticles) contactSince = Time::time;
        playparticles = true;
        StartCoroutine(MoveToNextTask());
        break;
    case RockToolCourse::Entry::Park: park(*other->gameObject()); break;
    case RockToolCourse::Entry::None: break;
    }
}

void DrillerWorking::park(GameObject& spot) {
    // The course decides what this entry means; unless it returns true, neither the main spot nor
    // the next vehicle is touched.
    if (!course_.Park(*gameObject(), spot, drillbtn, Mainparking.get(), dilldialoge, drillingdone)) return;
    tools::ShowSpot(Mainparking.get(), true);
    if (vehicle) vehicle->GetVehicle(keys::name::CutterExcavator);
}

// Leaving the rock cancels every countdown, however many contacts started one.
void DrillerWorking::OnTriggerExit(Collider* other) {
    if (!RockToolCourse::LeftRock(other)) return;
    playparticles = false;
    contactSince = -1.0;
    StopAllCoroutines();
}

Routine DrillerWorking::MoveToNextTask() {
    co_await WaitSeconds(drilsec);
    Log::Debug("drilling done");
    if (Animation* a = animationOf(drivedialoge)) a->Stop();
    if (drillbtn) drillbtn->SetActive(false);
    tools::ShowSpot(drillerparking.get(), true);
    drillingdone = true;
    // Clearing contact and press together puts DustStep in its shrinking branch, so the dust dies
    // down even if the drill still rests on the rock.
    playparticles = false;
    drillbtnPress = false;
}

} // namespace gb
