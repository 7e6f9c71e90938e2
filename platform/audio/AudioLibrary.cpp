/*
 * Adds AudioSource to the type registry that the caller passes in.
 */
#include "platform/audio/AudioLibrary.h"

#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"

namespace gb {

void RegisterAudioLibrary(TypeRegistry& r) { r.add<AudioSource>(); }

} // namespace gb
