#pragma once
// ForkLifterMast: raises the fork carriage up the mast while a stack rides on the forks and
// lowers it when the stack is gone. A look only: the zones alone decide pick-ups and drops.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class ForkLifterMast : public Component {
    GB_COMPONENT(ForkLifterMast, Component)
public:
    Ref<GameObject> carriage;   // moves along its parent's y axis; carries no collider
    Ref<GameObject> load;       // the stack on the forks; the carriage rises while it shows
    float liftHeight = 0.7f;    // metres above the carriage's rest height
    float liftSpeed = 0.5f;     // metres per second

    void Start() override;
    void Update() override;

private:
    float restHeight_ = 0.0f;
};

} // namespace gb
