#include "platform/app/Libraries.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterAudioLibrary(TypeRegistry&) {}

} // namespace gb
