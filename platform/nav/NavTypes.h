#pragma once
// Registers the components of platform/nav/ with the type registry.
namespace gb {

class TypeRegistry;

void RegisterNavTypes(TypeRegistry& r);

} // namespace gb
