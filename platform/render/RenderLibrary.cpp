#include "platform/app/Libraries.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterRenderLibrary(TypeRegistry&) {}

} // namespace gb
