#pragma once
// SplashScreenScript: leaves the logo scene for build index 3 after a short wait.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class SplashScreenScript : public Component {
    GB_COMPONENT(SplashScreenScript, Component)
public:
    void Start() override;
    void replaceScene();
};

} // namespace gb
