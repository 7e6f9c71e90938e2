#include "scripts/state/AssetChecks.h"

#include "platform/app/SceneManager.h"
#include "platform/app/Validator.h"
#include "platform/io/Assets.h"
#include "platform/io/SceneLoader.h"
#include "scripts/GameKeys.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/SiteTask.h"

#include <algorithm>

namespace gb {
namespace {

std::string buildFile() { return (Assets::Root() / "build.json").string(); }
std::string levelFile(const std::string& name) { return (Assets::Root() / "prefabs" / (name + ".json")).string(); }

void checkBuildList(std::vector<LoadError>& errors) {
    const auto& scenes = SceneManager::BuildList();
    if (scenes.empty()) return;   // reported by the loader
    if (scenes.front() != keys::scene::ConsentSplash)
        errors.push_back({buildFile(), "/scenes/0",
                          "the build must start at the consent splash '" + std::string(keys::scene::ConsentSplash) + "', not '" + scenes.front() + "'"});
    for (const char* needed : {keys::scene::MainMenu, keys::scene::Gameplay})
        if (std::find(scenes.begin(), scenes.end(), needed) == scenes.end())
            errors.push_back({buildFile(), "/scenes", "the build has no '" + std::string(needed) + "': the game cannot reach its play"});
}

// The group built on its own, without its hooks; nothing when the file is missing (the scene
// that names it reports that).
template <class Check> void withGroup(const std::string& name, Check check) {
    const nlohmann::json* doc = SceneLoader::Prefab(name);
    if (!doc) return;
    Scene scratch("check");
    scratch.BeginLoad();
    const InstantiateResult r = SceneLoader::Instantiate(*doc, scratch, nullptr, levelFile(name));
    if (r.root) check(r.root);
}

// A site task is won by the machines SiteTask places: without them, or without a spawn point
// for each, the task cannot start.
void checkTasks(std::vector<LoadError>& errors) {
    for (int n = 1; n <= Gameconstant::kSiteTasks; ++n) {
        const std::string name = "levels/Task" + std::to_string(n);
        withGroup(name, [&](GameObject* root) {
            const auto* task = root->GetComponentInChildren<SiteTask>(true);
            const bool placed = task && !task->vehicles.empty() && task->spawns.size() == task->vehicles.size() &&
                                std::all_of(task->spawns.begin(), task->spawns.end(), [](const auto& s) { return bool(s); });
            if (!placed)
                errors.push_back({levelFile(name), "/components",
                                  "task " + std::to_string(n) + " cannot be won: no SiteTask with its vehicles and a spawn point for each"});
        });
    }
}

// A level group's first child is where its vehicle starts.
void checkLevels(std::vector<LoadError>& errors) {
    for (int n = 1; n <= Gameconstant::kStoryLevels; ++n) {
        const std::string name = "levels/Level" + std::to_string(n);
        withGroup(name, [&](GameObject* root) {
            if (root->transform()->childCount() == 0)
                errors.push_back({levelFile(name), "/children", "level " + std::to_string(n) + " cannot be won: no spawn point (its first child)"});
        });
    }
}

} // namespace

void AssetChecks::Register() { Validator::SetGameChecks({checkBuildList, checkTasks, checkLevels}); }

} // namespace gb
