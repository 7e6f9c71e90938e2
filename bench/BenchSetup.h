#pragma once
// Registers every engine and game type once, with the log kept to warnings.
#include "platform/app/Libraries.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"
#include "scripts/GameLibrary.h"

namespace gb::bench {

inline void RegisterAllQuietly() {
    static const bool done = [] {
        RegisterPlatformLibraries();
        RegisterGameLibrary(TypeRegistry::Get());
        Log::SetQuiet(true);
        return true;
    }();
    (void)done;
}

} // namespace gb::bench
