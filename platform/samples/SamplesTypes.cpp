/*
 * Adds the two sample components, Spinner and Blinker, to the registry it is handed.
 */
#include "platform/samples/SamplesTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/samples/Blinker.h"
#include "platform/samples/Spinner.h"

namespace gb {

void RegisterSamplesTypes(TypeRegistry& r) {
    r.add<Spinner>();
    r.add<Blinker>();
}

} // namespace gb
