/*
 * Finds prefab templates by name and turns templates or live objects into new objects, leaving the
 * building itself to SceneLoader. A Template only points into SceneLoader's prefab cache, so it is
 * of no use after ClearPrefabCache.
 */
#include "platform/io/Resources.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/SceneLoader.h"

namespace gb {

Template Resources::Load(std::string_view name) {
    std::string err;
    const nlohmann::json* j = SceneLoader::Prefab(std::string(name), &err);
    if (!j) Log::WarnOnce("Resources.Load: " + err);
    return {std::string(name), j};
}

Template Resources::Find(std::string_view name) {
    std::string err;
    const nlohmann::json* j = SceneLoader::Prefab(std::string(name), &err);
    // Depends on the wording of SceneLoader::Prefab's error: a missing prefab is silent, while a
    // bad name or a file that does not parse still warns.
    if (!j && !err.starts_with("unknown prefab")) Log::WarnOnce("Resources.Load: " + err);
    return {std::string(name), j};
}

namespace {
SceneLoader::Prepare placeAt(const glm::vec3& position, const glm::quat& rotation) {
    // Runs before the new object's hooks, so they already see the final place.
    return [position, rotation](GameObject* g) {
        g->transform()->setPosition(position);
        g->transform()->setRotation(rotation);
    };
}

GameObject* build(const Template& t, Transform* parent, const SceneLoader::Prepare& prepare) {
    if (!t) return nullptr;
    // A parent decides the scene; the active one serves only without a parent.
    Scene& scene = parent ? *parent->gameObject()->scene() : World::Get().active();
    InstantiateResult r = SceneLoader::Instantiate(*t.object, scene, parent, t.name + ".json", prepare);
    for (const auto& e : r.errors) Log::Warn(e.text());
    return r.root;
}
} // namespace

GameObject* Instantiate(const Template& t, Transform* parent) { return build(t, parent, {}); }

GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    return build(t, parent, placeAt(position, rotation));
}

GameObject* Instantiate(GameObject* original, Transform* parent) { return SceneLoader::Clone(original, parent); }

GameObject* Instantiate(GameObject* original, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    return SceneLoader::Clone(original, parent, placeAt(position, rotation));
}

} // namespace gb
