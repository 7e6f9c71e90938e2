#include "platform/render/DevOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Renderer.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace gb {
namespace {

std::string idOf(const void* p, const std::string& label) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "##%p", p);
    return label + buf;
}

bool isNumberList(const nlohmann::json& j, size_t n) {
    return j.is_array() && j.size() == n && std::all_of(j.begin(), j.end(), [](const auto& v) { return v.is_number(); });
}

} // namespace

void DevOverlay::RecordFrame(float seconds) {
    frameTimes_[next_] = seconds * 1000.0f;
    next_ = (next_ + 1) % frameTimes_.size();
    recorded_ = std::min(recorded_ + 1, frameTimes_.size());
}

void DevOverlay::Draw(const RenderStats& stats) {
    if (!visible) return;
    hierarchy();
    inspector();
    frameWindow(stats);
}

// Hierarchy ------------------------------------------------------------------------------

void DevOverlay::hierarchy() {
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({280, 420}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Hierarchy")) {
        World* world = World::TryGet();
        for (Scene* scene : {world ? &world->active() : nullptr, world ? &world->survivors() : nullptr}) {
            if (!scene || scene->roots().empty()) continue;
            if (!ImGui::TreeNodeEx(idOf(scene, scene->name).c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            for (Transform* root : scene->roots()) node(root);
            ImGui::TreePop();
        }
    }
    ImGui::End();
}

void DevOverlay::node(Transform* t) {
    GameObject* g = t->gameObject();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (t->childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == g) flags |= ImGuiTreeNodeFlags_Selected;
    if (!g->activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool open = ImGui::TreeNodeEx(idOf(g, g->name).c_str(), flags);
    if (!g->activeInHierarchy()) ImGui::PopStyleColor();
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_.reset(g);
    if (!open) return;
    for (Transform* child : t->children()) node(child);
    ImGui::TreePop();
}

// Inspector ------------------------------------------------------------------------------

void DevOverlay::inspector() {
    ImGui::SetNextWindowPos({300, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({360, 520}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector")) {
        GameObject* g = selected_.get();
        if (!g) {
            ImGui::TextDisabled("Select an object in the hierarchy.");
        } else {
            bool active = g->activeSelf();
            if (ImGui::Checkbox("##active", &active)) g->SetActive(active);
            ImGui::SameLine();
            ImGui::InputText("name", &g->name);
            ImGui::InputText("tag", &g->tag);
            ImGui::Text("layer %d (%s)", g->layer(), Layers::LayerToName(g->layer()).c_str());
            transformEditor(*g->transform());
            int index = 0;
            for (const auto& c : g->components())
                if (!c->destroyed()) componentEditor(*c, index++);
        }
    }
    ImGui::End();
}

void DevOverlay::transformEditor(Transform& t) {
    if (!ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) return;
    glm::vec3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
    if (ImGui::DragFloat3("position", &p.x, 0.05f)) t.setLocalPosition(p);
    if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t.setLocalEulerAngles(e);
    if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t.setLocalScale(s);
}

void DevOverlay::componentEditor(Component& c, int index) {
    const TypeDesc* type = c.typeDesc();
    const std::string name = type ? type->name : "Component";
    bool enabled = c.enabled();
    if (ImGui::Checkbox(idOf(&c, "").c_str(), &enabled)) c.setEnabled(enabled);
    ImGui::SameLine();
    if (!ImGui::CollapsingHeader((name + "##" + std::to_string(index)).c_str(), ImGuiTreeNodeFlags_DefaultOpen)) return;
    if (!type) return;
    ImGui::PushID(&c);
    for (const FieldInfo* f : allFields(type)) fieldEditor(c, *f);
    ImGui::PopID();
}

// Each kind with a widget edits in place; the rest edit as JSON, applied on Enter.
void DevOverlay::fieldEditor(Component& c, const FieldInfo& f) {
    SaveContext save;
    const nlohmann::json value = f.write(&c, save);
    nlohmann::json edited;
    bool changed = false;
    const char* label = f.name.c_str();
    if (f.kind == "bool" && value.is_boolean()) {
        bool b = value.get<bool>();
        changed = ImGui::Checkbox(label, &b);
        edited = b;
    } else if (f.kind == "int" && value.is_number_integer()) {
        int i = value.get<int>();
        changed = ImGui::DragInt(label, &i);
        edited = i;
    } else if (f.kind == "float" && value.is_number()) {
        float x = value.get<float>();
        changed = ImGui::DragFloat(label, &x, 0.05f);
        edited = x;
    } else if (f.kind == "text" && value.is_string()) {
        std::string s = value.get<std::string>();
        changed = ImGui::InputText(label, &s);
        edited = s;
    } else if (f.kind == "colour" && isNumberList(value, 4)) {
        float col[4];
        for (size_t i = 0; i < 4; ++i) col[i] = value[i].get<float>();
        changed = ImGui::ColorEdit4(label, col);
        edited = {col[0], col[1], col[2], col[3]};
    } else if ((f.kind == "vec2" || f.kind == "vec3" || f.kind == "vec4") && isNumberList(value, value.size())) {
        float v[4] = {};
        const int n = static_cast<int>(value.size());
        for (int i = 0; i < n; ++i) v[i] = value[static_cast<size_t>(i)].get<float>();
        changed = ImGui::DragScalarN(label, ImGuiDataType_Float, v, n, 0.05f);
        edited = nlohmann::json::array();
        for (int i = 0; i < n; ++i) edited.push_back(v[i]);
    } else if (f.kind == "quat" && isNumberList(value, 4)) {
        const glm::quat q(value[3].get<float>(), value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
        glm::vec3 e = Transform::QuatToEuler(q);
        changed = ImGui::DragFloat3(label, &e.x, 0.5f);
        edited = {e.x, e.y, e.z};
    } else if (f.kind.starts_with("ref:")) {
        ImGui::Text("%s: %s", label, value.is_null() ? "none" : value.dump().c_str());
    } else {
        const std::string key = idOf(&c, f.name);
        std::string shown = value.dump();
        std::string& buffer = jsonField_ == key ? jsonEdit_ : shown;
        if (ImGui::InputText(label, &buffer, ImGuiInputTextFlags_EnterReturnsTrue)) {
            edited = nlohmann::json::parse(buffer, nullptr, false);
            changed = !edited.is_discarded();
        }
        if (ImGui::IsItemActivated()) { jsonField_ = key; jsonEdit_ = shown; }
        if (ImGui::IsItemDeactivated() && jsonField_ == key) jsonField_.clear();
    }
    if (!f.hint.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", f.hint.c_str());
    if (!changed) return;
    LoadContext ctx;
    ctx.file = "inspector";
    f.read(&c, edited, ctx);
}

// Frame ----------------------------------------------------------------------------------

void DevOverlay::frameWindow(const RenderStats& stats) {
    ImGui::SetNextWindowPos({670, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({330, 230}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Frame")) {
        // Slots not yet recorded hold zero: the average is over the recorded ones only.
        const float sum = std::accumulate(frameTimes_.begin(), frameTimes_.end(), 0.0f);
        const float average = recorded_ > 0 ? sum / static_cast<float>(recorded_) : 0.0f;
        const float worst = *std::max_element(frameTimes_.begin(), frameTimes_.end());
        char overlay[64];
        std::snprintf(overlay, sizeof overlay, "avg %.2f ms, max %.2f ms", average, worst);
        ImGui::PlotLines("##frames", frameTimes_.data(), static_cast<int>(frameTimes_.size()), static_cast<int>(next_),
                         overlay, 0.0f, std::max(worst, 33.4f), {ImGui::GetContentRegionAvail().x, 80});
        ImGui::Text("%.0f fps", average > 0 ? 1000.0f / average : 0.0f);
        ImGui::Text("draw calls %d, triangles %d", stats.drawCalls, stats.triangles);
        ImGui::Text("instances %d, culled %d", stats.instances, stats.culled);
        ImGui::Text("shadow casters %d, particles %d, cameras %d", stats.shadowCasters, stats.particles, stats.cameras);
        ImGui::Checkbox("physics debug lines", &physicsLines);
    }
    ImGui::End();
}

} // namespace gb
