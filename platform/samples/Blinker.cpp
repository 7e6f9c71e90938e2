/*
 * Runs two independent timers from Start: a coroutine that flips the target's active state after
 * each interval, and one delayed call that reverses the Spinners in the active scene.
 */
#include "platform/samples/Blinker.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/samples/Spinner.h"

namespace gb {

GB_DEFINE_COMPONENT(Blinker)

void Blinker::describe(TypeInfo<Blinker>& t) {
    t.field("target", &Blinker::target);
    t.field("interval", &Blinker::interval, "seconds").range(0, 3600).unit("s");
    t.field("reverseAfter", &Blinker::reverseAfter, "seconds").range(0, 3600).unit("s");
    t.method("ReverseAll", &Blinker::ReverseAll);
}

void Blinker::Start() {
    StartCoroutine(blink());
    Invoke("ReverseAll", reverseAfter);
}

Routine Blinker::blink() {
    while (true) {
        co_await WaitSeconds(interval);
        // The wait sits above this test, so a null target skips the toggle but still waits out
        // each interval, and one assigned later is picked up.
        if (!target) continue;
        target->SetActive(!target->activeSelf());
        ++toggles;
    }
}

void Blinker::ReverseAll() {
    World::Get().active().ForEachObject([](GameObject* g) {
        if (auto* s = g->GetComponent<Spinner>()) s->Reverse();
    });
    Log::Info("demo: spinners reversed");
}

} // namespace gb
