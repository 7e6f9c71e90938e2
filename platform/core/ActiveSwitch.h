#pragma once
// ActiveSwitch: shows and hides objects from bindings, as a button that opens a panel
// needs. The object comes with the binding:
//   {"target": "#ui", "component": "ActiveSwitch", "method": "Show", "argument": "#panel"}
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class ActiveSwitch : public Component {
    GB_COMPONENT(ActiveSwitch, Component)
public:
    void Show(GameObject* target);
    void Hide(GameObject* target);
    void Toggle(GameObject* target);
};

} // namespace gb
