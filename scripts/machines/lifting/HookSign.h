#pragma once
// HookSign: on a crane, tells the player what its hook can do now, on the HUD's hint line
// under the timer, while the crane is the active vehicle: a load on the hook goes to the green
// spot; a hook just above a load is in reach, one higher up is to come down onto it; one beside
// a load is to swing or reach out over it. Each line names the keys of the next step. The hook
// takes a load at the first touch of its eye (hookAttach); a trigger touch alone missed hooks
// resting on a load, so a hook whose centre sits over a load within `takeGap` takes it here too. Every drop says what happened: the load placed on its spot, or, when the hook or
// its load touches down anywhere else (HookTouch), that it is not placed and why.
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace gb {

class Text;

class HookSign : public Component {
    GB_COMPONENT(HookSign, Component)
public:
    enum class State { None, Beside, Above, InReach, OnLoad, Taken, Carrying, Placed, Missed };

    Ref<GameObject> eye;                     // the hook's trigger (hookAttach)
    std::vector<Ref<GameObject>> loads;      // where its loads lie: their colliders count
    std::vector<Ref<GameObject>> carried;    // the load models shown on the hook
    Ref<GameObject> hint;                    // the HUD's hint line, shown with a state
    Ref<Text> label;                         // its text
    float nearby = 8.0f;                     // metres beside a load within which the hook is "near"
    float reach = 1.5f;                      // metres above a load within which the hook is "in reach"
    float takenSeconds = 2.0f;               // how long "taken", "placed" and "not placed" show
    float takeGap = 0.5f;                    // metres above a load within which a centred hook takes it

    void Update() override;
    // The hook or its load touched something solid.
    void Touched();

    State state() const { return state_; }
    // The state for a hook eye's bounds against a load's: `gapBeside` beside it (0 over it),
    // `gapAbove` above it (0 or less touching).
    static State Judge(float gapBeside, float gapAbove, float nearby, float reach);
    // A hook whose eye centre is `offCentre` beside the load's top (0 over it) takes it.
    static bool Takes(float offCentre, float gapAbove, float takeGap);
    static const char* Line(State s);

private:
    bool active() const;
    bool carrying() const;
    struct Gaps {
        float beside = 0.0f, above = 0.0f, offCentre = 0.0f;
    };
    // The nearest load collider's gaps; false without one.
    bool gaps(Gaps& g) const;
    void take();
    void show(State s);

    State state_ = State::None;
    bool wasActive_ = false;
    double takenUntil_ = -1.0, placedUntil_ = -1.0, missedUntil_ = -1.0;
    int count_ = 0;                          // pick-ups seen
    bool wasCarrying_ = false;
};

} // namespace gb
