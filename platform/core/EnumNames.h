#pragma once
// Enums by name: specialise EnumNames<E> once, beside the enum, with its names in value
// order (values 0, 1, 2, ...). Every field of that enum then saves by name and loads a name
// or, for older files, the value's number; the inspector offers the names.
//
//   enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };
//   template <> struct EnumNames<CameraClear> {
//       static constexpr std::array<const char*, 4> names = {"Sky", "SolidColor", "DepthOnly", "Nothing"};
//   };
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gb {

template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names.size(); };

namespace Enum {

// The value's name; empty for a value outside the list.
template <NamedEnum E> std::string_view Name(E value) {
    const auto i = static_cast<size_t>(value);
    return i < EnumNames<E>::names.size() ? EnumNames<E>::names[i] : std::string_view{};
}

template <NamedEnum E> std::optional<E> Parse(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<E>(i);
    return std::nullopt;
}

// A number an older file wrote for the value; nothing when it is not one of the values.
template <NamedEnum E> std::optional<E> FromIndex(long long index) {
    if (index < 0 || index >= static_cast<long long>(EnumNames<E>::names.size())) return std::nullopt;
    return static_cast<E>(index);
}

template <NamedEnum E> std::vector<std::string> Names() {
    return {EnumNames<E>::names.begin(), EnumNames<E>::names.end()};
}

} // namespace Enum
} // namespace gb
