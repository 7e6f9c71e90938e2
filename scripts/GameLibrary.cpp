#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"

void RegisterGameLibrary(gb::TypeRegistry&) {}
