#pragma once
// AudioChannel: which of the player's volumes scales a source.
#include "platform/core/EnumNames.h"

#include <array>

namespace gb {

enum class AudioChannel { Effects, Music };

template <> struct EnumNames<AudioChannel> {
    static constexpr std::array<const char*, 2> names = {"effects", "music"};
};

} // namespace gb
