/*
 * Gives the two story hooks empty bodies: nothing is registered or reset.
 */
#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterStoryScripts(TypeRegistry&) {}

void ResetStoryStatics() {}

} // namespace gb
