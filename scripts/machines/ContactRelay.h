#pragma once
// ContactRelay: a tool's tip (or a dumper's bed) hangs from the machine's own kinematic
// bodies, so its contacts reach the tip and its joint, not the machine's root. The relay
// hands the trigger entries and exits and the collision entries of objects carrying one of
// `tags` to the components of `target` (the root), as if the root's own collider had met them.
//   { "type": "ContactRelay", "target": "#driller", "tags": ["stone"] }
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace gb {

class ContactRelay : public Component {
    GB_COMPONENT(ContactRelay, Component)
public:
    Ref<GameObject> target;
    std::vector<std::string> tags;

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    void OnCollisionEnter(const Collision& c) override;

private:
    bool relays(Collider* other) const;
};

} // namespace gb
