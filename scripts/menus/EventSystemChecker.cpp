#include "scripts/menus/EventSystemChecker.h"

#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"

namespace gb {

GB_DEFINE_COMPONENT(EventSystemChecker)

void EventSystemChecker::describe(TypeInfo<EventSystemChecker>&) {}

// Searches the scene rather than asking for the current system: one placed later in the
// same file has not been enabled yet while this object wakes.
void EventSystemChecker::Awake() {
    Scene& scene = *gameObject()->scene();
    bool found = false;
    scene.ForEachObject([&found](GameObject* g) { found = found || g->GetComponent<EventSystem>(); }, false);
    if (found) return;
    scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
}

} // namespace gb
