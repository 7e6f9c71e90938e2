#pragma once
// Prefs: the preferences store (int, float and text keys).
// Changes are collected in memory and written once: at the end of the frame, at exit, when
// the application is paused or loses focus, and on Save(). A write merges the changes into
// what is on disk under a lock (so games sharing the data folder keep each other's keys),
// goes through a temporary file that is synced and read back, and then replaces prefs.json;
// the version before it becomes prefs.json.bak, a file of its own. Each file holds a sequence
// number; at start the readable one with the higher wins.
// A damaged file is kept under a time-stamped name (the newest few) and never overwritten.
// A failed write leaves both files as they were, says so once and is tried again later.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gb::Prefs {

int GetInt(std::string_view key, int fallback = 0);
// For a value used as a level, an index or a count: outside min..max it reads as the fallback.
int GetInt(std::string_view key, int fallback, int min, int max);
float GetFloat(std::string_view key, float fallback = 0.0f);
std::string GetString(std::string_view key, std::string_view fallback = {});
bool HasKey(std::string_view key);

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();

bool Save();       // writes the collected changes now; false when they could not be written
// Save() when there are changes: progress (a key with a merge rule) at once, other keys at most
// once a second; after a failure at most once a second.
void EndFrame();
bool Pending();    // changes not yet on disk
std::vector<std::string> PendingKeys();   // the keys of those changes

// How a key that another game sharing the data folder wrote since this one read it is merged
// with this game's change: progress moves only forward (Max, Min for best times); other keys
// go to the last writer. A key ending in '*' matches every key it begins.
enum class Merge { LastWriter, Max, Min };
struct MergeRule {
    std::string key;
    Merge merge = Merge::LastWriter;
};
void SetMergeRules(std::vector<MergeRule> rules);   // the first rule that matches decides

// Writes what is collected, drops what is in memory and reads the file of the current data
// folder again (as the next start of the game would).
void Reload();
std::filesystem::path File();

} // namespace gb::Prefs
