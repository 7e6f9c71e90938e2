#include "platform/app/Validator.h"

#include "platform/app/SceneManager.h"
#include "platform/core/World.h"
#include "platform/io/Assets.h"
#include "platform/io/SceneLoader.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace gb::Validator {
namespace {

std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

void append(std::vector<LoadError>& to, std::vector<LoadError>&& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// Materials name their textures; the renderer draws an unknown one plain, so loading lets it
// pass and the check reports it: every "texture" text anywhere in a scene or prefab file.
void checkTextures(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                   std::vector<LoadError>& errors) {
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) checkTextures(j[i], file, pointer + "/" + std::to_string(i), errors);
        return;
    }
    if (!j.is_object()) return;
    for (const auto& [key, v] : j.items()) {
        const std::string at = pointer + "/" + key;
        if (key == "texture" && v.is_string() && !v.get<std::string>().empty() && !TextureLibrary::Known(v.get<std::string>()))
            errors.push_back({file, at, "unknown texture '" + v.get<std::string>() + "'"});
        else
            checkTextures(v, file, at, errors);
    }
}

void checkTextures(const std::filesystem::path& file, std::vector<LoadError>& errors) {
    LoadError err;
    if (auto j = Assets::ReadJson(file, err)) checkTextures(*j, file.string(), "", errors);
}

// The build's settings are optional; when there is a file it must be an object.
void checkSettings(std::vector<LoadError>& errors) {
    const auto file = Assets::Root() / "settings.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    LoadError err;
    auto j = Assets::ReadJson(file, err);
    if (!j) errors.push_back(err);
    else if (!j->is_object()) errors.push_back({file.string(), "/", "expected an object of settings"});
}

std::string pathOf(const GameObject* g) {
    std::string path = g->name;
    for (const Transform* t = g->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

// Every shown button of a scene, as it starts on the reference screen, can be pressed at its
// centre: nothing that takes pointers lies over it.
void checkButtons(const std::filesystem::path& file, std::vector<LoadError>& errors) {
    if (!SceneManager::LoadSceneNow(file.stem().string()).empty()) return;
    World::Get().active().ForEachObject([&](GameObject* g) {
        auto* rect = g->GetComponent<RectTransform>();
        if (!g->GetComponent<Button>() || !rect) return;
        GameObject* top = EventSystem::RaycastTop(rect->screenRect().center());
        if (top && (top == g || top->transform()->IsChildOf(g->transform()))) return;
        errors.push_back({file.string(), pathOf(g),
                          "no pointer can reach this button: " + (top ? "'" + pathOf(top) + "' lies over its centre" : std::string("nothing takes the pointer at its centre"))});
    }, false);
}

} // namespace

Report CheckAssets() {
    Report report;
    std::unique_ptr<World> own;
    if (!World::TryGet()) own = std::make_unique<World>();
    const SceneLoader::SharedBudget budget;
    append(report.errors, SceneManager::LoadBuildList());
    checkSettings(report.errors);
    for (const auto& file : jsonFiles(Assets::Root() / "scenes")) {
        if (budget.exhausted()) return report;
        ++report.scenes;
        auto loaded = SceneLoader::LoadFile(file);
        const bool loads = loaded.errors.empty();
        append(report.errors, std::move(loaded.errors));
        checkTextures(file, report.errors);
        if (loads) checkButtons(file, report.errors);
    }
    SceneLoader::ClearPrefabCache();
    for (const char* folder : {"prefabs", "resources"}) {
        for (const auto& file : jsonFiles(Assets::Root() / folder)) {
            if (budget.exhausted()) return report;
            ++report.prefabs;
            LoadError err;
            auto j = Assets::ReadJson(file, err);
            if (!j) {
                report.errors.push_back(err);
                continue;
            }
            Scene scratch("check");
            scratch.BeginLoad();
            append(report.errors, SceneLoader::Instantiate(*j, scratch, nullptr, file.string()).errors);
            checkTextures(*j, file.string(), "", report.errors);
        }
    }
    return report;
}

} // namespace gb::Validator
