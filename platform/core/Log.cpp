/*
 * Writes through one stderr logger that is made on first use and shared by the calls here. The
 * setters all replace the same level, so the last one wins: SetVerbose(false) after
 * SetSilent(true) brings info lines back.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <unordered_set>

namespace gb::Log {
namespace {

spdlog::logger& logger() {
    static auto l = [] {
        auto s = spdlog::stderr_color_st("groundbreak");
        s->set_pattern("[%l] %v");
        return s;
    }();
    return *l;
}

std::unordered_set<std::string>& seen() {
    static std::unordered_set<std::string> s;
    return s;
}

} // namespace

// The text is an argument, not the format, so braces in it print as they are.
void Debug(std::string_view msg) { logger().debug("{}", msg); }
void Info(std::string_view msg) { logger().info("{}", msg); }
void Warn(std::string_view msg) { logger().warn("{}", msg); }
void Error(std::string_view msg) { logger().error("{}", msg); }

void WarnOnce(const std::string& msg) {
    // A text counts as seen even when the level hides it.
    if (seen().insert(msg).second) Warn(msg);
}

void SetQuiet(bool quiet) { logger().set_level(quiet ? spdlog::level::warn : spdlog::level::info); }
void SetVerbose(bool verbose) { logger().set_level(verbose ? spdlog::level::debug : spdlog::level::info); }
bool Verbose() { return logger().should_log(spdlog::level::debug); }
void SetSilent(bool silent) { logger().set_level(silent ? spdlog::level::off : spdlog::level::info); }
void ResetOnce() { seen().clear(); }

} // namespace gb::Log
