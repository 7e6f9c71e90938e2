#pragma once
// Calls a reflected method by name on every component of an object, as animation events
// and tween end calls do. Internal to platform/anim.
#include <string_view>

namespace gb {

class GameObject;

// False, after one warning naming the object and `context`, when the object is missing or
// inactive or none of its components has the method.
bool SendMessage(GameObject* target, std::string_view method, std::string_view context);

} // namespace gb
