/*
 * Collects load errors with their place in the file, and turns references read as ids into object
 * pointers in a second step. deferRef and afterResolve just queue work; resolve runs the queued
 * assignments first and the checks after them. The ids map must be filled before resolve is
 * called.
 */
#include "platform/reflect/LoadContext.h"

namespace gb {

void LoadContext::error(const std::string& message) { errors.push_back({file, pointer(), message}); }

std::string LoadContext::pointer() const {
    if (path.empty()) return "/";
    std::string p;
    for (const auto& seg : path) p += "/" + seg;
    return p;
}

void LoadContext::deferRef(const std::string& ref, std::function<void(GameObject*)> assign) {
    // Scopes and pointer are copied now, since both change as reading moves on.
    pending_.push_back({ref.substr(ref.starts_with('#') ? 1 : 0), scopes, pointer(), std::move(assign)});
}

void LoadContext::afterResolve(std::function<void()> check) { checks_.push_back(std::move(check)); }

GameObject* LoadContext::lookup(const std::string& id, const std::vector<std::string>& sc) const {
    // Innermost prefab scope first, then outwards to the file's own ids.
    for (size_t n = sc.size(); n > 0; --n) {
        // With scopes {"x", "y"} and id "door" this tries "y/door", then "x/door"; plain "door"
        // comes last.
        if (auto it = ids.find(sc[n - 1] + "/" + id); it != ids.end()) return it->second;
    }
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second;
}

void LoadContext::resolve() {
    // Moving the list out lets an assign call deferRef without disturbing this loop; the new entry
    // waits for another resolve.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        GameObject* g = lookup(p.id, p.scopes);
        if (!g) errors.push_back({file, p.where, "unresolved reference '#" + p.id + "'"});
        p.assign(g);
    }
    auto checks = std::move(checks_);
    checks_.clear();
    for (auto& c : checks) c();
}

std::string SaveContext::idOf(const GameObject* obj) {
    if (auto it = ids.find(obj); it != ids.end()) {
        referenced.insert(it->second);
        return it->second;
    }
    // The number is the object's index in external, so the first gets "@0".
    std::string id = "@" + std::to_string(external.size());
    external.push_back(const_cast<GameObject*>(obj));
    ids[obj] = id;
    referenced.insert(id);
    return id;
}

} // namespace gb
