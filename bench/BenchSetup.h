#pragma once
// Registers every engine and game type once, with the log kept to warnings.
#include "platform/app/PlatformTypes.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "scripts/GameTypes.h"

namespace gb::bench {

inline void RegisterAllQuietly() {
    static const bool done = [] {
        RegisterPlatformTypes();
        RegisterGameTypes(TypeRegistry::Get());
        Log::SetQuiet(true);
        return true;
    }();
    (void)done;
}

} // namespace gb::bench
