#pragma once
// Registers the components of platform/physics/ with the type registry.
namespace gb {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& r);

} // namespace gb
