#pragma once
// LoadMark: on a machine that carries a load, says on its HUD mark what it carries while it is
// the active vehicle, so a player sees a pick-up happen. The load is either a carried object
// shown while it rides (the fork lifter's stack), or the stones and logs lying in a tool's
// box (the loader's bucket, pushing them ahead low or holding them raised).
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class Text;

class LoadMark : public Component {
    GB_COMPONENT(LoadMark, Component)
public:
    Ref<Text> mark;                       // the HUD line
    Ref<GameObject> panel;                // shown while this machine is the active vehicle
    Ref<GameObject> load;                 // carried object: loaded while it shows
    Ref<GameObject> tool;                 // box holder: its tagged loads inside the box count
    glm::vec3 boxCentre{0.0f, 0.5f, 0.9f};   // tool-local metres
    glm::vec3 boxHalf{1.5f, 0.9f, 1.1f};     // tool-local half sizes
    std::string empty = "EMPTY";          // the mark's text with nothing carried
    std::string loaded = "LOADED";        // with `load` shown; a box count says "n LOADS"

    void Update() override;

    // Stones and logs whose centres lie in the tool's box.
    int InBox() const;
    // The mark's text for `count` loads (a box) or for a carried object (count < 0: none).
    std::string Line(int count, bool carried) const;
};

} // namespace gb
