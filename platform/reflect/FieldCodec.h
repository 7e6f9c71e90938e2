#pragma once
// FieldCodec<T>: reads a field from JSON, writes it back, and names its kind.
// Specialise it beside a type to make that type a field kind.
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/LoadContext.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace gb {

template <class T, class Enable = void> struct FieldCodec;

template <> struct FieldCodec<bool> {
    static const char* kind() { return "bool"; }
    static bool read(bool& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_boolean()) { ctx.error("expected a boolean"); return false; }
        v = j.get<bool>();
        return true;
    }
    static nlohmann::json write(bool v, SaveContext&) { return v; }
};

template <> struct FieldCodec<int> {
    static const char* kind() { return "int"; }
    static bool read(int& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(int v, SaveContext&) { return v; }
};

template <> struct FieldCodec<float> {
    static const char* kind() { return "float"; }
    static bool read(float& v, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(float v, SaveContext&) { return v; }
};

template <> struct FieldCodec<std::string> {
    static const char* kind() { return "text"; }
    static bool read(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) { ctx.error("expected a text"); return false; }
        v = j.get<std::string>();
        return true;
    }
    static nlohmann::json write(const std::string& v, SaveContext&) { return v; }
};

bool readFloats(float* out, int n, const nlohmann::json& j, LoadContext& ctx);

template <int N> struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static const char* kind() { return N == 2 ? "vec2" : N == 3 ? "vec3" : "vec4"; }
    static bool read(V& v, const nlohmann::json& j, LoadContext& ctx) { return readFloats(&v[0], N, j, ctx); }
    static nlohmann::json write(const V& v, SaveContext&) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

// Quaternions read as Euler degrees [x, y, z] or as [x, y, z, w]; they write as Euler.
template <> struct FieldCodec<glm::quat> {
    static const char* kind() { return "quat"; }
    static bool read(glm::quat& q, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const glm::quat& q, SaveContext&);
};

// Colours read as [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
template <> struct FieldCodec<Color> {
    static const char* kind() { return "colour"; }
    static bool read(Color& c, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json write(const Color& c, SaveContext&);
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* kind() { return "int"; }
    static bool read(E& v, const nlohmann::json& j, LoadContext& ctx) {
        int i = 0;
        if (!FieldCodec<int>::read(i, j, ctx)) return false;
        v = static_cast<E>(i);
        return true;
    }
    static nlohmann::json write(E v, SaveContext&) { return static_cast<int>(v); }
};

// References: "#id" or null. A component reference takes the first component of that
// type on the object; a missing one is an error.
template <class T> struct FieldCodec<Ref<T>> {
    static std::string kindName() {
        if constexpr (std::is_same_v<T, GameObject>) return "ref:GameObject";
        else if constexpr (std::is_same_v<T, Transform>) return "ref:Transform";
        else return std::string("ref:") + T::kTypeName;
    }
    static const char* kind() { static const std::string k = kindName(); return k.c_str(); }
    static bool read(Ref<T>& r, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) { r.reset(); return true; }
        if (!j.is_string() || !j.get<std::string>().starts_with('#')) {
            ctx.error("expected a reference \"#id\" or null");
            return false;
        }
        Ref<T>* target = &r;
        const std::string where = ctx.pointer();
        ctx.deferRef(j.get<std::string>(), [target, &ctx, where](GameObject* g) {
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
    static const char* kind() {
        static const std::string k = std::string("list:") + FieldCodec<T>::kind();
        return k.c_str();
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
