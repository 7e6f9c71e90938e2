#pragma once
// Scene and prefab files.
//
// A scene:   { "name": "Demo", "objects": [ OBJECT, ... ] }
// An OBJECT: { "id", "name", "tag", "layer", "active",
//              "transform": { "position": [x,y,z], "rotation": [x,y,z] | [x,y,z,w], "scale": [x,y,z] },
//              "components": [ { "type": "Spinner", "enabled": true, "speed": 90 }, ... ],
//              "children": [ OBJECT, ... ] }
//      or an instance: { "id", "prefab": "Truck", any OBJECT key for its root,
//              "overrides": { "innerId": { OBJECT keys; "components": { "Type": { fields } } } } }
// References are "#id"; a prefab instance's inner ids are "#instance/inner". A file loads
// whole or not at all: every fault is collected with its file and JSON path.
#include "platform/core/Scene.h"
#include "platform/reflect/LoadContext.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gb {

struct SceneLoadResult {
    std::unique_ptr<Scene> scene;
    std::vector<LoadError> errors;
    bool ok() const { return scene && errors.empty(); }
};

struct InstantiateResult {
    GameObject* root = nullptr;
    std::vector<LoadError> errors;
};

namespace SceneLoader {

// Builds a scene that is still loading: World::SetActiveScene activates it.
SceneLoadResult LoadFile(const std::filesystem::path& file, int buildIndex = -1);
SceneLoadResult LoadJson(const nlohmann::json& doc, const std::string& label, int buildIndex = -1);

// Builds a prefab or object description into a live scene and delivers its hooks.
// `prepare` runs on the built root before any hook, e.g. to place it.
using Prepare = std::function<void(GameObject*)>;
InstantiateResult Instantiate(const nlohmann::json& object, Scene& scene, Transform* parent,
                              const std::string& label = "<object>", const Prepare& prepare = {});

// Writes an object and its subtree in the file format; references to objects outside the
// subtree get "@N" ids listed in ctx.external.
nlohmann::json Save(GameObject* root, SaveContext& ctx);
nlohmann::json SaveComponent(const Component* c, SaveContext& ctx);
// Writes a whole scene as a scene file: { "name", "objects" } that LoadJson builds again.
nlohmann::json SaveScene(const Scene& scene);

// A clone of a live object: same components, fields and children; references inside the
// subtree point at the clone's objects, others at the same objects as the original's.
GameObject* Clone(GameObject* original, Transform* parent, const Prepare& prepare = {});

// While one lives, every load draws on one budget of objects and problems (a --check run), so
// files that each stay under the cap cannot add up without end. Not nested across threads.
struct Budget;
class SharedBudget {
public:
    SharedBudget();
    ~SharedBudget();
    SharedBudget(const SharedBudget&) = delete;
    SharedBudget& operator=(const SharedBudget&) = delete;
    bool exhausted() const;   // a load stopped: the rest would stop at once

private:
    std::unique_ptr<Budget> budget_;
    Budget* outer_;
};

// The prefab of that name in assets/prefabs/ (or the given folder), cached after the first read.
const nlohmann::json* Prefab(const std::string& name, std::string* error = nullptr);
void ClearPrefabCache();

} // namespace SceneLoader
} // namespace gb
