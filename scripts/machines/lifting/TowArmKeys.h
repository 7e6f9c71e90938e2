#pragma once
// TowArmKeys: the keyboard works the tow crane's hold-to-work buttons (the wheel lift and the
// legs) through their own press and release bindings, as a finger held on them does, and each
// button shows its key under its name. It acts only while the buttons show.
//
//   buttons  LIFT UP  LIFT DOWN  LEGS
//   keys     I        K          O        (the panel's fourth lever slot is free on this crane)
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace gb {

class TowArmKeys : public Component {
    GB_COMPONENT(TowArmKeys, Component)
public:
    std::vector<Ref<GameObject>> buttons;   // each with an EventTrigger and a "Label" text
    std::vector<std::string> keys{"I", "K", "O"};   // by key name, in button order

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void send(size_t i, bool down);

    std::vector<bool> held_;
};

} // namespace gb
