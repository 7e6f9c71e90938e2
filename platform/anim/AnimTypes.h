#pragma once
// Registers the components of platform/anim/ with the type registry.
namespace gb {

class TypeRegistry;

void RegisterAnimTypes(TypeRegistry& r);

} // namespace gb
