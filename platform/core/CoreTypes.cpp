/*
 * Adds ActiveSwitch and StartCalls to the registry it is given, in that order.
 */
#include "platform/core/CoreTypes.h"

#include "platform/core/ActiveSwitch.h"
#include "platform/core/StartCalls.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterCoreTypes(TypeRegistry& r) {
    r.add<ActiveSwitch>();
    r.add<StartCalls>();
}

} // namespace gb
