#pragma once
// One registration function per platform folder, in the manner of Register...Library.
namespace gb {

class TypeRegistry;

void RegisterCoreLibrary(TypeRegistry& r);
void RegisterPhysicsLibrary(TypeRegistry& r);
void RegisterRenderLibrary(TypeRegistry& r);
void RegisterUiLibrary(TypeRegistry& r);
void RegisterAudioLibrary(TypeRegistry& r);
void RegisterAnimLibrary(TypeRegistry& r);
void RegisterCamerasLibrary(TypeRegistry& r);
void RegisterNavLibrary(TypeRegistry& r);
void RegisterSamplesLibrary(TypeRegistry& r);

// All of the above, once.
void RegisterPlatformLibraries();

} // namespace gb
