#include "platform/app/Libraries.h"

#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterPlatformLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& r = TypeRegistry::Get();
    RegisterCoreLibrary(r);
    RegisterPhysicsLibrary(r);
    RegisterRenderLibrary(r);
    RegisterUiLibrary(r);
    RegisterAudioLibrary(r);
    RegisterAnimLibrary(r);
    RegisterCamerasLibrary(r);
    RegisterNavLibrary(r);
    RegisterSamplesLibrary(r);
}

} // namespace gb
