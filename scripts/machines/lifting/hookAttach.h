#pragma once
// hookAttach: the crane hook's pick-up state, global for the whole program. The delivery
// zone reads `count` to place the load and clears `once` so the hook takes the next one.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class hookAttach : public Component {
    GB_COMPONENT(hookAttach, Component)
public:
    static inline int count = 0;       // loads picked up on this level so far
    static inline bool once = false;   // a load hangs from the hook

    void Start() override;

    static void ResetStatics();
};

} // namespace gb
