#pragma once
// StarTimes: on a level's or task's group, the times that earn its stars. Any win earns one
// star, a win within twoStars seconds of play two, within threeStars three. The times come
// from a fair human play of the level; the autopilot's run is a three-star run.
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class StarTimes : public Component {
    GB_COMPONENT(StarTimes, Component)
public:
    float threeStars = 90.0f;   // seconds of play, at most
    float twoStars = 180.0f;

    int Stars(float seconds) const;
    // The shown group's times for a record ("level2" -> the group "Level2"); null when none.
    static const StarTimes* For(const std::string& record);
    // "★★☆"; empty for 0.
    static std::string Marks(int stars);
};

} // namespace gb
