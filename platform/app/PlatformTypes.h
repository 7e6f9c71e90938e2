#pragma once
// The platform's folders together: every folder's components registered (each folder's
// Register...Library, in its own library file), and every global the platform keeps put back.
namespace gb {

// Every folder's components, once.
void RegisterPlatformTypes();

// Time, random source, layers, log, input, pointers, screen, audio, physics and navigation
// settings, preferences and settings (read again from the data folder and assets as they
// are set), the prefab cache, the build list, the services, and the platform identity and
// quit flag, all as at process start. The type registry, the named clips and textures and built meshes
// stay: they only grow and never change what is there.
void ResetPlatformStatics();

} // namespace gb
