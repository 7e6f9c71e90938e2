#include "scripts/machines/lifting/HookSign.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/lifting/hookAttach.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gb {

GB_DEFINE_COMPONENT(HookSign)

void HookSign::describe(TypeInfo<HookSign>& t) {
    t.field("eye", &HookSign::eye, "the hook's trigger");
    t.field("loads", &HookSign::loads, "where the loads lie");
    t.field("carried", &HookSign::carried, "load models shown on the hook");
    t.field("hint", &HookSign::hint, "the HUD's hint line");
    t.field("label", &HookSign::label, "its text");
    t.field("nearby", &HookSign::nearby, "metres beside a load that count as near").range(0.0, 100.0).unit("m");
    t.field("reach", &HookSign::reach, "metres above a load that count as in reach").range(0.0, 20.0).unit("m");
    t.field("takenSeconds", &HookSign::takenSeconds, "seconds the taken, placed and not placed lines show")
        .range(0.0, 30.0)
        .unit("s");
}

HookSign::State HookSign::Judge(float gapBeside, float gapAbove, float nearby, float reach) {
    if (gapBeside > nearby) return State::None;
    if (gapBeside > 0.0f) return State::Beside;
    if (gapAbove <= 0.0f) return State::None;
    return gapAbove <= reach ? State::InReach : State::Above;
}

const char* HookSign::Line(State s) {
    switch (s) {
    case State::Beside: return "HOOK NOT OVER THE LOAD: swing or reach out over it";
    case State::Above: return "HOOK TOO HIGH: lower it onto the load";
    case State::InReach: return "LOAD IN REACH: lower the hook a little more to take it";
    case State::Taken: return "LOAD TAKEN";
    case State::Carrying: return "LOAD ON THE HOOK: set it down on the green spot";
    case State::Placed: return "LOAD PLACED on its spot";
    case State::Missed: return "NOT PLACED: off the green spot; lift it and set it down on the spot";
    default: return "";
    }
}

// The tower crane's tag is on its slewing head, beside the hook rather than above it.
bool HookSign::active() const {
    const GameObject* vehicle = GameObject::FindWithTag(keys::tag::ActiveVehicle);
    if (!vehicle || !eye) return false;
    return eye->transform()->IsChildOf(vehicle->transform()) || vehicle->transform()->IsChildOf(transform());
}

bool HookSign::carrying() const {
    return std::any_of(carried.begin(), carried.end(), [](const Ref<GameObject>& g) { return g && g->activeInHierarchy(); });
}

bool HookSign::gaps(float& beside, float& above) const {
    const Collider* own = eye ? eye->GetComponent<Collider>() : nullptr;
    if (!own) return false;
    glm::vec3 emin, emax;
    own->GetBounds(emin, emax);
    bool found = false;
    beside = std::numeric_limits<float>::max();
    for (const Ref<GameObject>& pile : loads) {
        if (!pile || !pile->activeInHierarchy()) continue;
        pile->ForEachComponentInChildren<Collider>([&](const Collider* c) {
            if (!c->gameObject()->activeInHierarchy() || c->isTrigger) return;
            glm::vec3 lmin, lmax;
            c->GetBounds(lmin, lmax);
            const float dx = std::max({0.0f, lmin.x - emax.x, emin.x - lmax.x});
            const float dz = std::max({0.0f, lmin.z - emax.z, emin.z - lmax.z});
            const float d = std::sqrt(dx * dx + dz * dz);
            if (d >= beside) return;
            beside = d;
            above = emin.y - lmax.y;
            found = true;
        });
    }
    return found;
}

void HookSign::Touched() {
    if (carrying()) missedUntil_ = Time::time + takenSeconds;
}

void HookSign::Update() {
    if (!active()) {
        if (wasActive_) show(State::None);
        wasActive_ = false;
        return;
    }
    wasActive_ = true;
    const bool loaded = carrying();
    if (hookAttach::count != count_) {
        count_ = hookAttach::count;
        takenUntil_ = Time::time + takenSeconds;
    } else if (wasCarrying_ && !loaded) {
        placedUntil_ = Time::time + takenSeconds;
        missedUntil_ = -1.0;
    }
    wasCarrying_ = loaded;
    if (Time::time < takenUntil_) return show(State::Taken);
    if (Time::time < placedUntil_) return show(State::Placed);
    if (loaded) return show(Time::time < missedUntil_ ? State::Missed : State::Carrying);
    float beside = 0.0f, above = 0.0f;
    show(gaps(beside, above) ? Judge(beside, above, nearby, reach) : State::None);
}

void HookSign::show(State s) {
    if (s == state_) return;
    state_ = s;
    if (label) label->text = Line(s);
    if (hint) hint->SetActive(s != State::None);
}

} // namespace gb
