#pragma once
// Registers the components of platform/audio/ with the type registry.
namespace gb {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& r);

} // namespace gb
