#pragma once
// SceneManager: the build's scene list (assets/build.json) and scene loads by name, by
// build index and in the background. A load takes effect at the start of the next frame;
// a scene that fails to load leaves the current one running and reports its errors.
#include "platform/reflect/LoadContext.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

class Scene;

struct AsyncOperation {
    float progress = 0.0f;          // 0.9 once the file is read, 1 when the scene is active
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
};

namespace SceneManager {

// Reads assets/build.json; errors name the file and the entry.
std::vector<LoadError> LoadBuildList();
const std::vector<std::string>& BuildList();
int sceneCountInBuildSettings();
int BuildIndexOf(std::string_view name);   // -1 when the build has no such scene
// A scene is named, not a path: why this name is not one (empty when it is).
std::string NameProblem(std::string_view name);

void LoadScene(std::string_view name);
void LoadScene(int buildIndex);
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

// Loads now, replacing the active scene; returns the errors (empty on success).
std::vector<LoadError> LoadSceneNow(std::string_view name);

Scene& GetActiveScene();
const std::vector<LoadError>& LastErrors();
// Forgets the build list and the last errors, as at process start.
void Reset();

} // namespace SceneManager
} // namespace gb
