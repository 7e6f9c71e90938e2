/*
 * Builds CLI11 validators that return an empty string for accepted text and a message otherwise;
 * scene names share SceneManager's rule.
 */
#include "platform/app/OptionChecks.h"

#include "platform/app/SceneManager.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gb::OptionChecks {
namespace {

// Fifteen significant digits print 0.1 as "0.1"; seventeen would give 0.10000000000000001.
std::string plain(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

} // namespace

CLI::Validator NumberIn(double min, double max) {
    const std::string range = plain(min) + " to " + plain(max);
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            errno = 0;
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // The parse must reach the last character, so "5x" fails; empty text would pass that
            // test and needs its own.
            if (text.empty() || end != text.c_str() + text.size()) return "'" + text + "' is not a number";
            // NaN fails every comparison, so the test is for being inside, not outside.
            if (!std::isfinite(v) || !(v >= min && v <= max)) return "'" + text + "' is outside " + range;
            return {};
        },
        "NUMBER " + range);
}

CLI::Validator SceneName() {
    return CLI::Validator([](std::string& text) { return SceneManager::NameProblem(text); }, "NAME");
}

} // namespace gb::OptionChecks
