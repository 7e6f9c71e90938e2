#pragma once
// Registers the components of platform/samples/ with the type registry.
namespace gb {

class TypeRegistry;

void RegisterSamplesTypes(TypeRegistry& r);

} // namespace gb
