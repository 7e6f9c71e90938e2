#pragma once
// StopNotice: on a zone, says its line once on the HUD's notice line when the named machine,
// as the active vehicle, stands still inside `half` of the zone (metres, in the zone's
// frame), then `then` when that line's time is up. A newcomer who has parked the dumper on level 1's pad is otherwise told nothing
// about the levers that empty it, nor what ends the level.
#include "platform/reflect/TypeRegistry.h"

#include <glm/vec3.hpp>
#include <string>

namespace gb {

class Text;

class StopNotice : public Component {
    GB_COMPONENT(StopNotice, Component)
public:
    Ref<Text> notice;                       // the HUD's notice line
    std::string machine;                    // object name of the machine that must stop
    std::string line;                       // what the notice says
    std::string then;                       // said after it; empty: nothing
    glm::vec3 half{5.0f, 2.0f, 4.5f};       // half extents of the zone
    float stillSpeed = 0.4f;                // m/s: below it the machine stands still
    float seconds = 12.0f;

    void OnEnable() override;
    void Update() override;

private:
    bool stoppedInside(const GameObject* vehicle) const;
    void sayThen();
    bool said_ = false;
    float left_ = 0.0f;                     // unscaled seconds until `then`
};

} // namespace gb
