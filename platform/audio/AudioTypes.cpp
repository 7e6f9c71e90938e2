/*
 * Registers AudioSource with the type registry the caller passes in.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterAudioTypes(TypeRegistry& r) { r.add<AudioSource>(); }

} // namespace gb
