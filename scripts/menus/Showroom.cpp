/*
 * Shows machine prefabs a page at a time on a row of stands, as copies that have only their drawn
 * parts. For each stand, showPage takes the prefab's JSON, has VisualOnly expand nested prefabs
 * and strip the rest, instantiates the result under the stand, and lets fit scale and place it.
 * The objects made are kept in shown_, so that the next page change can destroy them.
 */
#include "scripts/menus/Showroom.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/io/SceneLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace gb {
namespace {

using nlohmann::json;

constexpr const char* kDrawn[] = {"MeshFilter", "MeshRenderer"};
// Children that are no part of the machine's look: camera anchors, the guidance arrow.
constexpr const char* kLeftOut[] = {"CamerasPos", "ArrowParent", "FixedTargetPos"};

// Searches depth first, the node itself included, and returns a pointer into the tree, or null
// when the id is absent.
json* findId(json& node, const std::string& id) {
    if (node.value("id", std::string()) == id) return &node;
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (json& c : *it)
            if (json* found = findId(c, id)) return found;
    return nullptr;
}

// Merges field by field into existing components of the named type: given fields are replaced,
// others stay, and a type the node lacks is not added.
void patchComponents(json& node, const json& patch) {
    if (!patch.is_object() || !node.contains("components")) return;
    for (const auto& [type, fields] : patch.items())
        for (json& c : node["components"])
            if (c.value("type", std::string()) == type && fields.is_object()) c.update(fields);
}

void copyCommon(json& into, const json& from) {
    for (const char* key : {"name", "transform", "active"})
        if (from.contains(key)) into[key] = from[key];
}

json expand(const json& obj, int depth);

json expandChildren(const json& list, int depth) {
    json out = json::array();
    if (!list.is_array()) return out;
    for (const json& c : list) out.push_back(expand(c, depth));
    return out;
}

json expand(const json& obj, int depth) {
    // The depth limit ends the recursion for a prefab that contains itself; anything deeper than
    // 16 becomes an empty object.
    if (!obj.is_object() || depth > 16) return json::object();
    json node = obj;
    if (obj.contains("prefab") && obj["prefab"].is_string()) {
        const json* prefab = SceneLoader::Prefab(obj["prefab"].get<std::string>());
        if (!prefab) return json::object();
        // The prefab is expanded first, then the instance's own name, transform and active state
        // replace the prefab's, and its components and children are added to those already there.
        node = expand(*prefab, depth + 1);
        copyCommon(node, obj);
        if (obj.contains("components")) for (const json& c : obj["components"]) node["components"].push_back(c);
        for (const json& c : expandChildren(obj.value("children", json::array()), depth + 1)) node["children"].push_back(c);
        // Overrides come last because they look up their target by id in the fully expanded tree,
        // including parts brought in by nested prefabs.
        if (auto o = obj.find("overrides"); o != obj.end() && o->is_object())
            for (const auto& [inner, patch] : o->items())
                if (json* target = findId(node, inner); target && patch.is_object()) {
                    copyCommon(*target, patch);
                    if (patch.contains("components")) patchComponents(*target, patch["components"]);
                    for (const json& c : expandChildren(patch.value("children", json::array()), depth + 1))
                        (*target)["children"].push_back(c);
                }
        return node;
    }
    if (obj.contains("children")) node["children"] = expandChildren(obj["children"], depth + 1);
    return node;
}

void strip(json& node) {
    // Ids may go only now: expand needed them to find the targets of overrides.
    node.erase("id");
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        json kept = json::array();
        for (const json& c : *it)
            if (std::ranges::find(kDrawn, c.value("type", std::string())) != std::end(kDrawn)) kept.push_back(c);
        *it = kept;
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        json kept = json::array();
        for (json& c : *it) {
            // Tested before descending, so a left-out child takes its whole subtree with it.
            if (std::ranges::find(kLeftOut, c.value("name", std::string())) != std::end(kLeftOut)) continue;
            strip(c);
            kept.push_back(c);
        }
        *it = kept;
    }
}

// Scales the model to fit its stand and sets it on the stand's top.
void fit(GameObject* model, Transform* stand, float span) {
    // The box starts inside out, so the first real bounds set both corners. If none are found,
    // lo.x stays above hi.x and the model is left as it is.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>()) {
        const Bounds b = r->bounds();
        // An empty box is no visible shape, yet its centre would stretch the total.
        if (b.extents == glm::vec3(0.0f)) continue;
        lo = glm::min(lo, b.min());
        hi = glm::max(hi, b.max());
    }
    if (lo.x > hi.x) return;
    const glm::vec3 size = hi - lo;
    // The largest extent decides, with height counted at nine tenths. A model 8 wide, 3 high and 4
    // deep with a span of 4 gives 8 and a scale of 0.5. The 0.01 keeps the division away from
    // zero, and the cap of 1 below means small models are not enlarged.
    const float widest = std::max({size.x, size.z, size.y * 0.9f, 0.01f});
    const float scale = std::min(1.0f, span / widest);
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // The offset from the root to the middle of the model's underside, measured before scaling.
    // Multiplying it by the scale when placing the root puts that point on the stand's position.
    const glm::vec3 footFromRoot = glm::vec3(centre.x, lo.y, centre.z) - model->transform()->position();
    model->transform()->setLocalScale(glm::vec3(scale));
    model->transform()->setPosition(stand->position() - footFromRoot * scale);
}

} // namespace

GB_DEFINE_COMPONENT(Showroom)

void Showroom::describe(TypeInfo<Showroom>& t) {
    t.field("machines", &Showroom::machines, "the machines' prefab names");
    t.field("names", &Showroom::names, "each machine's name, same order");
    t.field("stands", &Showroom::stands, "a page's places");
    t.field("labels", &Showroom::labels, "one per stand");
    t.field("pageText", &Showroom::pageText);
    t.field("fitSize", &Showroom::fitSize).range(0.5f, 50.0f).unit("m");
    t.method("NextPage", &Showroom::NextPage);
    t.method("PreviousPage", &Showroom::PreviousPage);
}

json Showroom::VisualOnly(const json& object) {
    // The order matters: stripping first would remove the ids and leave nested prefabs unexpanded.
    json node = expand(object, 0);
    strip(node);
    return node;
}

int Showroom::pageCount() const {
    const int perPage = std::max(static_cast<int>(stands.size()), 1);
    // Rounds up, so 7 machines on 3 stands give (7 + 2) / 3 = 3 pages. The result is at least 1,
    // even with no machines, which keeps the modulo in the page methods valid.
    return std::max(1, (static_cast<int>(machines.size()) + perPage - 1) / perPage);
}

void Showroom::Start() { showPage(); }

void Showroom::NextPage() {
    page_ = (page_ + 1) % pageCount();
    showPage();
}

void Showroom::PreviousPage() {
    // Adding the count less one steps back without going negative: page 0 of 3 becomes 2.
    page_ = (page_ + pageCount() - 1) % pageCount();
    showPage();
}

void Showroom::showPage() {
    // The old models are destroyed at once, so they are gone before new ones take the same stands.
    for (const Ref<GameObject>& g : shown_)
        if (g) DestroyImmediate(g.get());
    shown_.clear();
    for (size_t i = 0; i < stands.size(); ++i) {
        // With 3 stands, page 1 and stand 2 give machine 5.
        const size_t m = static_cast<size_t>(page_) * stands.size() + i;
        Text* label = i < labels.size() ? labels[i].get() : nullptr;
        // The label's parent is switched off as well, so stands left over on the last page show no
        // empty plate.
        if (Transform* plate = label ? label->gameObject()->transform()->parent() : nullptr)
            plate->gameObject()->SetActive(m < machines.size());
        if (m >= machines.size() || !stands[i]) continue;
        if (label && m < names.size()) label->text = names[m];
        const json* prefab = SceneLoader::Prefab(machines[m]);
        // A missing prefab costs only its own stand; the loop goes on with the next one.
        if (!prefab) { Log::WarnOnce("showroom: no machine prefab '" + machines[m] + "'"); continue; }
        InstantiateResult r = SceneLoader::Instantiate(VisualOnly(*prefab), *gameObject()->scene(), stands[i].get(), machines[m]);
        for (const LoadError& e : r.errors) Log::WarnOnce("showroom: " + e.message);
        if (!r.root) continue;
        fit(r.root, stands[i].get(), fitSize);
        shown_.emplace_back(r.root);
    }
    if (pageText) pageText->text = std::to_string(page_ + 1) + " / " + std::to_string(pageCount());
}

} // namespace gb
