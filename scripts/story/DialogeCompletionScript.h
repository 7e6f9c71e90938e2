#pragma once
// DialogeCompletionScript: called by an intro animation's last event; lets the driving
// controls work.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class DialogeCompletionScript : public Component {
    GB_COMPONENT(DialogeCompletionScript, Component)
public:
    void CompleteAnimation();
};

} // namespace gb
