/*
 * Turns a scene name or build index into a running scene. Loads go through build(), which checks
 * the name, has SceneLoader make the scene and leaves the errors in g_lastErrors. LoadScene hands
 * World a callback that builds at the scene change, LoadSceneAsync reads the file beforehand and
 * then does the same, and LoadSceneNow builds and swaps within the call. The index overloads look
 * the name up in the build list, so LoadBuildList has to run before them.
 */
#include "platform/app/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/Assets.h"
#include "platform/io/SceneLoader.h"

#include <future>

namespace gb::SceneManager {
namespace {

// The browser build has one thread: the scene file is parsed on the spot, still ahead of the
// frame task that activates it.
#if defined(__EMSCRIPTEN__)
constexpr std::launch kParseLaunch = std::launch::deferred;
#else
// With this policy the read runs on a thread of its own, and dropping the last owner of an
// uncollected future blocks until that read ends.
constexpr std::launch kParseLaunch = std::launch::async;
#endif

// Kept in file order: a scene's build index is its position here.
std::vector<std::string> g_build;
// Replaced by each build(), not added to. A file that LoadSceneAsync cannot read is only logged
// and leaves this list as it was.
std::vector<LoadError> g_lastErrors;

std::filesystem::path sceneFile(std::string_view name) {
    return Assets::Root() / "scenes" / (std::string(name) + ".json");
}

void report(const std::vector<LoadError>& errors) {
    g_lastErrors = errors;
    for (const auto& e : errors) Log::Error(e.text());
}

// A null doc means the scene file is read here; otherwise the document parsed earlier is used.
// Null comes back on failure, and LoadSceneNow then keeps the active scene.
std::unique_ptr<Scene> build(const std::string& name, const nlohmann::json* doc) {
    if (const std::string problem = NameProblem(name); !problem.empty()) {
        g_lastErrors = {{"scene", "/", problem}};
        Log::Error(problem);
        return nullptr;
    }
    const int index = BuildIndexOf(name);
    SceneLoadResult r = doc ? SceneLoader::LoadJson(*doc, sceneFile(name).string(), index)
                            : SceneLoader::LoadFile(sceneFile(name), index);
    // Recorded before the ok() test, so success and failure both replace the previous load's
    // errors.
    report(r.errors);
    if (!r.ok()) {
        Log::Error("scene '" + name + "' did not load; the current scene goes on");
        return nullptr;
    }
    return std::move(r.scene);
}

// Empty for an index out of range. That cannot be mistaken for an entry, since LoadBuildList
// refuses empty names.
std::string nameOf(int index) {
    if (index < 0 || index >= static_cast<int>(g_build.size())) return {};
    return g_build[static_cast<size_t>(index)];
}

} // namespace

std::vector<LoadError> LoadBuildList() {
    // Cleared before the read, so a missing or malformed file leaves an empty list, not the old
    // one.
    g_build.clear();
    const auto file = Assets::Root() / "build.json";
    LoadError err;
    auto j = Assets::ReadJson(file, err);
    if (!j) return {err};
    std::vector<LoadError> errors;
    if (!j->is_object() || !j->contains("scenes") || !(*j)["scenes"].is_array())
        return {{file.string(), "/", "expected {\"scenes\": [names]}"}};
    const auto& list = (*j)["scenes"];
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "/scenes/" + std::to_string(i);
        if (!list[i].is_string()) { errors.push_back({file.string(), where, "expected a scene name"}); continue; }
        const std::string name = list[i].get<std::string>();
        if (const std::string problem = NameProblem(name); !problem.empty()) {
            errors.push_back({file.string(), where, problem});
            continue;
        }
        std::error_code ec;
        if (!std::filesystem::exists(sceneFile(name), ec))
            errors.push_back({file.string(), where, "no scene '" + name + "' in " + (Assets::Root() / "scenes").string()});
        // A scene without a file is reported but still takes its index. Entries that are no text
        // or no plain name are dropped and later ones move up: ["a", 5, "b"] reports /scenes/1 and
        // gives b index 1.
        g_build.push_back(name);
    }
    if (list.empty()) errors.push_back({file.string(), "/scenes", "the build list names no scene"});
    return errors;
}

const std::vector<std::string>& BuildList() { return g_build; }
int sceneCountInBuildSettings() { return static_cast<int>(g_build.size()); }

// With a name listed twice, the first position wins.
int BuildIndexOf(std::string_view name) {
    for (size_t i = 0; i < g_build.size(); ++i)
        if (g_build[i] == name) return static_cast<int>(i);
    return -1;
}

std::string NameProblem(std::string_view name) {
    if (name.empty()) return "a scene name is needed";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
        return "'" + std::string(name) + "' is a path; name a scene of assets/scenes/, without folders";
    return {};
}

void LoadScene(std::string_view name) {
    // The callback runs after this call returns, when the caller's text may be gone, so it
    // captures a copy.
    std::string n(name);
    World::Get().RequestSceneChange([n] { return build(n, nullptr); });
}

void LoadScene(int buildIndex) {
    const std::string n = nameOf(buildIndex);
    if (n.empty()) { Log::Error("no scene at build index " + std::to_string(buildIndex)); return; }
    LoadScene(n);
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (const std::string problem = NameProblem(name); !problem.empty()) {
        Log::Error(problem);
        op->failed = op->isDone = true;
        return op;
    }
    const std::string n(name);
    // A future cannot be copied; behind a shared pointer, the frame task that captures it can be.
    auto parsed = std::make_shared<std::future<std::optional<nlohmann::json>>>(std::async(kParseLaunch, [n] {
        std::string err;
        auto j = Assets::ReadJson(sceneFile(n), err);
        if (!j) Log::Error(err);
        return j;
    }));
    // A deferred read runs inside this wait. Without it wait_for would keep answering "deferred",
    // never "ready", and the frame task would not finish.
    if (kParseLaunch == std::launch::deferred) parsed->wait();
    World::Get().AddFrameTask([op, parsed, n] {
        // A zero timeout only polls, so the frame is not held up while the file is being read.
        if (parsed->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        op->progress = 0.9f;
        // While activation is held back, progress stays at 0.9. A failed read also shows only
        // after activation is allowed, because the document is looked at below.
        if (!op->allowSceneActivation) return false;
        // get() may be called once only; each path from here on returns true and ends the task.
        auto doc = std::make_shared<std::optional<nlohmann::json>>(parsed->get());
        if (!*doc) { op->failed = op->isDone = true; return true; }
        World::Get().RequestSceneChange([op, doc, n]() -> std::unique_ptr<Scene> {
            // The captured doc keeps the parsed JSON alive until this runs. The operation is
            // marked done as the scene is handed over, just before World receives it.
            auto scene = build(n, &**doc);
            op->failed = !scene;
            op->isDone = true;
            op->progress = 1.0f;
            return scene;
        });
        return true;
    });
    return op;
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
    const std::string n = nameOf(buildIndex);
    if (n.empty()) {
        Log::Error("no scene at build index " + std::to_string(buildIndex));
        auto op = std::make_shared<AsyncOperation>();
        op->failed = op->isDone = true;
        return op;
    }
    return LoadSceneAsync(n);
}

std::vector<LoadError> LoadSceneNow(std::string_view name) {
    auto scene = build(std::string(name), nullptr);
    if (scene) World::Get().SetActiveScene(std::move(scene));
    return g_lastErrors;
}

Scene& GetActiveScene() { return World::Get().active(); }
const std::vector<LoadError>& LastErrors() { return g_lastErrors; }

void Reset() {
    g_build.clear();
    g_lastErrors.clear();
}

} // namespace gb::SceneManager
