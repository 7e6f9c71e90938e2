#pragma once
// Resources: templates by name from assets/resources/, and Instantiate for templates and
// live objects.
#include "platform/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace gb {

struct Template {
    std::string name;
    const nlohmann::json* object = nullptr;
    explicit operator bool() const { return object != nullptr; }
};

namespace Resources {
// An empty template (and one warning) when there is none of that name.
Template Load(std::string_view name);
// For a template that may well not exist: empty and silent when there is none of that name
// (a file that does not parse is still reported).
Template Find(std::string_view name);
} // namespace Resources

// Builds a template into the active scene; null (and a warning) when it cannot be built.
GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
// A clone of a live object, in its scene (or the parent's).
GameObject* Instantiate(GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

} // namespace gb
