#include "platform/core/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace gb::NumberText {

#if defined(__cpp_lib_to_chars)
std::from_chars_result Parse(const char* first, const char* last, double& out) { return std::from_chars(first, last, out); }
std::from_chars_result Parse(const char* first, const char* last, float& out) { return std::from_chars(first, last, out); }
char* Shortest(char* first, char* last, float v) { return std::to_chars(first, last, v).ptr; }
#else
std::from_chars_result Parse(const char* first, const char* last, double& out) { return Portable::Parse(first, last, out); }
std::from_chars_result Parse(const char* first, const char* last, float& out) { return Portable::Parse(first, last, out); }
char* Shortest(char* first, char* last, float v) { return Portable::Shortest(first, last, v); }
#endif

namespace Portable {
namespace {

// strtod's extras that from_chars refuses: leading space and a plus sign; hexadecimal it
// does not read (from_chars stops at the x of "0x").
template <class T, class Convert> std::from_chars_result parse(const char* first, const char* last, T& out, Convert convert) {
    const std::string text(first, std::find_if(first, last, [](char c) { return c == 'x' || c == 'X'; }));
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const T value = convert(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* at = first + (end - text.c_str());
    if (errno == ERANGE) return {at, std::errc::result_out_of_range};
    out = value;
    return {at, std::errc()};
}

} // namespace

std::from_chars_result Parse(const char* first, const char* last, double& out) { return parse(first, last, out, std::strtod); }
std::from_chars_result Parse(const char* first, const char* last, float& out) { return parse(first, last, out, std::strtof); }

char* Shortest(char* first, char* last, float v) {
    const auto room = static_cast<size_t>(last - first);
    // The fewest significant digits that read back as the same float (9 always do).
    int n = -1;
    for (int digits = 1; digits <= 9; ++digits) {
        n = std::snprintf(first, room, "%.*g", digits, static_cast<double>(v));
        if (n < 0 || static_cast<size_t>(n) >= room) return first;
        if (std::strtof(first, nullptr) == v) break;
    }
    // A whole number is written in full, as to_chars does, where that is no longer.
    char whole[64];
    const int w = std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(v));
    if (std::trunc(v) == v && w > 0 && w <= n) {
        std::copy(whole, whole + w, first);
        return first + w;
    }
    return first + n;
}

} // namespace Portable
} // namespace gb::NumberText
