#pragma once
// Floating-point numbers to and from text, locale-free, as std::to_chars and std::from_chars
// give them: the standard library's where it has them for floating point (the browser
// compiler's has not, and uses the C library's equivalent in Portable).
#include <charconv>

namespace gb::NumberText {

std::from_chars_result Parse(const char* first, const char* last, double& out);
std::from_chars_result Parse(const char* first, const char* last, float& out);
// The shortest text that reads back as `v`; returns the end of what was written.
char* Shortest(char* first, char* last, float v);

// The same on the C library, built everywhere so that it is tested against the standard's.
namespace Portable {
std::from_chars_result Parse(const char* first, const char* last, double& out);
std::from_chars_result Parse(const char* first, const char* last, float& out);
char* Shortest(char* first, char* last, float v);
} // namespace Portable

} // namespace gb::NumberText
