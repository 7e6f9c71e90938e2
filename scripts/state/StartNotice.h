#pragma once
// StartNotice: on a level's group, says its line on the HUD's notice line as the level starts
// (its first frame, so that the level's own setup has run): where a level's objective text
// is the game's own words and does not tell a newcomer what the machine does.
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class Text;

class StartNotice : public Component {
    GB_COMPONENT(StartNotice, Component)
public:
    Ref<Text> notice;      // the HUD's notice line
    std::string line;      // what the notice says
    float seconds = 8.0f;

    void OnEnable() override;
    void Update() override;

private:
    bool pending_ = false;
};

} // namespace gb
