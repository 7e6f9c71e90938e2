#include "scripts/GameTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/story/DialogeCompletionScript.h"
#include "scripts/story/ImageFadeInOut.h"
#include "scripts/story/Prologue.h"
#include "scripts/story/ShowPopup.h"
#include "scripts/story/TutorialScript.h"

namespace gb {

void RegisterStoryScripts(TypeRegistry& r) {
    r.add<DialogeCompletionScript>();
    r.add<Prologue>();
    r.add<TutorialScript>();
    r.add<ImageFadeInOut>();
    r.add<ShowPopup>();
}

// The story's classes keep no static state yet; the hook is where they will.
void ResetStoryStatics() {}

} // namespace gb
