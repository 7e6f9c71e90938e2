/*
 * Draws the developer windows with ImGui: a tree of scene objects, an inspector for the selected
 * one, and a frame time graph with render counts. Clicking a tree node stores it in selected_,
 * which the inspector reads in the same Draw. The inspector builds its widgets from the type
 * registry's field descriptions: each value is written to JSON, edited as a copy, and read back
 * into the component if it changed. RecordFrame feeds the graph separately. Draw has to run inside
 * an ImGui frame.
 */
#include "platform/render/DevOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Renderer.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <numeric>

namespace gb {
namespace {

// ImGui hides what follows "##" but still counts it in the widget's identity, so two objects with
// the same name keep separate open and click states.
std::string idOf(const void* p, const std::string& label) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "##%p", p);
    return label + buf;
}

// A combo over an enum's names (or a text field's allowed texts).
bool nameCombo(const char* label, const std::vector<std::string>& names, const nlohmann::json& value, nlohmann::json& edited) {
    const std::string current = value.is_string() ? value.get<std::string>() : std::string();
    bool changed = false;
    if (!ImGui::BeginCombo(label, current.c_str())) return false;
    for (const std::string& n : names) {
        // Picking the name already set is not a change, and edited stays untouched unless changed
        // is true.
        if (ImGui::Selectable(n.c_str(), n == current) && n != current) {
            edited = n;
            changed = true;
        }
    }
    ImGui::EndCombo();
    return changed;
}

} // namespace

void DevOverlay::RecordFrame(float seconds) {
    // The array is a ring: once it is full, next_ is the oldest slot and is overwritten first,
    // while recorded_ stays at the array's size.
    frameTimes_[next_] = seconds * 1000.0f;
    next_ = (next_ + 1) % frameTimes_.size();
    recorded_ = std::min(recorded_ + 1, frameTimes_.size());
}

void DevOverlay::Draw(const RenderStats& stats) {
    // Hiding the overlay does not stop RecordFrame, so the graph can already hold recent frames
    // when it is shown again.
    if (!visible) return;
    hierarchy();
    inspector();
    frameWindow(stats);
}

// Hierarchy ------------------------------------------------------------------------------

void DevOverlay::hierarchy() {
    // FirstUseEver applies this layout only while ImGui has no stored one for the window, so a
    // window the user has moved stays put.
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({280, 420}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Hierarchy")) {
        World* world = World::TryGet();
        // With no world both entries are null and the window stays empty.
        for (Scene* scene : {world ? &world->active() : nullptr, world ? &world->survivors() : nullptr}) {
            if (!scene || scene->roots().empty()) continue;
            // A closed node must not reach TreePop, which pairs only with a TreeNodeEx that
            // returned true.
            if (!ImGui::TreeNodeEx(idOf(scene, scene->name).c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            for (Transform* root : scene->roots()) node(root);
            ImGui::TreePop();
        }
    }
    // ImGui requires End even when Begin returned false for a collapsed window, so it stays
    // outside the if.
    ImGui::End();
}

void DevOverlay::node(Transform* t) {
    GameObject* g = t->gameObject();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (t->childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == g) flags |= ImGuiTreeNodeFlags_Selected;
    // Push and pop test the same condition and must stay paired. The pop comes before the children
    // are drawn, so each child chooses its own colour.
    if (!g->activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool open = ImGui::TreeNodeEx(idOf(g, g->name).c_str(), flags);
    if (!g->activeInHierarchy()) ImGui::PopStyleColor();
    // A click on the arrow only opens or closes the node; a click elsewhere on the row selects it.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_.reset(g);
    if (!open) return;
    for (Transform* child : t->children()) node(child);
    // ImGui reports a leaf as open too, so a node without children also gets here and needs its
    // pop.
    ImGui::TreePop();
}

// Inspector ------------------------------------------------------------------------------

void DevOverlay::inspector() {
    ImGui::SetNextWindowPos({300, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({360, 520}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector")) {
        // The selection is looked up again each frame, and a null result falls back to the hint
        // text.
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
            // Counts just the components that are shown. It keeps the headers of two components of
            // the same type apart, so it must differ within one object.
            int index = 0;
            for (const auto& c : g->components())
                if (!c->destroyed()) componentEditor(*c, index++);
        }
    }
    ImGui::End();
}

void DevOverlay::transformEditor(Transform& t) {
    if (!ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) return;
    // The widgets edit local copies, and a setter runs only on a change. Writing back each frame
    // would pass the rotation through Euler angles again and again.
    glm::vec3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
    if (ImGui::DragFloat3("position", &p.x, 0.05f)) t.setLocalPosition(p);
    if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t.setLocalEulerAngles(e);
    if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t.setLocalScale(s);
}

void DevOverlay::componentEditor(Component& c, int index) {
    // A component without a type description still gets its enabled box and a header, but no
    // fields.
    const TypeDesc* type = c.typeDesc();
    const std::string name = type ? type->name : "Component";
    bool enabled = c.enabled();
    if (ImGui::Checkbox(idOf(&c, "").c_str(), &enabled)) c.setEnabled(enabled);
    ImGui::SameLine();
    if (!ImGui::CollapsingHeader((name + "##" + std::to_string(index)).c_str(), ImGuiTreeNodeFlags_DefaultOpen)) return;
    if (!type) return;
    // Field names repeat between components, for example two of the same type; the pushed address
    // keeps their widgets separate.
    ImGui::PushID(&c);
    for (const FieldInfo* f : allFields(type)) fieldEditor(c, *f);
    ImGui::PopID();
}

// Each kind with a widget edits in place, within the meta's range and with its names and
// unit; the rest edit as JSON, applied on Enter.
void DevOverlay::fieldEditor(Component& c, const FieldInfo& f) {
    // This context exists only to satisfy write; the ids it hands out are used for display here
    // and dropped on return.
    SaveContext save;
    const nlohmann::json value = f.write(&c, save);
    const FieldMeta& m = f.meta;
    // A slider needs both ends, so a field with one limit gets a drag widget, with the type's
    // extreme value standing in for the other end.
    const bool ranged = m.minimum && m.maximum;
    const float lo = m.minimum ? static_cast<float>(*m.minimum) : -FLT_MAX;
    const float hi = m.maximum ? static_cast<float>(*m.maximum) : FLT_MAX;
    const int ilo = m.minimum ? static_cast<int>(*m.minimum) : INT_MIN;
    const int ihi = m.maximum ? static_cast<int>(*m.maximum) : INT_MAX;
    const float speed = m.step > 0 ? static_cast<float>(m.step) : 0.05f;
    // An explicit unit wins over the hint. The camera's fieldOfView has the Angle hint and no
    // unit, so it shows as "60.000 deg".
    const std::string unit = !m.unit.empty() ? m.unit : m.hint == FieldHint::Angle ? "deg" : "";
    const std::string unitFormat = unit.empty() ? "%.3f" : "%.3f " + unit;
    nlohmann::json edited;
    bool changed = false;
    const char* label = f.name.c_str();
    switch (f.type.kind) {
    case FieldKind::Bool: {
        bool b = value.get<bool>();
        changed = ImGui::Checkbox(label, &b);
        edited = b;
        break;
    }
    case FieldKind::Int: {
        int i = value.get<int>();
        const std::string format = unit.empty() ? "%d" : "%d " + unit;
        // Without a step of its own an integer drags at 1 per pixel; the 0.05 used for floats
        // would be very slow here.
        changed = ranged ? ImGui::SliderInt(label, &i, ilo, ihi, format.c_str())
                         : ImGui::DragInt(label, &i, m.step > 0 ? speed : 1.0f, ilo, ihi, format.c_str());
        edited = i;
        break;
    }
    case FieldKind::Float: {
        float x = value.get<float>();
        changed = ranged ? ImGui::SliderFloat(label, &x, lo, hi, unitFormat.c_str())
                         : ImGui::DragFloat(label, &x, speed, lo, hi, unitFormat.c_str());
        edited = x;
        break;
    }
    case FieldKind::Enum:
    case FieldKind::Text:
        // An enum and a text field with allowed names share the combo; other text is edited freely
        // and applied as it is typed.
        if (!m.enumNames.empty()) {
            changed = nameCombo(label, m.enumNames, value, edited);
        } else if (value.is_string()) {
            std::string text = value.get<std::string>();
            changed = ImGui::InputText(label, &text);
            edited = text;
        }
        break;
    case FieldKind::Colour: {
        float col[4];
        for (size_t i = 0; i < 4; ++i) col[i] = value[i].get<float>();
        changed = ImGui::ColorEdit4(label, col);
        edited = {col[0], col[1], col[2], col[3]};
        break;
    }
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Vec4: {
        float v[4] = {};
        // The JSON array's length decides how many components are drawn, so one branch serves two,
        // three and four.
        const int n = static_cast<int>(value.size());
        for (int i = 0; i < n; ++i) v[i] = value[static_cast<size_t>(i)].get<float>();
        // The colour hint needs at least three components; a pair falls through to plain numbers.
        if (m.hint == FieldHint::Colour && n >= 3) changed = n == 3 ? ImGui::ColorEdit3(label, v) : ImGui::ColorEdit4(label, v);
        else if (ranged) changed = ImGui::SliderScalarN(label, ImGuiDataType_Float, v, n, &lo, &hi, unitFormat.c_str());
        else changed = ImGui::DragScalarN(label, ImGuiDataType_Float, v, n, speed, &lo, &hi, unitFormat.c_str());
        edited = nlohmann::json::array();
        for (int i = 0; i < n; ++i) edited.push_back(v[i]);
        break;
    }
    case FieldKind::Quat: {
        // The JSON order is x, y, z, w, but this glm constructor takes w first, hence index 3 in
        // front.
        const glm::quat q(value[3].get<float>(), value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
        glm::vec3 e = Transform::QuatToEuler(q);
        // Equal limits of zero mean no limit to ImGui, so angles can be dragged past a full turn.
        changed = ImGui::DragFloat3(label, &e.x, 0.5f, 0.0f, 0.0f, "%.1f deg");
        // The edit goes to f.read as three Euler angles in degrees, not as four quaternion parts.
        edited = {e.x, e.y, e.z};
        break;
    }
    case FieldKind::Ref:
        // References are shown but not edited: changed stays false, so nothing is read back.
        ImGui::Text("%s: %s (%s)", label, value.is_null() ? "none" : value.dump().c_str(), f.type.refType.c_str());
        break;
    default:
        changed = jsonEditor(c, f, value, edited);
        break;
    }
    // ImGui answers this for the item submitted last, so it must directly follow the switch; a
    // widget added in between would take over the tooltip.
    if (ImGui::IsItemHovered()) {
        const nlohmann::json* def = defaultOf(c.typeDesc(), &f);
        const std::string tip = m.description + (def ? (m.description.empty() ? "" : "\n") + ("default " + def->dump()) : "");
        if (!tip.empty()) ImGui::SetTooltip("%s", tip.c_str());
    }
    if (!changed) return;
    LoadContext ctx;
    ctx.file = "inspector";
    // Going through read rather than writing to memory means that a property's setter runs, as it
    // does when a file is loaded.
    f.read(&c, edited, ctx);
}
// Edits a field as JSON text across several frames. The value is dumped afresh on each call, so
// the half-typed text has to be kept in jsonEdit_, and jsonField_ names the one field it belongs
// to. Other fields show their live value.
bool DevOverlay::jsonEditor(Component& c, const FieldInfo& f, const nlohmann::json& value, nlohmann::json& edited) {
    const std::string key = idOf(&c, f.name);
    std::string shown = value.dump();
    // A reference, so that typing lands in jsonEdit_ while this field is the active one.
    std::string& buffer = jsonField_ == key ? jsonEdit_ : shown;
    bool changed = false;
    if (ImGui::InputText(f.name.c_str(), &buffer, ImGuiInputTextFlags_EnterReturnsTrue)) {
        // With exceptions off, malformed text gives a discarded value; it is then not reported as
        // a change and the component keeps its old value.
        edited = nlohmann::json::parse(buffer, nullptr, false);
        changed = !edited.is_discarded();
    }
    // Must come after InputText, since it asks about that item. The text starts from the value as
    // it is when the field gains focus.
    if (ImGui::IsItemActivated()) { jsonField_ = key; jsonEdit_ = shown; }
    // If focus moves to a field drawn earlier in the frame, that field has already put its key in
    // jsonField_; the comparison keeps this one from clearing it.
    if (ImGui::IsItemDeactivated() && jsonField_ == key) jsonField_.clear();
    return changed;
}

// Frame ----------------------------------------------------------------------------------

void DevOverlay::frameWindow(const RenderStats& stats) {
    ImGui::SetNextWindowPos({670, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({330, 230}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Frame")) {
        // Slots not yet recorded hold zero: the average is over the recorded ones only.
        const float sum = std::accumulate(frameTimes_.begin(), frameTimes_.end(), 0.0f);
        // Frames of 10, 20 and 30 ms average 20 ms even while the other slots are empty. The test
        // covers the first draw, before a frame was recorded.
        const float average = recorded_ > 0 ? sum / static_cast<float>(recorded_) : 0.0f;
        const float worst = *std::max_element(frameTimes_.begin(), frameTimes_.end());
        char overlay[64];
        std::snprintf(overlay, sizeof overlay, "avg %.2f ms, max %.2f ms", average, worst);
        // Passing next_ as the offset starts the plot at the oldest slot and puts the newest frame
        // at the right edge.
        ImGui::PlotLines("##frames", frameTimes_.data(), static_cast<int>(frameTimes_.size()), static_cast<int>(next_),
                         overlay, 0.0f, std::max(worst, 33.4f), {ImGui::GetContentRegionAvail().x, 80});
        // The rate comes from the average time, so 20 ms shows as 50 fps, and a zero average shows
        // 0.
        ImGui::Text("%.0f fps", average > 0 ? 1000.0f / average : 0.0f);
        ImGui::Text("draw calls %d, instances %d, culled %d", stats.drawCalls, stats.instances, stats.culled);
        ImGui::Text("shadow casters %d, particles %d, cameras %d", stats.shadowCasters, stats.particles, stats.cameras);
        ImGui::Checkbox("physics debug lines", &physicsLines);
    }
    ImGui::End();
}

} // namespace gb
