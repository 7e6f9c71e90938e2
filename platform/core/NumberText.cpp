#include "platform/core/NumberText.h"

#if !defined(__cpp_lib_to_chars)
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace gb::NumberText {

#if defined(__cpp_lib_to_chars)
std::from_chars_result Parse(const char* first, const char* last, double& out) { return std::from_chars(first, last, out); }
std::from_chars_result Parse(const char* first, const char* last, float& out) { return std::from_chars(first, last, out); }
char* Shortest(char* first, char* last, float v) { return std::to_chars(first, last, v).ptr; }
#else
namespace {

// strtod's extras that from_chars refuses: leading space, a plus sign, hexadecimal.
bool fromCharsForm(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') return false;
    return text.find_first_of("xX") == std::string::npos;
}

template <class T, class Convert> std::from_chars_result parse(const char* first, const char* last, T& out, Convert convert) {
    const std::string text(first, last);
    if (!fromCharsForm(text)) return {first, std::errc::invalid_argument};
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
    // The fewest significant digits that read back as the same float (9 always do).
    for (int digits = 1; digits <= 9; ++digits) {
        const int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*g", digits, static_cast<double>(v));
        if (n < 0 || n >= last - first) return first;
        if (digits == 9 || std::strtof(first, nullptr) == v) return first + n;
    }
    return first;
}
#endif

} // namespace gb::NumberText
