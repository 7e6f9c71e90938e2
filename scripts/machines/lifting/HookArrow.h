#pragma once
// HookArrow: a crane's guidance arrow leads the hook's work. While the hook is empty it points
// at the next load, while a load hangs from it at that load's spot, and it rides just above
// the hook, a little toward where it points, so every camera that shows the hook shows it
// beside the hook (the hook's own view looks down past it). A drive target, where the crane
// must first drive (a stand, its own parking), puts the arrow back above the machine.
// Each list's first shown object is the target; the lists are scene configuration.
#include "platform/reflect/TypeRegistry.h"

#include <glm/glm.hpp>
#include <vector>

namespace gb {

class LookAt;

class HookArrow : public Component {
    GB_COMPONENT(HookArrow, Component)
public:
    Ref<LookAt> arrow;                      // the crane's arrow (first child of its "ArrowParent")
    Ref<GameObject> hook;
    std::vector<Ref<GameObject>> carried;   // the load models shown on the hook
    std::vector<Ref<GameObject>> loads;     // the next load, while the hook is empty
    std::vector<Ref<GameObject>> spots;     // where a carried load goes
    std::vector<Ref<GameObject>> drives;    // where the crane drives; before the loads
    float lift = 2.5f;                      // metres above the hook
    float lead = 2.5f;                      // metres toward the target

    void Start() override;
    void LateUpdate() override;

    // Where the arrow rides for a hook at `hookAt` leading to `target`.
    glm::vec3 RideAt(glm::vec3 hookAt, glm::vec3 target) const;
    // The target now, and whether it is one the crane drives to; null: none shown.
    GameObject* Target(bool& drive) const;

private:
    bool active() const;

    glm::vec3 home_{0.0f};                  // the arrow parent's own place on the machine
};

} // namespace gb
