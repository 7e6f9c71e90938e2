#pragma once
// Sound_MainMenu: starts the menu music on its own audio source when the scene starts.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class Sound_MainMenu : public Component {
    GB_COMPONENT(Sound_MainMenu, Component)
public:
    void Start() override;
};

} // namespace gb
