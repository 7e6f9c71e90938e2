/*
 * Adds the Animation component, and nothing else, to the given registry.
 */
#include "platform/anim/AnimLibrary.h"

#include "platform/anim/Animation.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterAnimLibrary(TypeRegistry& r) { r.add<Animation>(); }

} // namespace gb
