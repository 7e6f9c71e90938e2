#pragma once
// Gameconstant: what the menus chose. Static for the whole process; instances hold nothing.
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class Gameconstant : public Component {
    GB_COMPONENT(Gameconstant, Component)
public:
    static inline int selectedlevel = 1;               // 1..10, set by the level selection
    static inline std::string controls = "Steering";   // "Steering" or "Button"
    static inline bool siteTask = false;               // the older record's task ("LevelNo") is played

    static void ResetStatics();
};

} // namespace gb
