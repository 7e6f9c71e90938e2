#pragma once
// Layers: 32 named layers. 0..4 are built in ("Default", "TransparentFX",
// "Ignore Raycast", "Water", "UI"); scenes add user layers by name.
#include <string>
#include <initializer_list>
#include <string_view>

namespace gb::Layers {

constexpr int kCount = 32;
constexpr int kDefault = 0;
constexpr int kTransparentFX = 1;   // what only shows: kept out of a run's state digest
constexpr int kIgnoreRaycast = 2;
constexpr int kWater = 4;
constexpr int kUI = 5;

int NameToLayer(std::string_view name);            // -1 when unknown
std::string LayerToName(int layer);
int Define(std::string_view name);                 // existing or a free user layer; -1 when full
int GetMask(std::initializer_list<std::string_view> names);
void Reset();                                      // built-ins only

} // namespace gb::Layers
