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
    t.field("takenSeconds", &HookSign::takenSeconds, "seconds the taken line shows").range(0.0, 30.0).unit("s");
}

HookSign::State HookSign::Judge(float gapBeside, float gapAbove, float nearby) {
    if (gapBeside > nearby) return State::None;
    if (gapBeside > 0.0f) return State::Beside;
    return gapAbove > 0.0f ? State::Above : State::None;
}

const char* HookSign::Line(State s) {
    switch (s) {
    case State::Beside: return "HOOK NOT OVER THE LOAD: swing or reach out over it";
    case State::Above: return "HOOK TOO HIGH: lower it onto the load";
    case State::Taken: return "LOAD TAKEN";
    case State::Carrying: return "LOAD ON THE HOOK: set it down on the green spot";
    default: return "";
    }
}

bool HookSign::active() const {
    for (const Transform* t = eye ? eye->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->CompareTag(keys::tag::ActiveVehicle)) return true;
    return false;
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

void HookSign::Update() {
    if (!active()) {
        if (wasActive_) show(State::None);
        wasActive_ = false;
        return;
    }
    wasActive_ = true;
    if (hookAttach::count != count_) {
        count_ = hookAttach::count;
        takenUntil_ = Time::time + takenSeconds;
    }
    if (Time::time < takenUntil_) return show(State::Taken);
    if (carrying()) return show(State::Carrying);
    float beside = 0.0f, above = 0.0f;
    show(gaps(beside, above) ? Judge(beside, above, nearby) : State::None);
}

void HookSign::show(State s) {
    if (s == state_) return;
    state_ = s;
    if (label) label->text = Line(s);
    if (hint) hint->SetActive(s != State::None);
}

} // namespace gb
