/*
 * Adds the sample components to the given registry; a new one needs its line here.
 */
#include "platform/samples/SamplesLibrary.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/samples/Blinker.h"
#include "platform/samples/Spinner.h"

namespace gb {

void RegisterSamplesLibrary(TypeRegistry& r) {
    r.add<Spinner>();
    r.add<Blinker>();
}

} // namespace gb
