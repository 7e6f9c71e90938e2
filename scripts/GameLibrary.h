#pragma once
// Registers every game component with the type registry.
namespace gb { class TypeRegistry; }

void RegisterGameLibrary(gb::TypeRegistry& r);
