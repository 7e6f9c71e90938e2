#pragma once
// Registers the components of platform/ui/ with the type registry.
namespace gb {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& r);

} // namespace gb
