#pragma once
// LoadContext and SaveContext: what field codecs see while a file is read or written.
// References are collected as ids during the read and resolved in one pass after every
// object exists, so files survive reordering and prefab nesting.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gb {

class GameObject;

struct LoadError {
    std::string file;
    std::string path;   // JSON pointer, or "line N" for a parse error
    std::string message;
    std::string text() const { return file + ": " + path + ": " + message; }
};

class LoadContext {
public:
    std::string file;
    std::vector<std::string> path;     // JSON pointer segments of the value being read
    std::vector<std::string> scopes;   // prefab instance prefixes, innermost last
    std::vector<LoadError> errors;
    std::unordered_map<std::string, GameObject*> ids;   // "id" or "instance/inner"
    // Files are checked against the fields' ranges and names; copies of live objects are not.
    bool checkConstraints = true;

    void error(const std::string& message);
    std::string pointer() const;

    // Resolves "#id" once every object exists; calls back with null and reports an
    // error when nothing has that id.
    void deferRef(const std::string& ref, std::function<void(GameObject*)> assign);
    void afterResolve(std::function<void()> check);
    void resolve();

    struct PathGuard {
        LoadContext& ctx;
        PathGuard(LoadContext& c, std::string seg) : ctx(c) { ctx.path.push_back(std::move(seg)); }
        ~PathGuard() { ctx.path.pop_back(); }
    };

private:
    struct Pending {
        std::string id;
        std::vector<std::string> scopes;
        std::string where;
        std::function<void(GameObject*)> assign;
    };
    GameObject* lookup(const std::string& id, const std::vector<std::string>& scopes) const;
    std::vector<Pending> pending_;
    std::vector<std::function<void()>> checks_;
};

class SaveContext {
public:
    // Id under which a referenced object is written; objects outside the saved tree get
    // "@N" ids that LoadContext::ids can be primed with for an in-memory copy.
    std::string idOf(const GameObject* obj);
    std::unordered_map<const GameObject*, std::string> ids;
    std::unordered_set<std::string> referenced;   // ids some reference was written with
    std::vector<GameObject*> external;
};

} // namespace gb
