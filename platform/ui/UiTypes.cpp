/*
 * Adds the UI component types, one line each, to the registry passed in; a new component type
 * needs its own line here.
 */
#include "platform/ui/UiTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gb {

void RegisterUiTypes(TypeRegistry& r) {
    r.add<RectTransform>();
    r.add<Canvas>();
    r.add<CanvasGroup>();
    r.add<Image>();
    r.add<Text>();
    // Selectable has no include of its own; its declaration arrives through one of the headers
    // above.
    r.add<Selectable>();
    r.add<Button>();
    r.add<Slider>();
    r.add<EventTrigger>();
    r.add<EventSystem>();
}

} // namespace gb
