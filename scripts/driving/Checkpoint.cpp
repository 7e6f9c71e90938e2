/*
 * Eases the y scale toward a goal height that a coroutine switches between two values. Start
 * stores the transform Update needs and takes the present scale as goal, so nothing moves before
 * the first switch.
 */
#include "scripts/driving/Checkpoint.h"

#include "platform/core/Time.h"

#include <algorithm>

namespace gb {

GB_DEFINE_COMPONENT(Checkpoint)

void Checkpoint::describe(TypeInfo<Checkpoint>& t) {
    t.field("maxSize", &Checkpoint::maxSize, "height scale, default 4").range(0, 100);
    t.field("minSize", &Checkpoint::minSize, "height scale, default 1.4").range(0, 100);
    t.field("delayTime", &Checkpoint::delayTime, "seconds, default 0.3").range(0, 60).unit("s");
    t.field("speed", &Checkpoint::speed, "per second, default 7").range(0, 1000).unit("1/s");
}

void Checkpoint::Start() {
    trans = transform();
    sizeTemp = trans->localScale().y;
    StartCoroutine(ScaleChange());
}

Routine Checkpoint::ScaleChange() {
    while (true) {
        co_await WaitSeconds(delayTime);
        sizeTemp = state ? minSize : maxSize;
        state = !state;
    }
}

void Checkpoint::Update() {
    if (!trans) return;
    glm::vec3 s = trans->localScale();
    // Clamped so a long frame lands on the goal, not past it: at speed 7, 0.02 s covers 0.14 of
    // the gap.
    const float f = std::clamp(Time::deltaTime * speed, 0.0f, 1.0f);
    s.y += (sizeTemp - s.y) * f;
    trans->setLocalScale(s);
}

} // namespace gb
