#pragma once
// Assets: where scenes, prefabs, resources and settings are read from, and the user data
// folder where preferences and analytics are written.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/reflect/LoadContext.h"

#include <nlohmann/json.hpp>

namespace gb::Assets {

std::filesystem::path Root();                      // the project's assets/ unless set
void SetRoot(const std::filesystem::path& dir);
std::filesystem::path DataDir();                    // --data-dir, $XDG_DATA_HOME/groundbreak, ~/.local/share/groundbreak
void SetDataDir(const std::filesystem::path& dir);

// Reads a JSON file that may hold comments. On failure returns nothing and fills the error
// with the file, "line N" and the message (or its text, "file: line N: message").
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, LoadError& error);
std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& label, LoadError& error);
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error);
std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& label, std::string& error);

// Writes a file through a temporary file, flush and rename, so a reader never sees half of it.
bool WriteAtomic(const std::filesystem::path& file, const std::string& content, std::string& error);

} // namespace gb::Assets
