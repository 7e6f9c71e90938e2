#pragma once
// Settings: values of the build (store links, ad units), read from assets/settings.json.
// Keys are dotted paths: Settings::Text("store.game_url").
#include <string>
#include <string_view>

namespace gb::Settings {

std::string Text(std::string_view key, std::string_view fallback = {});
int Int(std::string_view key, int fallback = 0);
void Reload();

} // namespace gb::Settings
