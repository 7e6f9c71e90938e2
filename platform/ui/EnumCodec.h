#pragma once
// Enum fields written by name: specialise EnumNames<E> with the names in value order and
// derive FieldCodec<E> from NamedEnumCodec<E>. Reads accept the name or its index.
#include "platform/reflect/FieldCodec.h"

#include <array>
#include <string>

namespace gb {

template <class E> struct EnumNames;   // static constexpr std::array<const char*, N> names

template <class E> struct NamedEnumCodec {
    static const char* kind() { return "enum"; }
    static bool read(E& v, const nlohmann::json& j, LoadContext& ctx) {
        const auto& names = EnumNames<E>::names;
        if (j.is_number_integer() && j.get<long long>() >= 0 && j.get<long long>() < static_cast<long long>(names.size())) {
            v = static_cast<E>(j.get<int>());
            return true;
        }
        if (j.is_string())
            for (size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) { v = static_cast<E>(i); return true; }
        std::string all;
        for (const char* n : names) all += std::string(all.empty() ? "" : ", ") + n;
        ctx.error("expected one of " + all);
        return false;
    }
    static nlohmann::json write(E v, SaveContext&) { return EnumNames<E>::names.at(static_cast<size_t>(v)); }
};

} // namespace gb
