#include "platform/anim/Animation.h"
#include "platform/app/Libraries.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace gb {

// ParticleSystem lives with the renderer's files but is simulated like an animation, so
// it registers here.
void RegisterAnimLibrary(TypeRegistry& r) {
    r.add<Animation>();
    r.add<ParticleSystem>();
}

} // namespace gb
