#pragma once
// LostLoad: on the dumper, says so when a load it carried comes to rest beside its zone: each
// body under `loads` that lies still, out of the bed and off the zone's footprint, shows the
// lost-load pop-up for a few seconds (once per load). A load still riding in the bed, or one on
// the zone, says nothing.
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace gb {

class Text;

class LostLoad : public Component {
    GB_COMPONENT(LostLoad, Component)
public:
    Ref<GameObject> loads;             // the carried bodies are its children
    Ref<GameObject> zone;              // its collider's footprint is where they belong
    Ref<GameObject> bed;               // the bed's colliders hold what still rides
    Ref<GameObject> popup;
    Ref<Text> label;                   // gets `line` when the pop-up shows
    std::string line = "A LOAD FELL BESIDE THE PAD: IT IS LOST";
    float restSpeed = 0.3f;            // m/s under which a load lies still
    float popupSeconds = 3.0f;

    void Update() override;
    void HideMessage();

    // The union of the colliders' bounds under `root`; false without any.
    static bool BoundsOf(const GameObject* root, glm::vec3& lo, glm::vec3& hi);
    // Whether `p` lies in the bed's box, or just beside it.
    static bool InBed(glm::vec3 p, glm::vec3 bedMin, glm::vec3 bedMax);
    // Whether a body at `p` lying still belongs nowhere: outside the bed's box and the zone's footprint.
    static bool Lost(glm::vec3 p, const glm::vec3 bedMin, const glm::vec3 bedMax, const glm::vec3 zoneMin,
                     const glm::vec3 zoneMax);

private:
    std::vector<const GameObject*> told_;
};

} // namespace gb
