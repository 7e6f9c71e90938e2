#pragma once
// Prefs: the preferences store (int, float and text keys), written at once.
// File: prefs.json in the user data folder, replaced atomically; the version before the
// last write is kept as prefs.json.bak. A damaged file is reported and the backup used.
#include <filesystem>
#include <string>
#include <string_view>

namespace gb::Prefs {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.0f);
std::string GetString(std::string_view key, std::string_view fallback = {});
bool HasKey(std::string_view key);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();
void Save();   // writes are immediate; kept for callers that ask

// Drops what is in memory and reads the file of the current data folder again.
void Reload();
std::filesystem::path File();

} // namespace gb::Prefs
