/*
 * Tells the player, in one HUD line, what to do with the hook, and takes a load once the hook is
 * centred and low enough. Each frame Update notes takes and drops by comparing the shared take
 * count and the carried models with the last frame, and starts timed messages from them. When none
 * is running, the line comes from the carried load or from the measured gaps to the nearest load.
 * Touched feeds in a contact from outside, and show is the one place that writes to the HUD.
 */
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
    t.field("takeGap", &HookSign::takeGap, "metres above a load within which a centred hook takes it")
        .range(0.0, 5.0)
        .unit("m");
}

// The sideways gap is judged first, since height means little until the hook is over the load.
// With nearby 8 and reach 1, a gap beside of 9 gives None and 3 gives Beside; at 0 beside, 2 above
// gives Above, 0.5 gives InReach and -0.1 gives OnLoad.
HookSign::State HookSign::Judge(float gapBeside, float gapAbove, float nearby, float reach) {
    if (gapBeside > nearby) return State::None;
    if (gapBeside > 0.0f) return State::Beside;
    if (gapAbove <= 0.0f) return State::OnLoad;
    return gapAbove <= reach ? State::InReach : State::Above;
}

// Stricter than Judge: the centre of the hook's box must lie over the load, not just its edge.
bool HookSign::Takes(float offCentre, float gapAbove, float takeGap) { return offCentre <= 0.0f && gapAbove <= takeGap; }

const char* HookSign::Line(State s) {
    switch (s) {
    case State::Beside: return "HOOK NOT OVER THE LOAD: swing by R/F, move it out or in by U/J";
    case State::Above: return "LOWER THE HOOK: hold G";
    case State::InReach: return "LOWER THE HOOK: hold G a little more to take the load";
    case State::OnLoad: return "HOOK ON THE LOAD: it takes it when centred, move it by U/J";
    case State::Taken: return "TAKEN: lift with T";
    case State::Carrying: return "LOAD ON THE HOOK: lift with T, swing by R/F, set it down on the green spot with G";
    case State::Placed: return "LOAD PLACED on its spot";
    case State::Missed: return "NOT PLACED: off the green spot; lift with T and set it down on the spot";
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

// Measures to the nearest load collider by level distance. The result may be read only when this
// returns true, as the height and the centre offset are set only once a collider is found.
bool HookSign::gaps(Gaps& g) const {
    const Collider* own = eye ? eye->GetComponent<Collider>() : nullptr;
    if (!own) return false;
    glm::vec3 emin, emax;
    own->GetBounds(emin, emax);
    bool found = false;
    const glm::vec3 centre = (emin + emax) * 0.5f;
    g.beside = std::numeric_limits<float>::max();
    for (const Ref<GameObject>& pile : loads) {
        if (!pile || !pile->activeInHierarchy()) continue;
        pile->ForEachComponentInChildren<Collider>([&](const Collider* c) {
            // Hidden parts and triggers are no surface to set the hook on, so they do not count.
            if (!c->gameObject()->activeInHierarchy() || c->isTrigger) return;
            glm::vec3 lmin, lmax;
            c->GetBounds(lmin, lmax);
            // Gap between two boxes along one axis, 0 where they overlap. A hook from 4 to 5 and a
            // load from 7 to 9 give max(0, 7 - 5, 4 - 9) = 2.
            const float dx = std::max({0.0f, lmin.x - emax.x, emin.x - lmax.x});
            const float dz = std::max({0.0f, lmin.z - emax.z, emin.z - lmax.z});
            const float d = std::sqrt(dx * dx + dz * dz);
            // On a tie the collider found first stays, so among several loads under the hook the
            // order of the list decides.
            if (d >= g.beside) return;
            // The same gap, taken from the hook's centre. A hook from 6.4 to 7.2 overlaps a load
            // that starts at 7, so its gap beside is 0, yet its centre at 6.8 is still 0.2 off.
            const float cx = std::max({0.0f, lmin.x - centre.x, centre.x - lmax.x});
            const float cz = std::max({0.0f, lmin.z - centre.z, centre.z - lmax.z});
            g.beside = d;
            // Becomes negative once the bottom of the hook's box sinks below the top of the load.
            g.above = emin.y - lmax.y;
            g.offCentre = std::sqrt(cx * cx + cz * cz);
            found = true;
        });
    }
    return found;
}

void HookSign::Touched() {
    // A touch with an empty hook is ignored, as there is nothing to misplace.
    if (carrying()) missedUntil_ = Time::time + takenSeconds;
}

void HookSign::Update() {
    if (!active()) {
        // The line is cleared once, on the change to inactive; after that this sign leaves the HUD
        // alone.
        if (wasActive_) show(State::None);
        wasActive_ = false;
        return;
    }
    wasActive_ = true;
    const bool loaded = carrying();
    // A changed count is tested before the loss of the load, so a take wins if both show up in the
    // same frame.
    if (hookAttach::count != count_) {
        count_ = hookAttach::count;
        takenUntil_ = Time::time + takenSeconds;
    } else if (wasCarrying_ && !loaded) {
        placedUntil_ = Time::time + takenSeconds;
        // Ends a pending "not placed" message, which could otherwise outlast the placing and
        // appear with the next load.
        missedUntil_ = -1.0;
    }
    wasCarrying_ = loaded;
    // The order sets the priority: a fresh take hides everything else, then a fresh placing, then
    // the lines for a carried load. The gaps are measured only with an empty hook and no message
    // running.
    if (Time::time < takenUntil_) return show(State::Taken);
    if (Time::time < placedUntil_) return show(State::Placed);
    if (loaded) return show(Time::time < missedUntil_ ? State::Missed : State::Carrying);
    Gaps g;
    if (!gaps(g)) return show(State::None);
    // Tested before Judge, which would only describe the same position as in reach or on the load.
    if (Takes(g.offCentre, g.above, takeGap)) return take();
    show(Judge(g.beside, g.above, nearby, reach));
}

// The take shows "taken" from the next frame, once the count has moved.
void HookSign::take() {
    if (auto* attach = eye->GetComponent<hookAttach>()) attach->Take();
}

void HookSign::show(State s) {
    // The text and the visibility are written only on a change of state, so repeated calls in each
    // frame cost nothing.
    if (s == state_) return;
    state_ = s;
    if (label) label->text = Line(s);
    if (hint) hint->SetActive(s != State::None);
}

} // namespace gb
