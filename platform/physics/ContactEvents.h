#pragma once
// ContactEvents: calls scene bindings when something tagged touches its object, so a scene
// can start a reaction (a stone bursting, a door opening) without a script of its own.
//   { "type": "ContactEvents", "tags": ["bullet", "player"],
//     "onEnter": [ { "target": "#dust", "component": "ParticleSystem", "method": "Play" } ] }
// A contact counts when the other collider's object, or its body's object, carries one of
// `tags` (empty: any). Trigger and collision contacts both count; the bindings run once.
#include "platform/reflect/Binding.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace gb {

class ContactEvents : public Component {
    GB_COMPONENT(ContactEvents, Component)
public:
    std::vector<std::string> tags;
    std::vector<Binding> onEnter;

    void OnTriggerEnter(Collider* other) override;
    void OnCollisionEnter(const Collision& c) override;

    bool fired() const { return fired_; }

private:
    void touched(Collider* other);
    bool counts(Collider* other) const;

    bool fired_ = false;
};

} // namespace gb
