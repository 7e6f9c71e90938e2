/*
 * Collects the live components of an object that have the named method, then calls it on each, or
 * warns and returns false when there is nobody to call.
 */
#include "platform/anim/Messages.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

bool SendMessage(GameObject* target, std::string_view method, std::string_view context) {
    const std::string what = std::string(context) + " call " + std::string(method);
    if (!target) {
        Log::WarnOnce(what + ": the object is gone");
        return false;
    }
    if (!target->activeInHierarchy()) {
        Log::WarnOnce(target->name + ": inactive; " + what + " skipped");
        return false;
    }
    // Index loop over a copy of the pointers: a call may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components())
        if (!c->destroyed() && findMethod(c->typeDesc(), method)) receivers.emplace_back(c.get());
    if (receivers.empty()) {
        Log::WarnOnce(target->name + ": no component has the method " + std::string(method) + " (" +
                      std::string(context) + ")");
        return false;
    }
    for (const auto& r : receivers)
        if (Component* c = r.get()) c->CallMethod(method);
    // True means that at least one component had the method when the list was built, not that each
    // listed one was called.
    return true;
}

} // namespace gb
