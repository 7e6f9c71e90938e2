#pragma once
// Type registry: one description per component type, naming its scene-settable fields
// and its bindable methods. The scene loader, bindings, Invoke, the validator and the
// developer overlay all read the same descriptions.
//
//   void Spinner::describe(TypeInfo<Spinner>& t) {
//       t.field("speed", &Spinner::speed).range(-720, 720).unit("deg/s");
//       t.field("axis", &Spinner::axis, "turned about, local");        // a free text: the description
//       t.method("Reverse", &Spinner::Reverse);
//   }
//   registry.add<Spinner>();
//
// What a field holds comes from FieldCodec<T> (FieldType: bool, int, float, text, vectors,
// quaternion, colour, named enum, object and component references, bindings, lists of these,
// and kinds other folders add by specialising FieldCodec). What it may hold and how it reads
// is its FieldMeta: range, step, unit, names, hint; the loader reports a value out of range.
// Each concrete type's defaults are its fields' values in a default-constructed instance,
// taken at registration; saving skips a field equal to its default.
#include "platform/core/Component.h"
#include "platform/reflect/FieldCodec.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gb {

// How the inspector shows a value beyond its kind.
enum class FieldHint { None, Angle, Colour };

struct FieldMeta {
    std::string description;              // free text, the inspector's tooltip
    std::string unit;                     // "m", "deg/s", "N·m": shown beside the value
    std::optional<double> minimum;        // numbers, and each component of a vector
    std::optional<double> maximum;
    double step = 0;                      // the inspector's drag step; 0: the kind's own
    std::vector<std::string> enumNames;   // an enum's names, or the texts a text field may hold
    FieldHint hint = FieldHint::None;
};

// Whether a component's field holds the value that was captured from a default instance.
using DefaultTest = std::function<bool(const Component*)>;

struct FieldInfo {
    std::string name;
    FieldType type;
    FieldMeta meta;
    // Reads the field; with ctx.checkConstraints, a value outside the meta's range or names
    // is an error (it is still assigned).
    std::function<bool(Component*, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const Component*, SaveContext&)> write;
    std::function<DefaultTest(const Component*)> captureDefault;   // from an instance of the type
};

// A field as one concrete type holds it, with that type's default.
struct FieldSlot {
    const FieldInfo* info = nullptr;
    DefaultTest isDefault;
    nlohmann::json defaultValue;
};

// The fixed argument a binding passes to a method that takes one: a number, or an object
// whose component of the parameter's type is passed (null when it has none).
struct MethodArgument {
    int number = 0;
    Ref<GameObject> object;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component*)> call;    // a method taking an argument gets 0 or null
    std::optional<FieldType> parameter;       // Int or Ref; none when it takes no argument
    std::function<void(Component*, const MethodArgument&)> callWith;
};

struct TypeDesc {
    std::string name;
    const TypeDesc* base = nullptr;
    std::function<Component*()> create;   // empty for abstract types
    std::vector<FieldInfo> fields;        // declared by this type
    std::vector<MethodInfo> methods;
    std::vector<FieldSlot> layout;        // concrete types: every field, base fields first
};

const FieldInfo* findField(const TypeDesc* type, std::string_view name);
const MethodInfo* findMethod(const TypeDesc* type, std::string_view name);
// Every field of the type and its bases, base fields first.
std::vector<const FieldInfo*> allFields(const TypeDesc* type);
// The value a field of a concrete type is saved with when it is its default; null when unknown.
const nlohmann::json* defaultOf(const TypeDesc* type, const FieldInfo* field);
// Checks a read value against the field's meta; reports through ctx.
void checkConstraints(const FieldInfo& field, const nlohmann::json& value, LoadContext& ctx);

template <class T> struct TypeDescOf {
    static inline TypeDesc* desc = nullptr;
    static const TypeDesc* get() { return desc; }
};

// Refines the field just registered: t.field("rate", &T::rate).range(0, 20).unit("deg/s").
class FieldOptions {
public:
    FieldOptions(TypeDesc& d, size_t index) : d_(d), index_(index) {}
    FieldOptions& range(double lo, double hi) { meta().minimum = lo; meta().maximum = hi; return *this; }
    FieldOptions& minimum(double lo) { meta().minimum = lo; return *this; }
    FieldOptions& maximum(double hi) { meta().maximum = hi; return *this; }
    FieldOptions& step(double s) { meta().step = s; return *this; }
    FieldOptions& unit(std::string u) { meta().unit = std::move(u); return *this; }
    FieldOptions& hint(FieldHint h) { meta().hint = h; return *this; }
    FieldOptions& oneOf(std::vector<std::string> names) { meta().enumNames = std::move(names); return *this; }
    FieldOptions& description(std::string text) { meta().description = std::move(text); return *this; }

private:
    FieldMeta& meta() { return d_.fields[index_].meta; }
    TypeDesc& d_;
    size_t index_;
};

template <class T> class TypeInfo {
public:
    explicit TypeInfo(TypeDesc& d) : d_(d) {}

    // A free text third argument is the field's description.
    template <class F> FieldOptions field(std::string name, F T::*member, std::string description = {}) {
        FieldMeta meta;
        meta.description = std::move(description);
        return field(std::move(name), member, std::move(meta));
    }

    template <class F> FieldOptions field(std::string name, F T::*member, FieldMeta meta) {
        return add<F>(std::move(name), std::move(meta),
                      [member](Component* c) -> F& { return static_cast<T*>(c)->*member; },
                      [member](const Component* c) -> const F& { return static_cast<const T*>(c)->*member; },
                      [member](Component* c, F&& v) { static_cast<T*>(c)->*member = std::move(v); });
    }

    // A property through accessors, for state kept behind setters (enabled, sizes).
    template <class F, class G, class S>
    FieldOptions property(std::string name, G getter, S setter, std::string description = {}) {
        FieldMeta meta;
        meta.description = std::move(description);
        return property<F>(std::move(name), getter, setter, std::move(meta));
    }

    template <class F, class G, class S> FieldOptions property(std::string name, G getter, S setter, FieldMeta meta) {
        return add<F>(std::move(name), std::move(meta), nullptr,
                      [getter](const Component* c) -> F { return (static_cast<const T*>(c)->*getter)(); },
                      [setter](Component* c, F&& v) { (static_cast<T*>(c)->*setter)(v); });
    }

    TypeInfo& method(std::string name, void (T::*fn)()) {
        d_.methods.push_back({std::move(name), [fn](Component* c) { (static_cast<T*>(c)->*fn)(); }, {}, {}});
        return *this;
    }

    // A method a binding calls with a fixed number: {"method": "hookLevelSelected", "argument": 3}.
    TypeInfo& method(std::string name, void (T::*fn)(int)) {
        MethodInfo m{std::move(name), [fn](Component* c) { (static_cast<T*>(c)->*fn)(0); }, fieldTypeOf<int>(),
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
        MethodInfo m{std::move(name), [pass](Component* c) { pass(c, nullptr); }, fieldTypeOf<Ref<C>>(),
                     [pass](Component* c, const MethodArgument& a) { pass(c, a.object.get()); }};
        d_.methods.push_back(std::move(m));
        return *this;
    }

private:
    // `ref` gives the field in place (plain fields, read straight into it); properties read
    // into a temporary and set it.
    template <class F, class Ref, class Get, class Set>
    FieldOptions add(std::string name, FieldMeta meta, Ref ref, Get get, Set set) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = fieldTypeOf<F>();
        if (meta.enumNames.empty()) meta.enumNames = f.type.enumNames;
        f.meta = std::move(meta);
        f.read = [ref, set, fi = d_.fields.size(), &d = d_](Component* c, const nlohmann::json& j, LoadContext& ctx) {
            bool ok = false;
            if constexpr (std::is_same_v<Ref, std::nullptr_t>) {
                (void)ref;   // one of the two is unused in each form; clang says so
                F value{};
                ok = FieldCodec<F>::read(value, j, ctx);
                if (ok) set(c, std::move(value));
            } else {
                (void)set;
                ok = FieldCodec<F>::read(ref(c), j, ctx);
            }
            if (ok && ctx.checkConstraints) checkConstraints(d.fields[fi], j, ctx);
            return ok;
        };
        f.write = [get](const Component* c, SaveContext& ctx) { return FieldCodec<F>::write(get(c), ctx); };
        f.captureDefault = [get](const Component* proto) -> DefaultTest {
            using V = std::decay_t<F>;
            if constexpr (std::is_copy_constructible_v<V>) {
                return [get, value = V(get(proto))](const Component* c) { return sameValue<V>(get(c), value); };
            } else {
                SaveContext scratch;
                return [get, value = FieldCodec<F>::write(get(proto), scratch)](const Component* c) {
                    SaveContext s;
                    return FieldCodec<F>::write(get(c), s) == value;
                };
            }
        };
        d_.fields.push_back(std::move(f));
        return FieldOptions(d_, d_.fields.size() - 1);
    }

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
        if constexpr (!std::is_abstract_v<T>) {
            const auto proto = std::make_unique<T>();
            layOut(*d, proto.get());
        }
        TypeDesc& ref = *d;
        byName_[ref.name] = d.get();
        types_.push_back(std::move(d));
        return ref;
    }

    const TypeDesc* find(std::string_view name) const;
    const std::vector<std::unique_ptr<TypeDesc>>& types() const { return types_; }

private:
    static void layOut(TypeDesc& type, const Component* proto);
    std::vector<std::unique_ptr<TypeDesc>> types_;
    std::unordered_map<std::string, TypeDesc*> byName_;
};

} // namespace gb
