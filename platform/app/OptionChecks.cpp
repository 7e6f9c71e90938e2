#include "platform/app/OptionChecks.h"

#include "platform/app/SceneManager.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

namespace gb::OptionChecks {
namespace {

// Fifteen significant digits print 0.1 as "0.1"; seventeen would give 0.10000000000000001.
std::string plain(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// Empty when `text` reads as a number; NaN and infinity read too, so the range turns them away.
// Only decimal: "0x10" and "0x1p4" are refused as strtod's alone.
std::string numberProblem(const std::string& text, double& v) {
    static const std::regex decimal(R"([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
    errno = 0;
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) return "'" + text + "' is not a number";
    if (!std::isfinite(v) && !std::regex_match(text, decimal)) return {};
    if (!std::regex_match(text, decimal)) return "'" + text + "' is not a decimal number";
    return {};
}

CLI::Validator checked(double min, double max, bool whole) {
    const std::string range = plain(min) + " to " + plain(max);
    return CLI::Validator(
        [min, max, range, whole](std::string& text) -> std::string {
            static const std::regex digits(R"([+-]?\d+)");
            double v = 0;
            if (std::string why = numberProblem(text, v); !why.empty()) return why;
            if (whole && !std::regex_match(text, digits)) return "'" + text + "' is not a whole number in decimal digits";
            // NaN fails every comparison, so the test is for being inside, not outside.
            if (!std::isfinite(v) || !(v >= min && v <= max)) return "'" + text + "' is outside " + range;
            return {};
        },
        (whole ? "COUNT " : "NUMBER ") + range);
}

} // namespace

CLI::Validator NumberIn(double min, double max) { return checked(min, max, false); }

CLI::Validator CountIn(double min, double max) { return checked(min, max, true); }

CLI::Validator SceneName() {
    return CLI::Validator([](std::string& text) { return SceneManager::NameProblem(text); }, "NAME");
}

} // namespace gb::OptionChecks
