/*
 * Runs the pulse as two coroutines that hand over to each other: each starts the other as its last
 * step, so the loop needs no state between passes.
 */
#include "scripts/story/ImageFadeInOut.h"

#include "platform/ui/Image.h"

namespace gb {

GB_DEFINE_COMPONENT(ImageFadeInOut)

void ImageFadeInOut::describe(TypeInfo<ImageFadeInOut>& t) {
    t.field("taphere", &ImageFadeInOut::taphere, "the pulsing image");
    t.field("fadeInTime", &ImageFadeInOut::fadeInTime, "seconds, clear to opaque").range(0, 60).unit("s");
    t.field("fadeOutTime", &ImageFadeInOut::fadeOutTime, "seconds, opaque to clear").range(0, 60).unit("s");
}

void ImageFadeInOut::Start() { StartCoroutine(fadeIn()); }

void ImageFadeInOut::setOpacity(float alpha) {
    if (taphere) taphere->color.a = alpha;
}

Routine ImageFadeInOut::fadeIn() {
    // Both ends count: with fadeInTime 2 the waits are 0.2 s, opaque is set at 2.0 s after ten of
    // them, and an eleventh wait comes before the hold.
    for (float i = 0.0f; i <= kSteps; ++i) {
        setOpacity(i / kSteps);
        co_await WaitSeconds(fadeInTime / kSteps);
    }
    co_await WaitSeconds(kHold);
    StartCoroutine(fadeOut());
}

Routine ImageFadeInOut::fadeOut() {
    for (float i = kSteps; i >= 0.0f; --i) {
        setOpacity(i / kSteps);
        co_await WaitSeconds(fadeOutTime / kSteps);
    }
    StartCoroutine(fadeIn());
}

} // namespace gb
