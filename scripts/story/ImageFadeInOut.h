#pragma once
// ImageFadeInOut: makes a prompt image pulse for as long as its object is active: its
// opacity climbs from clear to opaque in ten steps, holds 0.2 s, falls back in ten steps,
// and climbs again. Waits are in game time, so the pulse stands still while the game does.
#include "platform/core/Routine.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class Image;

class ImageFadeInOut : public Component {
    GB_COMPONENT(ImageFadeInOut, Component)
public:
    static constexpr float kSteps = 10.0f;
    static constexpr float kHold = 0.2f;   // extra wait at opaque

    Ref<Image> taphere;       // the pulsing image
    float fadeInTime = 2.0f;  // seconds, clear to opaque
    float fadeOutTime = 2.0f; // seconds, opaque to clear

    void Start() override;

    Routine fadeIn();
    Routine fadeOut();

private:
    void setOpacity(float alpha);
};

} // namespace gb
