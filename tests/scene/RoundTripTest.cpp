/*
 * Checks that components keep their data when a scene goes to JSON and back. The first test walks
 * the type registry; for each creatable type a new Sampler turns the field slots into non-default
 * values and collects the objects those values refer to. That scene is loaded, saved and compared
 * with what was put in, then the saved form is loaded and saved once more and has to come out
 * identical. The second test takes the opposite case, components nobody has touched.
 */
#include "TestWorld.h"

#include "platform/audio/AudioClip.h"

#include <cmath>

namespace gb::test {
namespace {

using nlohmann::json;

// Numbers within float precision, objects by the keys the expected value names.
bool near(const json& want, const json& got) {
    // The tolerance is absolute up to 1 and relative above it: a wanted 0.6 may be off by 0.0001,
    // a wanted 2000 by 0.2.
    if (want.is_number() && got.is_number())
        return std::abs(want.get<double>() - got.get<double>()) <= 1e-4 * std::max(1.0, std::abs(want.get<double>()));
    if (want.is_array() && got.is_array()) {
        if (want.size() != got.size()) return false;
        for (size_t i = 0; i < want.size(); ++i)
            if (!near(want[i], got[i])) return false;
        return true;
    }
    // One-sided: keys found only in the saved value are ignored, so a save may write more than the
    // sample set.
    if (want.is_object() && got.is_object()) {
        for (const auto& [k, v] : want.items())
            if (!got.contains(k) || !near(v, got[k])) return false;
        return true;
    }
    // Text, booleans, null and pairs of different kinds end here and must be equal exactly.
    return want == got;
}

// Builds, for every field of one concrete type, a value that is not its default and that its
// meta allows, and the objects its references need (each its own root, so a whole-scene save
// gives them the ids "o0", "o1", ... in that order).
class Sampler {
public:
    json value(const FieldSlot& slot) {
        const FieldInfo& f = *slot.info;
        return sample(f.type, f.meta, slot.defaultValue, f.name);
    }
    const std::vector<json>& targets() const { return targets_; }
    // Set when no sample could be built. Check it before loading, because the value returned is
    // then null or contains a null.
    std::string failure;

private:
    // def is the value to stay away from; field is used only in failure messages.
    json sample(const FieldType& t, const FieldMeta& m, const json& def, const std::string& field) {
        switch (t.kind) {
        case FieldKind::Bool: return !def.get<bool>();
        case FieldKind::Int: return intNear(def.get<int>(), m);
        case FieldKind::Float: return floatNear(def.get<double>(), m);
        case FieldKind::Text: return textBeside(def, m);
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Vec4: {
            json v = json::array();
            for (const json& x : def) v.push_back(floatNear(x.get<double>(), m));
            return v;
        }
        // Already of unit length (0.36 + 0.64 = 1), so normalising it on load would not change it.
        case FieldKind::Quat: return {0.0, 0.6, 0.0, 0.8};
        case FieldKind::Colour: return def == json{0.25, 0.5, 0.75, 0.5} ? json{0.5, 0.25, 0.75, 1.0} : json{0.25, 0.5, 0.75, 0.5};
        case FieldKind::Enum: return textBeside(def, m);
        case FieldKind::Ref: return ref(t.refType, field);
        case FieldKind::Binding: return binding(field);
        // One element is enough to show the list is kept. The field's default describes the whole
        // list, so the element is sampled against a neutral default of its own kind.
        case FieldKind::List: return json::array({sample(*t.element, m, elementDefault(*t.element), field)});
        case FieldKind::Other: return other(t.name, def, field);
        }
        return nullptr;
    }

    // Steps up unless that would pass the maximum: with a maximum of 5, a default of 5 gives 4 and
    // a default of 3 gives 4.
    static json intNear(int def, const FieldMeta& m) {
        const int hi = m.maximum ? static_cast<int>(*m.maximum) : def + 1;
        return def + 1 <= hi ? def + 1 : def - 1;
    }
    static json floatNear(double def, const FieldMeta& m) {
        // Picks a quarter of the way into the range, or three quarters if the default is already
        // there: in 0 to 1, a default of 0 gives 0.25 and a default of 0.25 gives 0.75.
        if (m.minimum && m.maximum) {
            const double lo = *m.minimum, hi = *m.maximum;
            const double a = lo + (hi - lo) * 0.25, b = lo + (hi - lo) * 0.75;
            return std::abs(a - def) > 1e-3 ? a : b;
        }
        // With a maximum of 10 and no minimum, a default of 9 would become 10.5, so it goes down
        // to 7.5 instead.
        if (m.maximum && def + 1.5 > *m.maximum) return def - 1.5;
        return def + 1.5;
    }
    static json textBeside(const json& def, const FieldMeta& m) {
        // An enum field takes its first name that differs from the default. Without such names the
        // text gets an "x" appended, which differs even from an empty default.
        for (const std::string& n : m.enumNames)
            if (n != def) return n;
        return (def.is_string() ? def.get<std::string>() : std::string()) + "x";
    }
    static json elementDefault(const FieldType& t) {
        switch (t.kind) {
        case FieldKind::Bool: return false;
        case FieldKind::Int: return 0;
        case FieldKind::Float: return 0.0;
        case FieldKind::Text: return "";
        case FieldKind::Vec2: return {0.0, 0.0};
        case FieldKind::Vec3: return {0.0, 0.0, 0.0};
        case FieldKind::Vec4: return {0.0, 0.0, 0.0, 0.0};
        case FieldKind::Enum: return t.enumNames.empty() ? json() : json(t.enumNames.front());
        // Null will do for the remaining kinds: their samples either ignore the default or merely
        // compare against it.
        default: return nullptr;
        }
    }

    // An object carrying a component of the type, or of a concrete type derived from it.
    json ref(const std::string& type, const std::string& field) {
        // These two need no component listed on the target, so a bare object satisfies the
        // reference.
        if (type == "GameObject" || type == "Transform") return target(json::array());
        const TypeDesc* concrete = concreteOf(type);
        if (!concrete) { failure = field + ": no concrete type for a reference to " + type; return nullptr; }
        return target(json::array({{{"type", concrete->name}}}));
    }
    json binding(const std::string& field) {
        // Takes the first parameterless method of a creatable type, since the target must really
        // carry the component that the binding names.
        for (const auto& t : TypeRegistry::Get().types())
            for (const MethodInfo& m : t->methods)
                if (!m.parameter && t->create)
                    return {{"target", target(json::array({{{"type", t->name}}}))}, {"component", t->name}, {"method", m.name}};
        failure = field + ": no method without parameter to bind";
        return nullptr;
    }
    json other(const std::string& kind, const json& def, const std::string& field) {
        if (kind == "clip") {
            // If no clip name differs from the default, control falls through the later kinds to
            // the failure at the end.
            for (const std::string& n : AudioClip::Names())
                if (n != def) return n;
        }
        if (kind == "material")
            return {{"name", "m"}, {"color", {0.25, 0.5, 0.75, 1.0}}, {"texture", "t"}, {"mainTextureOffset", {0.5, 0.25}},
                    {"mainTextureScale", {2.0, 3.0}}, {"emission", {0.5, 0.5, 0.5, 1.0}}, {"unlit", true}};
        if (kind == "mesh") return def == "cube" ? "sphere" : "cube";
        if (kind == "animation clip")
            return {{"name", "x"}, {"wrap", "loop"}, {"length", 2.0},
                    {"curves", {{{"path", "a"}, {"property", "alpha"}, {"keys", {{{"time", 0.0}, {"value", 0.5}}}}}}},
                    {"events", {{{"time", 1.0}, {"method", "Ping"}}}}};
        if (kind == "trigger") return {{"eventID", "PointerUp"}, {"callback", json::array({binding(field)})}};
        if (kind == "HyperLinkDetails")
            return {{"hyperlinkName", "a"}, {"hyperlinkURL", "https://example.org"}, {"hyperlinkSetting", "s"}};
        // A new kind of field stops the test here until it gets a sample, instead of going
        // unchecked.
        failure = field + ": no sample value for the kind '" + kind + "'; add one to the Sampler";
        return nullptr;
    }

    // The id is the count before the push, so the first call stores "o0" and returns "#o0". Each
    // reference gets a target of its own; none is shared.
    json target(json components) {
        const std::string id = "o" + std::to_string(targets_.size());
        targets_.push_back({{"id", id}, {"name", id}, {"components", std::move(components)}});
        return "#" + id;
    }
    // Climbs the base chain of each creatable type, starting with the type itself, and returns the
    // first in registry order that reaches the wanted name.
    static const TypeDesc* concreteOf(const std::string& type) {
        for (const auto& t : TypeRegistry::Get().types()) {
            if (!t->create) continue;
            for (const TypeDesc* d = t.get(); d; d = d->base)
                if (d->name == type) return t.get();
        }
        return nullptr;
    }

    std::vector<json> targets_;
};

using RoundTrip = TestWorld;

// Every field of every registered type, set to a value that is not its default, survives a save
// and a load: a field dropped from a type's save path (or read but not kept) fails here.
TEST_F(RoundTrip, EveryFieldOfEveryTypeSurvivesSaveAndLoad) {
    for (const auto& type : TypeRegistry::Get().types()) {
        if (!type->create) continue;
        SCOPED_TRACE(type->name);
        // One Sampler per type, so the target ids start at "o0" again.
        Sampler sampler;
        json component = {{"type", type->name}};
        for (const FieldSlot& slot : type->layout) component[slot.info->name] = sampler.value(slot);
        ASSERT_TRUE(sampler.failure.empty()) << sampler.failure;
        json objects = sampler.targets();
        // The subject goes last and continues the numbering: after targets "o0" and "o1" it is
        // "o2". Being last is also what lets back() find it in the saved scene.
        const std::string subjectId = "o" + std::to_string(objects.size());
        objects.push_back({{"id", subjectId}, {"name", "subject"}, {"components", {component}}});
        const auto first = SceneLoader::LoadJson({{"name", "rt"}, {"objects", objects}}, "sample");
        ASSERT_TRUE(first.ok()) << (first.errors.empty() ? "" : first.errors.front().text()) << "\n" << component.dump();
        const json saved = SceneLoader::SaveScene(*first.scene);
        const json& savedComponent = saved["objects"].back()["components"][0];
        for (const FieldSlot& slot : type->layout) {
            const std::string& name = slot.info->name;
            EXPECT_TRUE(savedComponent.contains(name) && near(component[name], savedComponent[name]))
                << name << ": set " << component[name].dump() << ", saved "
                << (savedComponent.contains(name) ? savedComponent[name].dump() : "nothing");
        }
        // No tolerance this time: the saved numbers have been through the fields once, so a second
        // pass must reproduce them exactly.
        const auto second = SceneLoader::LoadJson(saved, "saved");
        ASSERT_TRUE(second.ok()) << (second.errors.empty() ? "" : second.errors.front().text());
        EXPECT_EQ(SceneLoader::SaveScene(*second.scene), saved);
    }
}

// A new component saves as its type alone (its hooks held back, as while a file loads).
TEST_F(RoundTrip, NewComponentsSaveAsTheirTypeAlone) {
    Scene scratch("scratch");
    // Has to come before the components are added, or their hooks could change fields before the
    // save.
    scratch.BeginLoad();
    GameObject* g = scratch.CreateGameObject("g");
    for (const auto& type : TypeRegistry::Get().types()) {
        if (!type->create) continue;
        SaveContext save;
        EXPECT_EQ(SceneLoader::SaveComponent(g->AddComponent(*type), save), (json{{"type", type->name}})) << type->name;
    }
}

} // namespace
} // namespace gb::test
