#pragma once
// Log: the engine's diagnostic lines. Debug lines (the game's chatter: contacts, counts,
// ad placements) show only when verbose; warnings and errors always. WarnOnce keeps a
// repeated warning (a missing object looked up every frame) to one line.
#include <string>
#include <string_view>

namespace gb::Log {

void Debug(std::string_view msg);
void Info(std::string_view msg);
void Warn(std::string_view msg);
void Error(std::string_view msg);
void WarnOnce(const std::string& msg);
void SetQuiet(bool quiet);   // warnings and errors only
void SetVerbose(bool verbose);   // debug lines too
bool Verbose();
void SetSilent(bool silent); // nothing at all (fuzz targets, whose inputs are all faults)
void ResetOnce();

} // namespace gb::Log
