#pragma once
// Type registry: one description per component type, naming its scene-settable fields
// and its bindable methods. The scene loader, bindings, Invoke, the validator and the
// developer overlay all read the same descriptions.
//
//   void Spinner::describe(TypeInfo<Spinner>& t) {
//       t.field("speed", &Spinner::speed, "degrees per second");
//       t.method("Reverse", &Spinner::Reverse);
//   }
//   registry.add<Spinner>();
//
// Field kinds come from FieldCodec<T>: bool, int, float, text, vectors, quaternion,
// colour, object and component references, bindings, lists of these. Other folders add
// kinds by specialising FieldCodec.
#include "platform/core/Component.h"
#include "platform/reflect/FieldCodec.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gb {

struct FieldInfo {
    std::string name;
    std::string kind;
    std::string hint;   // unit, range or meaning, for the inspector
    std::function<bool(Component*, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const Component*, SaveContext&)> write;
};

// The fixed argument a binding passes to a method that takes one: a number, or an object
// whose component of the parameter's type is passed (null when it has none).
struct MethodArgument {
    int number = 0;
    Ref<GameObject> object;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component*)> call;   // a method taking an argument gets 0 or null
    std::string argKind;                     // "int", "ref:Type"; empty when it takes none
    std::function<void(Component*, const MethodArgument&)> callWith;
};

struct TypeDesc {
    std::string name;
    const TypeDesc* base = nullptr;
    std::function<Component*()> create;   // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
};

const FieldInfo* findField(const TypeDesc* type, std::string_view name);
const MethodInfo* findMethod(const TypeDesc* type, std::string_view name);
// Every field of the type and its bases, base fields first.
std::vector<const FieldInfo*> allFields(const TypeDesc* type);

template <class T> struct TypeDescOf {
    static inline TypeDesc* desc = nullptr;
    static const TypeDesc* get() { return desc; }
};

template <class T> class TypeInfo {
public:
    explicit TypeInfo(TypeDesc& d) : d_(d) {}

    template <class F> TypeInfo& field(std::string name, F T::*member, std::string hint = {}) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldCodec<F>::kind();
        f.hint = std::move(hint);
        f.read = [member](Component* c, const nlohmann::json& j, LoadContext& ctx) {
            return FieldCodec<F>::read(static_cast<T*>(c)->*member, j, ctx);
        };
        f.write = [member](const Component* c, SaveContext& ctx) {
            return FieldCodec<F>::write(static_cast<const T*>(c)->*member, ctx);
        };
        d_.fields.push_back(std::move(f));
        return *this;
    }

    // A property through accessors, for state kept behind setters (enabled, sizes).
    template <class F, class G, class S>
    TypeInfo& property(std::string name, G getter, S setter, std::string hint = {}) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldCodec<F>::kind();
        f.hint = std::move(hint);
        f.read = [setter](Component* c, const nlohmann::json& j, LoadContext& ctx) {
            F value{};
            if (!FieldCodec<F>::read(value, j, ctx)) return false;
            (static_cast<T*>(c)->*setter)(value);
            return true;
        };
        f.write = [getter](const Component* c, SaveContext& ctx) {
            return FieldCodec<F>::write((static_cast<const T*>(c)->*getter)(), ctx);
        };
        d_.fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo& method(std::string name, void (T::*fn)()) {
        d_.methods.push_back({std::move(name), [fn](Component* c) { (static_cast<T*>(c)->*fn)(); }, {}, {}});
        return *this;
    }

    // A method a binding calls with a fixed number: {"method": "hookLevelSelected", "argument": 3}.
    TypeInfo& method(std::string name, void (T::*fn)(int)) {
        MethodInfo m{std::move(name), [fn](Component* c) { (static_cast<T*>(c)->*fn)(0); }, "int",
                     [fn](Component* c, const MethodArgument& a) { (static_cast<T*>(c)->*fn)(a.number); }};
        d_.methods.push_back(std::move(m));
        return *this;
    }

    // A method a binding calls with an object or one of its components: "argument": "#id".
    template <class C> TypeInfo& method(std::string name, void (T::*fn)(C*)) {
        auto pass = [fn](Component* c, GameObject* g) {
            if constexpr (std::is_same_v<C, GameObject>) (static_cast<T*>(c)->*fn)(g);
            else (static_cast<T*>(c)->*fn)(g ? g->template GetComponent<C>() : nullptr);
        };
        MethodInfo m{std::move(name), [pass](Component* c) { pass(c, nullptr); }, FieldCodec<Ref<C>>::kind(),
                     [pass](Component* c, const MethodArgument& a) { pass(c, a.object.get()); }};
        d_.methods.push_back(std::move(m));
        return *this;
    }

private:
    TypeDesc& d_;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    template <class T> TypeDesc& add() {
        if (TypeDescOf<T>::desc) return *TypeDescOf<T>::desc;
        auto d = std::make_unique<TypeDesc>();
        d->name = T::kTypeName;
        if constexpr (!std::is_same_v<typename T::Super, Component>) d->base = &add<typename T::Super>();
        if constexpr (!std::is_abstract_v<T>) d->create = [] { return new T(); };
        TypeDescOf<T>::desc = d.get();
        TypeInfo<T> info(*d);
        T::describe(info);
        TypeDesc& ref = *d;
        byName_[ref.name] = d.get();
        types_.push_back(std::move(d));
        return ref;
    }

    const TypeDesc* find(std::string_view name) const;
    const std::vector<std::unique_ptr<TypeDesc>>& types() const { return types_; }

private:
    std::vector<std::unique_ptr<TypeDesc>> types_;
    std::unordered_map<std::string, TypeDesc*> byName_;
};

} // namespace gb
