/*
 * Presents the inherited Environment members to the type registry as RenderSettings' own fields,
 * and returns the environment in force by walking the registered instances afresh on each call.
 */
#include "platform/render/RenderSettings.h"

namespace gb {

GB_DEFINE_COMPONENT(RenderSettings)

namespace {

template <class F>
FieldOptions env(TypeInfo<RenderSettings>& t, const char* name, F Environment::*member, const char* hint = "") {
    // &Environment::fog is a bool Environment::*, so the cast turns it into a pointer to the same
    // member seen through RenderSettings.
    return t.field(name, static_cast<F RenderSettings::*>(member), hint);
}

} // namespace

void RenderSettings::describe(TypeInfo<RenderSettings>& t) {
    env(t, "ambientLight", &Environment::ambientLight);
    env(t, "fog", &Environment::fog);
    env(t, "fogColor", &Environment::fogColor);
    env(t, "fogStart", &Environment::fogStart, "metres").range(0, 100000).unit("m");
    env(t, "fogEnd", &Environment::fogEnd, "metres").range(0, 100000).unit("m");
    env(t, "skyTop", &Environment::skyTop);
    env(t, "skyHorizon", &Environment::skyHorizon);
    env(t, "skyGround", &Environment::skyGround);
    env(t, "shadowDistance", &Environment::shadowDistance, "metres").range(1, 10000).unit("m");
    env(t, "shadowResolution", &Environment::shadowResolution, "texels per side, 256 to 4096").range(256, 4096);
}

Environment RenderSettings::Current() {
    for (RenderSettings* s : All())
        if (!s->destroyed() && s->isActiveAndEnabled()) return *s;
    // An empty initialiser yields Environment's member defaults, such as fog from 60 to 400
    // metres.
    return {};
}

} // namespace gb
