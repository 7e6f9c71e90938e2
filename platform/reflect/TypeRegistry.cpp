#include "platform/reflect/TypeRegistry.h"

namespace gb {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry r;
    return r;
}

const TypeDesc* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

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

} // namespace gb
