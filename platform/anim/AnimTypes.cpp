/*
 * Enters the Animation component in the type registry it is given.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animation.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterAnimTypes(TypeRegistry& r) { r.add<Animation>(); }

} // namespace gb
