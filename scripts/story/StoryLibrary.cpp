#include "scripts/GameLibrary.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/story/ImageFadeInOut.h"
#include "scripts/story/ShowPopup.h"

namespace gb {

void RegisterStoryScripts(TypeRegistry& r) {
    r.add<ImageFadeInOut>();
    r.add<ShowPopup>();
}

void ResetStoryStatics() {}

} // namespace gb
