/*
 * Keeps one process-wide table of layer names, filled with the built-in ones on first use, and
 * turns names into indexes and bit masks. An empty string marks a slot without a name. Define and
 * Reset touch only slots from 8 up.
 */
#include "platform/core/Layers.h"

#include <array>

namespace gb::Layers {
namespace {

std::array<std::string, kCount>& names() {
    static std::array<std::string, kCount> n = [] {
        std::array<std::string, kCount> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}

} // namespace

int NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match slot 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return names()[static_cast<size_t>(layer)];
}

int Define(std::string_view name) {
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    for (int i = 8; i < kCount; ++i) {
        if (!names()[static_cast<size_t>(i)].empty()) continue;
        names()[static_cast<size_t>(i)] = std::string(name);
        return i;
    }
    return -1;
}

// Unknown names add no bit. "Water" and "UI" give 1 << 4 | 1 << 5, which is 48.
int GetMask(std::initializer_list<std::string_view> list) {
    int mask = 0;
    for (auto n : list)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

void Reset() {
    for (int i = 8; i < kCount; ++i) names()[static_cast<size_t>(i)].clear();
}

} // namespace gb::Layers
