#pragma once
// Registers the components of platform/cameras/ with the type registry.
namespace gb {

class TypeRegistry;

void RegisterCamerasTypes(TypeRegistry& r);

} // namespace gb
