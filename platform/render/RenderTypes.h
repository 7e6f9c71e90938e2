#pragma once
// Registers the components of platform/render/ with the type registry.
namespace gb {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& r);

} // namespace gb
