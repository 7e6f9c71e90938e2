#pragma once
// show: shows or hides a scene object the script may lack. A missing object (an unset
// reference, a name not found) is skipped, as every step that needs one is.
//
//   show(panel);            // shown
//   show(arrow, false);     // hidden
#include "platform/core/GameObject.h"

namespace gb {

inline void show(GameObject* obj, bool value = true) {
    if (obj) obj->SetActive(value);
}

inline void show(const Ref<GameObject>& obj, bool value = true) { show(obj.get(), value); }

} // namespace gb
