/*
 * Builds game objects from JSON scenes and prefabs, and writes live objects back to the same form.
 * A load passes one LoadContext through a recursive Builder, which collects ids and errors as it
 * goes; references are resolved after the last object is built, and a single error discards the
 * whole result. Saving runs in three passes: give ids, write the objects, then drop the ids that
 * nothing refers to. Clone joins the two halves by saving an object and loading the outcome. Loads
 * share a cache of parsed prefab files and, while a SharedBudget lives, one count of objects and
 * problems.
 */
#include "platform/io/SceneLoader.h"

#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/io/Assets.h"
#include "platform/reflect/TypeRegistry.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace gb::SceneLoader {

struct Budget {
    size_t objects = 0;    // objects and prefab instances tried
    size_t errors = 0;     // problems of earlier loads that shared the budget
    // A latch: once set it is not cleared, so the remaining objects of this load, and later loads
    // on the same budget, are refused.
    bool stopped = false;
};

namespace {

// What a file may place an object at: far beyond any site a float has lost its centimetres.
FieldInfo transformRange(double limit, const char* unit) {
    // Only the meta part is filled, because the result serves checkConstraints alone and is never
    // used to read or write a member.
    FieldInfo f;
    f.meta.minimum = -limit;
    f.meta.maximum = limit;
    f.meta.unit = unit;
    return f;
}
const FieldInfo kPosition = transformRange(100000, "m");
const FieldInfo kScale = transformRange(10000, "");

using nlohmann::json;
using Guard = LoadContext::PathGuard;

// Counts prefabs inside prefabs; plain children pass the depth on unchanged, so an ordinary
// hierarchy may go deeper than this.
constexpr int kMaxPrefabDepth = 16;
// Set on each plain object built and left out by saveObject when unchanged, so both directions
// must use this one constant.
constexpr const char* kNewObjectName = "GameObject";
// The loader does not set this tag, it only leaves a missing one alone. It must therefore equal
// the tag a new object starts with, or a saved object would come back with another.
constexpr const char* kNewObjectTag = "Untagged";
// Far above any level; stops files whose prefabs fan out without end from eating the memory.
// Every object and every prefab instance, built or failed, counts.
constexpr size_t kMaxObjects = 250000;
// Past this many problems the rest are the same fault again: the load stops.
constexpr size_t kMaxErrors = 500;

Budget* g_shared = nullptr;   // set while a SharedBudget lives

// A budget of its own for each load, or the shared one.
struct BudgetFor {
    Budget own;
    // Without a shared budget this refers to `own` in the same struct, so a BudgetFor must not be
    // copied: the copy would still count in the original.
    Budget& use = g_shared ? *g_shared : own;
    // The problems a load leaves count against the loads after it.
    void settle(const LoadContext& ctx) { if (&use == g_shared) use.errors += ctx.errors.size(); }
};

// A null `doc` means not found. Otherwise it points into the prefab cache and is not owned by the
// holder.
struct Found {
    const json* doc = nullptr;
    std::string file;   // the resolved path: one prefab however its name is spelt
};
// Declared ahead because Builder calls it while expanding instances; `error` may be null.
Found findPrefab(const std::string& name, std::string* error);

// Lives for one load. It adds to the context's ids and errors and leaves resolving them, and
// undoing a failed build, to the function that created it.
class Builder {
public:
    Builder(LoadContext& ctx, Scene& scene, Budget& budget) : ctx_(ctx), scene_(scene), budget_(budget) {}

    // `prefix` goes before each id found below this object, and `depth` is the number of prefabs
    // being expanded around it. Null means nothing was built; the reason is in the context, unless
    // the budget had already stopped.
    GameObject* build(const json& obj, Transform* parent, const std::string& prefix, int depth = 0) {
        // Spent before any check, so malformed entries count too. An instance passes here twice,
        // once for itself and once for its prefab's root, so an instance of a one-object prefab
        // costs 2.
        if (!spend()) return nullptr;
        if (!obj.is_object()) { ctx_.error("expected an object"); return nullptr; }
        if (obj.contains("prefab")) return buildInstance(obj, parent, prefix, depth);
        // An unknown key does not end the build: the load is already lost, but going on lets one
        // run report the other mistakes as well.
        for (const auto& [key, v] : obj.items())
            if (!knownKey(key)) { Guard g(ctx_, key); ctx_.error("unknown key '" + key + "'"); }
        GameObject* go = scene_.CreateGameObject(kNewObjectName, parent);
        registerId(obj, go, prefix);
        applyCommon(go, obj);
        if (auto it = obj.find("components"); it != obj.end()) { Guard g(ctx_, "components"); addComponents(go, *it); }
        buildChildren(obj, go, prefix, depth);
        return go;
    }

    // Touches only what the JSON names. That lets the same code fill a new object, lay an
    // instance's values over its prefab's root and patch an inner object from overrides.
    void applyCommon(GameObject* go, const json& obj) {
        if (auto it = obj.find("name"); it != obj.end()) {
            Guard g(ctx_, "name");
            if (it->is_string()) go->name = it->get<std::string>();
            else ctx_.error("expected a text");
        }
        if (auto it = obj.find("tag"); it != obj.end()) {
            Guard g(ctx_, "tag");
            if (it->is_string()) go->tag = it->get<std::string>();
            else ctx_.error("expected a text");
        }
        if (auto it = obj.find("layer"); it != obj.end()) { Guard g(ctx_, "layer"); readLayer(go, *it); }
        if (auto it = obj.find("active"); it != obj.end()) {
            Guard g(ctx_, "active");
            if (it->is_boolean()) go->SetActive(it->get<bool>());
            else ctx_.error("expected a boolean");
        }
        if (auto it = obj.find("transform"); it != obj.end()) { Guard g(ctx_, "transform"); readTransform(go, *it); }
    }

private:
    // False once the load is over its budget of objects or problems (said once).
    bool spend() {
        if (budget_.stopped) return false;
        // The try numbered 250000 still passes and the next one stops the load.
        if (++budget_.objects > kMaxObjects) return stop("more than " + std::to_string(kMaxObjects) + " objects and prefab instances");
        // Adds the problems settled by earlier loads to this one's: 300 from before and 200 here
        // reach 500, and the next object is refused.
        if (budget_.errors + ctx_.errors.size() >= kMaxErrors) return stop("more than " + std::to_string(kMaxErrors) + " problems");
        return true;
    }

    // The error recorded here also makes the load fail as a whole, so a scene cut short by the
    // limit is not handed out.
    bool stop(const std::string& why) {
        budget_.stopped = true;
        ctx_.error(why + "; the load stops");
        return false;
    }

    // "prefab" and "overrides" are missing on purpose: build sends an object with "prefab"
    // elsewhere first, and "overrides" has no meaning without it.
    static bool knownKey(const std::string& k) {
        static const char* keys[] = {"id", "name", "tag", "layer", "active", "transform", "components", "children"};
        for (const char* key : keys)
            if (k == key) return true;
        return false;
    }

    void registerId(const json& obj, GameObject* go, const std::string& prefix) {
        auto it = obj.find("id");
        if (it == obj.end()) return;
        Guard g(ctx_, "id");
        if (!it->is_string() || it->get<std::string>().empty()) { ctx_.error("expected a non-empty text"); return; }
        // With prefix "lamp/" the id "bulb" is registered as "lamp/bulb", so two instances of one
        // prefab do not clash.
        const std::string id = prefix + it->get<std::string>();
        // On a duplicate the first object keeps the id.
        if (!ctx_.ids.emplace(id, go).second) ctx_.error("duplicate id '" + id + "'");
    }

    void buildChildren(const json& obj, GameObject* go, const std::string& prefix, int depth) {
        auto it = obj.find("children");
        if (it == obj.end()) return;
        Guard g(ctx_, "children");
        if (!it->is_array()) { ctx_.error("expected a list"); return; }
        for (size_t i = 0; i < it->size(); ++i) {
            Guard gi(ctx_, std::to_string(i));
            // The result is not needed: a child that failed has left its error, and its siblings
            // are still tried.
            build((*it)[i], go->transform(), prefix, depth);
        }
    }

    // Expands the prefab first, then lays the instance's own values, components and children over
    // its root, and applies the overrides last, so they win over what the prefab set.
    GameObject* buildInstance(const json& obj, Transform* parent, const std::string& prefix, int depth) {
        Guard gp(ctx_, "prefab");
        if (!obj["prefab"].is_string()) { ctx_.error("expected a prefab name"); return nullptr; }
        const std::string name = obj["prefab"].get<std::string>();
        if (depth >= kMaxPrefabDepth) { ctx_.error("prefabs nested too deep"); return nullptr; }
        std::string err;
        const Found prefab = findPrefab(name, &err);
        if (!prefab.doc) { ctx_.error(err.empty() ? "unknown prefab '" + name + "'" : err); return nullptr; }
        if (inCycle(prefab.file, name)) return nullptr;
        // Takes "prefab" off the path while the prefab is expanded. `gp` lives until the method
        // returns, so the entry is pushed back after the expansion; keep the two in step.
        ctx_.path.pop_back();

        // Unnamed instances become "~0", "~1" and so on across the whole load, which keeps their
        // inner ids apart. An id that is not a text also takes this way, and registerId reports it
        // later.
        const std::string instId = obj.contains("id") && obj["id"].is_string() ? obj["id"].get<std::string>()
                                                                               : "~" + std::to_string(anon_++);
        // No slash at the end: prefix "house/" and id "lamp" give "house/lamp", and the slash is
        // added where inner ids are formed.
        const std::string scope = prefix + instId;
        const std::string savedFile = ctx_.file;
        ctx_.scopes.push_back(scope);
        std::vector<std::string> savedPath;
        // The path starts empty inside the prefab, so its errors are located from the top of the
        // prefab's file, matching the file name set next.
        savedPath.swap(ctx_.path);
        ctx_.file = name + ".json";
        chain_.push_back({prefab.file, name});
        GameObject* root = build(*prefab.doc, parent, scope + "/", depth + 1);
        chain_.pop_back();
        ctx_.file = savedFile;
        ctx_.path.swap(savedPath);
        // Popped before the instance's own components and overrides are read, so their fields are
        // read under the scope of the file that holds the instance.
        ctx_.scopes.pop_back();
        ctx_.path.push_back("prefab");
        if (!root) return nullptr;

        for (const auto& [key, v] : obj.items())
            if (key != "prefab" && key != "overrides" && !knownKey(key)) {
                Guard g(ctx_, key);
                ctx_.error("unknown key '" + key + "'");
            }
        // The root may now be known by two ids: the one in its prefab, such as "lamp/root", and
        // the instance's own, "lamp".
        registerId(obj, root, prefix);
        applyCommon(root, obj);
        // These are added beside the prefab's components; changing an existing one goes through
        // overrides.
        if (auto it = obj.find("components"); it != obj.end()) { Guard g(ctx_, "components"); addComponents(root, *it); }
        buildChildren(obj, root, prefix, depth);
        if (auto it = obj.find("overrides"); it != obj.end()) { Guard g(ctx_, "overrides"); applyOverrides(*it, scope, depth); }
        return root;
    }

    // A prefab that holds itself, through any chain of children: reported once with the chain.
    // The file decides, not its spelling: "cyc/Fan" and "cyc//Fan" are one prefab.
    bool inCycle(const std::string& file, const std::string& name) {
        // Starts the message at the first repeat. With Room, A and B being expanded, meeting A
        // again gives "A -> B -> A" without Room.
        auto at = std::find_if(chain_.begin(), chain_.end(), [&](const Link& l) { return l.file == file; });
        if (at == chain_.end()) return false;
        std::string text;
        for (auto it = at; it != chain_.end(); ++it) text += it->name + " -> ";
        text += name;
        // The set only silences a repeated message; the instance is refused each time.
        if (cycles_.insert(text).second) ctx_.error("prefab cycle: " + text);
        return true;
    }

    void applyOverrides(const json& overrides, const std::string& scope, int depth) {
        if (!overrides.is_object()) { ctx_.error("expected an object of inner ids"); return; }
        for (const auto& [inner, patch] : overrides.items()) {
            Guard g(ctx_, inner);
            // In scope "lamp" the key "bulb" finds "lamp/bulb", and "post/bulb" reaches into a
            // nested instance whose id is "post".
            auto it = ctx_.ids.find(scope + "/" + inner);
            if (it == ctx_.ids.end()) { ctx_.error("the prefab has no id '" + inner + "'"); continue; }
            if (!patch.is_object()) { ctx_.error("expected an object"); continue; }
            for (const auto& [key, v] : patch.items())
                if (key != "components" && key != "children" && !knownKey(key)) {
                    Guard gk(ctx_, key);
                    ctx_.error("unknown key '" + key + "'");
                }
            applyCommon(it->second, patch);
            if (auto c = patch.find("components"); c != patch.end()) { Guard gc(ctx_, "components"); patchComponents(it->second, *c); }
            // Children added by an override take the prefab's scope, so their ids stand among its
            // inner ids and can collide with them.
            buildChildren(patch, it->second, scope + "/", depth);
        }
    }

    // Keyed by type and limited to components the object already has; a missing one is an error
    // and is not created.
    void patchComponents(GameObject* go, const json& map) {
        if (!map.is_object()) { ctx_.error("expected an object of component types"); return; }
        for (const auto& [type, fields] : map.items()) {
            Guard g(ctx_, type);
            Component* c = go->GetComponent(type);
            if (!c) { ctx_.error("object '" + go->name + "' has no " + type); continue; }
            readFields(c, fields);
        }
    }

    void addComponents(GameObject* go, const json& list) {
        if (!list.is_array()) { ctx_.error("expected a list"); return; }
        for (size_t i = 0; i < list.size(); ++i) {
            Guard g(ctx_, std::to_string(i));
            const json& cj = list[i];
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                ctx_.error("expected a component {\"type\": ...}");
                continue;
            }
            const std::string type = cj["type"].get<std::string>();
            const TypeDesc* desc = TypeRegistry::Get().find(type);
            // A type that is registered but has no create function cannot be built from a file, so
            // it is reported like an unknown one.
            if (!desc || !desc->create) {
                Guard gt(ctx_, "type");
                ctx_.error("unknown component type '" + type + "'");
                continue;
            }
            readFields(go->AddComponent(*desc), cj);
        }
    }

    void readFields(Component* c, const json& fields) {
        if (!fields.is_object()) { ctx_.error("expected an object of fields"); return; }
        const TypeDesc* desc = c->typeDesc();
        for (const auto& [key, v] : fields.items()) {
            // In a component list "type" has already chosen the component, so it is not looked up
            // as a field.
            if (key == "type") continue;
            Guard g(ctx_, key);
            if (key == "enabled") {
                if (v.is_boolean()) c->setEnabled(v.get<bool>());
                else ctx_.error("expected a boolean");
                continue;
            }
            const FieldInfo* f = findField(desc, key);
            if (!f) { ctx_.error("unknown field '" + key + "' of " + (desc ? desc->name : "component")); continue; }
            f->read(c, v, ctx_);
        }
    }

    void readLayer(GameObject* go, const json& v) {
        // Starts out of range, so a value that is neither text nor integer ends in the same error.
        // The 64 bits matter: 4294967296 is refused here, where narrowing to int first could turn
        // it into layer 0.
        std::int64_t layer = -1;
        if (v.is_string()) layer = Layers::Define(v.get<std::string>());
        else if (v.is_number_integer()) layer = v.get<std::int64_t>();
        if (layer < 0 || layer >= Layers::kCount) { ctx_.error("expected a layer name or a number 0..31"); return; }
        go->setLayer(static_cast<int>(layer));
    }

    void readTransform(GameObject* go, const json& t) {
        if (!t.is_object()) { ctx_.error("expected an object"); return; }
        Transform* tr = go->transform();
        for (const auto& [key, v] : t.items()) {
            Guard g(ctx_, key);
            if (key == "position") {
                glm::vec3 p;
                // The value is set before its range is checked. That does no lasting harm, since a
                // range error fails the load and the object is thrown away.
                if (readFloats(&p[0], 3, v, ctx_)) tr->setLocalPosition(p);
                if (ctx_.checkConstraints) checkConstraints(kPosition, v, ctx_);
            } else if (key == "rotation") {
                glm::quat q;
                if (FieldCodec<glm::quat>::read(q, v, ctx_)) tr->setLocalRotation(q);
            } else if (key == "scale") {
                glm::vec3 s;
                if (readFloats(&s[0], 3, v, ctx_)) tr->setLocalScale(s);
                if (ctx_.checkConstraints) checkConstraints(kScale, v, ctx_);
            } else {
                ctx_.error("unknown key '" + key + "'");
            }
        }
    }

    struct Link {
        // `file` is what cycles are compared by; `name` is the spelling shown in the message.
        std::string file, name;
    };
    LoadContext& ctx_;
    Scene& scene_;
    Budget& budget_;
    int anon_ = 0;
    std::vector<Link> chain_;   // prefabs being expanded, outermost first
    std::set<std::string> cycles_;
};

// Two steps let several spellings share one parsed document. A std::map keeps its elements in
// place when others are added, so a document being built from stays valid while nested prefabs are
// loaded.
struct PrefabCache {
    std::map<std::string, std::string> files;   // name as written -> resolved file
    std::map<std::string, json> docs;           // resolved file -> content
};

PrefabCache& prefabCache() {
    static PrefabCache cache;
    return cache;
}

bool safeName(const std::string& name) {
    // Joining a path that begins with '/' would discard the folder in front of it, and ".." would
    // climb out of that folder. A doubled slash as in "cyc//Fan" passes.
    if (name.empty() || name.front() == '/') return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

// Only what differs from a new object is written: the loader's defaults fill the rest.
json saveTransform(const Transform* t) {
    json j = json::object();
    const glm::vec3 p = t->localPosition(), s = t->localScale();
    const glm::quat q = t->localRotation();
    if (p != glm::vec3(0.0f)) j["position"] = writeFloats(&p[0], 3);
    // glm's constructor takes w first, so this is the identity rotation, while the file holds x,
    // y, z, w.
    if (q != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        const float v[4] = {q.x, q.y, q.z, q.w};
        j["rotation"] = writeFloats(v, 4);
    }
    if (s != glm::vec3(1.0f)) j["scale"] = writeFloats(&s[0], 3);
    return j;
}

// assignIds must have covered the object first, since at() throws for one without an id. The id is
// written in any case, as it is not yet known whether something refers to it.
json saveObject(GameObject* g, SaveContext& ctx) {
    json obj = {{"id", ctx.ids.at(g)}};
    if (g->name != kNewObjectName) obj["name"] = g->name;
    if (g->tag != kNewObjectTag) obj["tag"] = g->tag;
    if (g->layer() != 0) obj["layer"] = g->layer();
    if (!g->activeSelf()) obj["active"] = false;
    if (json t = saveTransform(g->transform()); !t.empty()) obj["transform"] = std::move(t);
    json comps = json::array();
    // SaveComponent reads the type description without a check, so components that have none are
    // filtered here.
    for (const auto& c : g->components())
        if (!c->destroyed() && c->typeDesc()) comps.push_back(SaveComponent(c.get(), ctx));
    if (!comps.empty()) obj["components"] = std::move(comps);
    json kids = json::array();
    for (Transform* child : g->transform()->children()) kids.push_back(saveObject(child->gameObject(), ctx));
    if (!kids.empty()) obj["children"] = std::move(kids);
    return obj;
}

// After the whole tree is written: an id that no reference used is left out.
void dropUnreferencedIds(json& obj, const SaveContext& ctx) {
    // Waiting for the whole tree matters because a later object may refer to an earlier one, whose
    // id would already be gone.
    if (auto it = obj.find("id"); it != obj.end() && !ctx.referenced.contains(it->get<std::string>())) obj.erase(it);
    if (auto it = obj.find("children"); it != obj.end())
        for (json& child : *it) dropUnreferencedIds(child, ctx);
}

void assignIds(GameObject* g, SaveContext& ctx) {
    // The right side is evaluated before the entry is added, so an empty context gives "o0", "o1",
    // "o2", parents before children.
    ctx.ids[g] = "o" + std::to_string(ctx.ids.size());
    for (Transform* child : g->transform()->children()) assignIds(child->gameObject(), ctx);
}

InstantiateResult instantiate(const json& object, Scene& scene, Transform* parent, LoadContext& ctx,
                              const Prepare& prepare) {
    // Must be read before BeginLoad, as it tells whether this call is nested in a load that is
    // already running.
    const bool wasLoading = scene.loading();
    scene.BeginLoad();
    BudgetFor budget;
    Builder b(ctx, scene, budget.use);
    GameObject* root = b.build(object, parent, "");
    ctx.resolve();
    // After resolve, which can add problems, and before the errors are moved out, which would
    // leave nothing to count.
    budget.settle(ctx);
    InstantiateResult r{root, std::move(ctx.errors)};
    // All or nothing: one bad field deep in a child removes the whole tree.
    if (!r.errors.empty() && root) {
        scene.destroyImmediate(root);
        r.root = nullptr;
    }
    // Runs once references are resolved but before activation, so the caller can still change the
    // objects before they go live.
    if (r.root && prepare) prepare(r.root);
    // Inside an outer load the activation is left to that load, whose other objects may not be
    // built yet.
    if (wasLoading) return r;
    scene.ActivateSubtree(r.root);
    return r;
}

} // namespace

// Errors are gathered across the whole document, and the scene is returned only if there are none.
// It is handed over still in its loading state; nothing here activates it.
SceneLoadResult LoadJson(const json& doc, const std::string& label, int buildIndex) {
    SceneLoadResult r;
    LoadContext ctx;
    ctx.file = label;
    if (!doc.is_object()) {
        ctx.error("expected a scene object {\"name\", \"objects\"}");
        r.errors = std::move(ctx.errors);
        return r;
    }
    // The fallback name comes from the label: "levels/Harbor.json" gives "Harbor".
    std::string name = std::filesystem::path(label).stem().string();
    if (auto it = doc.find("name"); it != doc.end()) {
        if (it->is_string()) name = it->get<std::string>();
        else { Guard g(ctx, "name"); ctx.error("expected a text"); }
    }
    auto scene = std::make_unique<Scene>(name, buildIndex);
    scene->BeginLoad();
    for (const auto& [key, v] : doc.items())
        if (key != "name" && key != "objects") { Guard g(ctx, key); ctx.error("unknown key '" + key + "'"); }
    BudgetFor budget;
    Builder b(ctx, *scene, budget.use);
    if (auto it = doc.find("objects"); it != doc.end()) {
        Guard g(ctx, "objects");
        if (!it->is_array()) ctx.error("expected a list");
        else
            for (size_t i = 0; i < it->size(); ++i) {
                Guard gi(ctx, std::to_string(i));
                b.build((*it)[i], nullptr, "");
            }
    }
    // Only now are the objects of all roots registered, so a reference may point to one that
    // stands later in the file.
    ctx.resolve();
    budget.settle(ctx);
    r.errors = std::move(ctx.errors);
    // Otherwise the scene is still owned by the local pointer and is destroyed on return with what
    // was built.
    if (r.errors.empty()) r.scene = std::move(scene);
    return r;
}

SceneLoadResult LoadFile(const std::filesystem::path& file, int buildIndex) {
    LoadError err;
    auto doc = Assets::ReadJson(file, err);
    if (!doc) {
        SceneLoadResult r;
        r.errors.push_back(err);
        return r;
    }
    // The path serves as label, so it appears in errors and supplies the name of a scene that has
    // none.
    return LoadJson(*doc, file.string(), buildIndex);
}

InstantiateResult Instantiate(const json& object, Scene& scene, Transform* parent, const std::string& label,
                              const Prepare& prepare) {
    LoadContext ctx;
    ctx.file = label;
    return instantiate(object, scene, parent, ctx, prepare);
}

// Needs a component with a type description. Fields at their default are left out, so a later
// change of a default also changes what files saved earlier load as.
json SaveComponent(const Component* c, SaveContext& ctx) {
    const TypeDesc* desc = c->typeDesc();
    json j = {{"type", desc->name}};
    if (!c->enabled()) j["enabled"] = false;
    for (const FieldSlot& slot : desc->layout)
        if (!slot.isDefault(c)) j[slot.info->name] = slot.info->write(c, ctx);
    return j;
}

// The order is fixed: writing needs the ids, and dropping them needs the references noted while
// writing.
json Save(GameObject* root, SaveContext& ctx) {
    assignIds(root, ctx);
    json j = saveObject(root, ctx);
    dropUnreferencedIds(j, ctx);
    return j;
}

json SaveScene(const Scene& scene) {
    // Every object has its id before any is written, so references across roots resolve.
    SaveContext ctx;
    for (Transform* root : scene.roots()) assignIds(root->gameObject(), ctx);
    json objects = json::array();
    for (Transform* root : scene.roots()) objects.push_back(saveObject(root->gameObject(), ctx));
    // Done after the last root is written, since a reference may come from any of them.
    for (json& obj : objects) dropUnreferencedIds(obj, ctx);
    return {{"name", scene.name}, {"objects", std::move(objects)}};
}

// The copy goes through JSON, so it carries only what saving writes: common values, components
// with a type description and their described fields. Load errors are not passed on; the caller
// just gets null.
GameObject* Clone(GameObject* original, Transform* parent, const Prepare& prepare) {
    if (!original) return nullptr;
    SaveContext save;
    json j = Save(original, save);
    j["name"] = original->name + "(Clone)";
    LoadContext ctx;
    ctx.file = original->name;
    ctx.checkConstraints = false;   // a live object's values stand, in range or not
    // Objects listed as external are entered under "@0", "@1" and so on before the load, so such
    // an id leads to the same live object and not to a copy.
    for (size_t i = 0; i < save.external.size(); ++i) ctx.ids["@" + std::to_string(i)] = save.external[i];
    Scene& scene = parent ? *parent->gameObject()->scene() : *original->scene();
    return instantiate(j, scene, parent, ctx, prepare).root;
}

namespace {

Found findPrefab(const std::string& name, std::string* error) {
    auto& cache = prefabCache();
    // A known spelling is answered without touching the disk, so an edited file is not noticed
    // until the cache is cleared.
    if (auto it = cache.files.find(name); it != cache.files.end()) return {&cache.docs.at(it->second), it->second};
    if (!safeName(name)) {
        if (error) *error = "bad prefab name '" + name + "'";
        return {};
    }
    // The order decides: a name present in both folders gives the one in prefabs.
    for (const char* folder : {"prefabs", "resources"}) {
        std::error_code ec;
        // The resolved path is the key, so "cyc/Fan" and "cyc//Fan" meet in one document and the
        // cycle check sees one file.
        const auto file = std::filesystem::weakly_canonical(Assets::Root() / folder / (name + ".json"), ec);
        if (ec || !std::filesystem::exists(file, ec)) continue;
        const std::string key = file.string();
        auto doc = cache.docs.find(key);
        if (doc == cache.docs.end()) {
            std::string err;
            auto j = Assets::ReadJson(file, err);
            // A file that exists but cannot be read ends the search, so its error is not hidden by
            // a namesake in the next folder. Nothing is cached, and the next call tries again.
            if (!j) {
                if (error) *error = err;
                return {};
            }
            doc = cache.docs.emplace(key, std::move(*j)).first;
        }
        cache.files.emplace(name, key);
        return {&doc->second, key};
    }
    if (error) *error = "unknown prefab '" + name + "'";
    return {};
}

} // namespace

// The pointer leads into the cache and holds until ClearPrefabCache.
const json* Prefab(const std::string& name, std::string* error) { return findPrefab(name, error).doc; }

// Keeps the budget that was in force, so these can be nested. The inner one starts at zero and its
// loads do not count against the outer; they must end in reverse order of creation.
SharedBudget::SharedBudget() : budget_(std::make_unique<Budget>()), outer_(g_shared) { g_shared = budget_.get(); }

SharedBudget::~SharedBudget() { g_shared = outer_; }

// Worth asking after a null result without errors: once the budget has stopped, later loads are
// refused without a new message.
bool SharedBudget::exhausted() const { return budget_->stopped; }

// Frees the documents, so it must not run during a build or while a pointer from Prefab is still
// in use.
void ClearPrefabCache() { prefabCache() = {}; }

} // namespace gb::SceneLoader
