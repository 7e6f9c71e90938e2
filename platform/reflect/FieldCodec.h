#pragma once
// FieldCodec<T>: reads a field from JSON, writes it back, and says what it holds.
// Specialise it beside a type to make that type a field kind:
//   static bool read(T&, const nlohmann::json&, LoadContext&);
//   static nlohmann::json write(const T&, SaveContext&);
//   static FieldType type();                   // or: static const char* kind(), a kind of its own
//   static bool same(const T&, const T&);      // optional; else ==, else the written JSON
#include "platform/core/Color.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/LoadContext.h"

#include <concepts>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace gb {

enum class FieldKind { Bool, Int, Float, Text, Vec2, Vec3, Vec4, Quat, Colour, Enum, Ref, Binding, List, Other };

// What a field holds, as the loader, the checks, the tests and the inspector see it.
struct FieldType {
    FieldKind kind = FieldKind::Other;
    std::string name;                          // "float", "ref:Rigidbody", "list:binding", "clip"
    std::string refType;                       // Ref: "GameObject", "Transform" or the component's type
    std::vector<std::string> enumNames;        // Enum: the names in value order
    std::shared_ptr<const FieldType> element;  // List: what each entry holds
};

template <class T, class Enable = void> struct FieldCodec;

template <class T> FieldType fieldTypeOf() {
    if constexpr (requires { FieldCodec<T>::type(); }) return FieldCodec<T>::type();
    else return {FieldKind::Other, FieldCodec<T>::kind(), {}, {}, {}};
}

// Whether two values of a field are the same, as saving skips a field equal to its default.
template <class T> bool sameValue(const T& a, const T& b) {
    if constexpr (requires { FieldCodec<T>::same(a, b); }) {
        return FieldCodec<T>::same(a, b);
    } else if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        SaveContext scratch;
        return FieldCodec<T>::write(a, scratch) == FieldCodec<T>::write(b, scratch);
    }
}

// A float as the shortest decimal that reads back to the same float, so files say 0.3, not
// 0.30000001192092896.
nlohmann::json floatJson(float v);

template <> struct FieldCodec<bool> {
    static FieldType type() { return {FieldKind::Bool, "bool", {}, {}, {}}; }
    static bool read(bool& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_boolean()) { ctx.error("expected a boolean"); return false; }
        v = j.get<bool>();
        return true;
    }
    static nlohmann::json write(bool v, SaveContext&) { return v; }
};

template <> struct FieldCodec<int> {
    static FieldType type() { return {FieldKind::Int, "int", {}, {}, {}}; }
    static bool read(int& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(int v, SaveContext&) { return v; }
};

template <> struct FieldCodec<float> {
    static FieldType type() { return {FieldKind::Float, "float", {}, {}, {}}; }
    static bool read(float& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(float v, SaveContext&) { return floatJson(v); }
};

template <> struct FieldCodec<std::string> {
    static FieldType type() { return {FieldKind::Text, "text", {}, {}, {}}; }
    static bool read(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) { ctx.error("expected a text"); return false; }
        v = j.get<std::string>();
        return true;
    }
    static nlohmann::json write(const std::string& v, SaveContext&) { return v; }
};

bool readFloats(float* out, int n, const nlohmann::json& j, LoadContext& ctx);
nlohmann::json writeFloats(const float* v, int n);

template <int N> struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static FieldType type() {
        constexpr FieldKind kinds[] = {FieldKind::Vec2, FieldKind::Vec3, FieldKind::Vec4};
        return {kinds[N - 2], "vec" + std::to_string(N), {}, {}, {}};
    }
    static bool read(V& v, const nlohmann::json& j, LoadContext& ctx) { return readFloats(&v[0], N, j, ctx); }
    static nlohmann::json write(const V& v, SaveContext&) { return writeFloats(&v[0], N); }
};

// Quaternions read as Euler degrees [x, y, z] or as [x, y, z, w]; they write as [x, y, z, w].
template <> struct FieldCodec<glm::quat> {
    static FieldType type() { return {FieldKind::Quat, "quat", {}, {}, {}}; }
    static bool read(glm::quat& q, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const glm::quat& q, SaveContext&);
};

// Colours read as [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa"; they write as [r, g, b, a].
template <> struct FieldCodec<Color> {
    static FieldType type() { return {FieldKind::Colour, "colour", {}, {}, {}}; }
    static bool read(Color& c, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const Color& c, SaveContext&);
};

// Enums with names (EnumNames<E>) save by name and read a name or the value's number; an
// enum without names reads and writes its number.
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static FieldType type() {
        if constexpr (NamedEnum<E>) return {FieldKind::Enum, "enum", {}, Enum::Names<E>(), {}};
        else return {FieldKind::Int, "int", {}, {}, {}};
    }
    static bool read(E& v, const nlohmann::json& j, LoadContext& ctx) {
        if constexpr (NamedEnum<E>) {
            std::optional<E> e;
            if (j.is_string()) e = Enum::Parse<E>(j.get<std::string>());
            else if (j.is_number_integer()) e = Enum::FromIndex<E>(j.get<long long>());
            if (!e) { ctx.error(unknownName(j)); return false; }
            v = *e;
            return true;
        } else {
            int i = 0;
            if (!FieldCodec<int>::read(i, j, ctx)) return false;
            v = static_cast<E>(i);
            return true;
        }
    }
    static nlohmann::json write(E v, SaveContext&) {
        if constexpr (NamedEnum<E>) return std::string(Enum::Name(v));
        else return static_cast<int>(v);
    }

private:
    static std::string unknownName(const nlohmann::json& j) {
        std::string all;
        for (const std::string& n : Enum::Names<E>()) all += (all.empty() ? "" : ", ") + n;
        const std::string got = j.is_string() ? "unknown name '" + j.get<std::string>() + "'" : "unknown value " + j.dump();
        return got + "; expected one of " + all;
    }
};

// References: "#id" or null. A component reference takes the first component of that
// type on the object; a missing one is an error.
template <class T> struct FieldCodec<Ref<T>> {
    static std::string refType() {
        if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
        else if constexpr (std::is_same_v<T, Transform>) return "Transform";
        else return T::kTypeName;
    }
    static FieldType type() { return {FieldKind::Ref, "ref:" + refType(), refType(), {}, {}}; }
    static bool read(Ref<T>& r, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) { r.reset(); return true; }
        if (!j.is_string() || !j.get<std::string>().starts_with('#')) {
            ctx.error("expected a reference \"#id\" or null");
            return false;
        }
        Ref<T>* target = &r;
        const std::string where = ctx.pointer();
        ctx.deferRef(j.get<std::string>(), [target, &ctx, where](GameObject* g) {
            (void)ctx;   // only a component reference reports through it
            if (!g) return;
            if constexpr (std::is_same_v<T, GameObject>) target->reset(g);
            else if constexpr (std::is_same_v<T, Transform>) target->reset(g->transform());
            else {
                T* c = g->GetComponent<T>();
                if (!c) ctx.errors.push_back({ctx.file, where, "object '" + g->name + "' has no " + T::kTypeName});
                target->reset(c);
            }
        });
        return true;
    }
    static nlohmann::json write(const Ref<T>& r, SaveContext& ctx) {
        if (!r) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return "#" + ctx.idOf(r.get());
        else return "#" + ctx.idOf(r->gameObject());
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static FieldType type() {
        auto element = std::make_shared<const FieldType>(fieldTypeOf<T>());
        return {FieldKind::List, "list:" + element->name, {}, {}, element};
    }
    static bool same(const std::vector<T>& a, const std::vector<T>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i])) return false;
        return true;
    }
    static bool read(std::vector<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) { ctx.error("expected a list"); return false; }
        v.clear();
        v.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::PathGuard g(ctx, std::to_string(i));
            ok = FieldCodec<T>::read(v[i], j[i], ctx) && ok;
        }
        return ok;
    }
    static nlohmann::json write(const std::vector<T>& v, SaveContext& ctx) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& x : v) a.push_back(FieldCodec<T>::write(x, ctx));
        return a;
    }
};

} // namespace gb
