#pragma once
// Checks for command-line options, shared by the engine's options and the game's.
#include <CLI/CLI.hpp>


namespace gb::OptionChecks {

// A number from min to max: text that is not a number, NaN, infinity and values outside the
// range are rejected alike, with the range written as plain numbers ("0.001 to 0.1").
// Numbers are decimal ("16", "0.25", "1e3"); hexadecimal forms are refused.
CLI::Validator NumberIn(double min, double max);
// A count (frames, pixels, a level) from min to max in decimal digits only: "1e3" is refused
// as "0x10" is, not accepted by one option and turned away by another.
CLI::Validator CountIn(double min, double max);

// A scene is named, not a path: empty names, separators, ".." and a leading "/" are rejected.
CLI::Validator SceneName();

} // namespace gb::OptionChecks
