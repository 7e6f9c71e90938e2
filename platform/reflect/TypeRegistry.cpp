/*
 * Looks up component types, fields and methods by name, and checks loaded JSON against a field's
 * limits and permitted names. Registration fills a concrete type's layout once from a default
 * instance, and defaultOf answers from that layout. The finders instead walk the declared fields
 * and methods from a type up through its bases.
 */
#include "platform/reflect/TypeRegistry.h"

#include <algorithm>
#include <cstdio>

namespace gb {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry r;
    return r;
}

const TypeDesc* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

// Slots point into the fields vectors of the type and its bases, so a field added after this could
// reallocate a vector and leave them dangling.
void TypeRegistry::layOut(TypeDesc& type, const Component* proto) {
    SaveContext scratch;
    for (const FieldInfo* f : allFields(&type)) type.layout.push_back({f, f->captureDefault(proto), f->write(proto, scratch)});
}

// The walk starts at the type itself, so its field hides a base field of the same name.
const FieldInfo* findField(const TypeDesc* type, std::string_view name) {
    for (const TypeDesc* t = type; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* findMethod(const TypeDesc* type, std::string_view name) {
    for (const TypeDesc* t = type; t; t = t->base)
        for (const MethodInfo& m : t->methods)
            if (m.name == name) return &m;
    return nullptr;
}

std::vector<const FieldInfo*> allFields(const TypeDesc* type) {
    std::vector<const TypeDesc*> chain;
    for (const TypeDesc* t = type; t; t = t->base) chain.insert(chain.begin(), t);
    std::vector<const FieldInfo*> out;
    for (const TypeDesc* t : chain)
        for (const FieldInfo& f : t->fields) out.push_back(&f);
    return out;
}

// Matches by address, so pass a pointer from findField or allFields, not a copy. An abstract type
// has an empty layout and gives null.
const nlohmann::json* defaultOf(const TypeDesc* type, const FieldInfo* field) {
    if (!type) return nullptr;
    auto it = std::find_if(type->layout.begin(), type->layout.end(), [field](const FieldSlot& s) { return s.info == field; });
    return it == type->layout.end() ? nullptr : &it->defaultValue;
}

namespace {

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string rangeText(const FieldMeta& m) {
    if (m.minimum && m.maximum) return number(*m.minimum) + ".." + number(*m.maximum);
    if (m.minimum) return ">= " + number(*m.minimum);
    // Reached only with a maximum set: checkConstraints requires at least one limit.
    return "<= " + number(*m.maximum);
}

// A number, or each number of a vector, a list or a list of vectors.
void checkNumber(const FieldMeta& m, const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i) {
            LoadContext::PathGuard g(ctx, std::to_string(i));
            checkNumber(m, v[i], ctx);
        }
        return;
    }
    // Other forms pass unchecked, such as a colour written "#rrggbb".
    if (!v.is_number()) return;
    const double x = v.get<double>();
    // Limits are inclusive: with range(-720, 720), 720 passes and 721 is reported.
    if ((m.minimum && x < *m.minimum) || (m.maximum && x > *m.maximum))
        ctx.error(number(x) + " is outside the range " + rangeText(m) + (m.unit.empty() ? "" : " " + m.unit));
}

} // namespace

void checkConstraints(const FieldInfo& field, const nlohmann::json& value, LoadContext& ctx) {
    const FieldMeta& m = field.meta;
    if (m.minimum || m.maximum) checkNumber(m, value, ctx);
    // Enum fields need no check here, as their codec has already refused unknown names.
    if (field.type.kind == FieldKind::Text && !m.enumNames.empty() && value.is_string() &&
        std::find(m.enumNames.begin(), m.enumNames.end(), value.get<std::string>()) == m.enumNames.end()) {
        std::string all;
        for (const std::string& n : m.enumNames) all += (all.empty() ? "" : ", ") + n;
        ctx.error("unknown name '" + value.get<std::string>() + "'; expected one of " + all);
    }
}

} // namespace gb
