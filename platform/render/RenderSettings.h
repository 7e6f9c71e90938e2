#pragma once
// RenderSettings: the scene's ambient light, fog, sky and shadow range. The first enabled
// one on an active object applies; without one the defaults below do.
#include "platform/core/Color.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Registered.h"

namespace gb {

struct Environment {
    Color ambientLight{0.42f, 0.45f, 0.52f, 1.0f};
    bool fog = true;
    Color fogColor{0.72f, 0.80f, 0.88f, 1.0f};
    float fogStart = 60.0f;        // metres
    float fogEnd = 400.0f;         // metres
    Color skyTop{0.24f, 0.46f, 0.80f, 1.0f};
    Color skyHorizon{0.72f, 0.82f, 0.92f, 1.0f};
    Color skyGround{0.42f, 0.40f, 0.36f, 1.0f};
    float shadowDistance = 80.0f;  // metres from the camera that get shadows
    int shadowResolution = 2048;   // shadow map texels per side
};

class RenderSettings : public Component, public Environment, public Registered<RenderSettings> {
    GB_COMPONENT(RenderSettings, Component)
public:
    RenderSettings() : Registered(this) {}

    // The environment in force now.
    static Environment Current();
};

} // namespace gb
