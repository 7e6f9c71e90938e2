/*
 * Builds one JSON object per event and appends it as a line to the analytics file. The three event
 * methods differ only in how they form the text and in one extra number; each ends in append(),
 * which makes the folder and hands the line to appendLine() for rotation and writing under a file
 * lock. A single process-wide sink is held in installed(), and the Analytics functions read or
 * replace it.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Log.h"
#include "platform/io/Assets.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace gb {
namespace {

// Two 32-bit draws, each padded to 8 hex digits, fill 16 characters; the 17th byte holds the
// terminator.
std::string newSession() {
    std::random_device rd;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%08x%08x", rd(), rd());
    return buf;
}

// UTC wall time with milliseconds, e.g. 2024-05-01T12:00:00.250Z.
std::string utcNow() {
    // The clock is read once, so the seconds and the milliseconds come from the same instant.
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[40];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms));
    return out;
}

// write() may take only part of the text, so the loop goes on from the first unwritten byte. A
// failure midway can leave the beginning of a line in the file, which the next appendLine() allows
// for.
bool writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// One event a line: a file that ends inside a torn line gets a line break first, and a full
// file moves to analytics.jsonl.1 (replacing the one before) before the line is added.
bool appendLine(const std::filesystem::path& file, const std::string& line) {
    // The lock is held from the size check to the close, so another holder cannot rotate the file
    // or add a line in between.
    Assets::FileLock lock(file);
    std::error_code ec;
    // For a missing file file_size() returns the largest value and sets ec, so the size alone
    // would look like a full file. If the rename fails, the line is still added to the full file.
    if (std::filesystem::file_size(file, ec) >= FileAnalytics::kRotateBytes && !ec)
        std::filesystem::rename(file, file.string() + ".1", ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st{};
    // Starting from a line break means that an empty file, or one whose last byte can't be read,
    // gets no extra break.
    char last = '\n';
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        // fd is write-only, so the last byte has to be read through a second descriptor.
        const int rd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (rd >= 0) {
            if (::pread(rd, &last, 1, st.st_size - 1) != 1) last = '\n';
            ::close(rd);
        }
    }
    const bool ok = writeAll(fd, (last == '\n' ? "" : "\n") + line + '\n');
    // close() comes first in the test so that the descriptor is released even after a failed
    // write; its own failure counts as a lost line too.
    return ::close(fd) == 0 && ok;
}

std::unique_ptr<AnalyticsSink>& installed() {
    static std::unique_ptr<AnalyticsSink> sink = std::make_unique<FileAnalytics>();
    return sink;
}

} // namespace

FileAnalytics::FileAnalytics() : session_(newSession()) {}

std::filesystem::path FileAnalytics::File() { return Assets::DataDir() / "analytics.jsonl"; }

// An error from creating the folder is not looked at here, since opening the file then fails and
// leads to the same warning.
void FileAnalytics::append(const std::string& line) {
    const auto file = File();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!appendLine(file, line)) Log::WarnOnce(file.string() + ": analytics cannot be written; events are dropped");
}

void FileAnalytics::CustomEvent(std::string_view text) {
    nlohmann::ordered_json j{{"time", utcNow()}, {"session", session_}, {"text", std::string(text)}};
    append(j.dump());
}

// Complete with parts {"World1", "Level3"} gives the text "Progression:Complete:World1:Level3";
// without parts it ends after the status. The score stays a separate number.
void FileAnalytics::ProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts, int score) {
    std::string text = std::string("Progression:") + Analytics::StatusName(status);
    for (const auto& p : parts) text += ":" + p;
    nlohmann::ordered_json j{{"time", utcNow()}, {"session", session_}, {"text", text}, {"score", score}};
    append(j.dump());
}

// A Source of 5 "coins" with type "reward" and id "daily" gives
// "Currency:Source:coins:reward:daily" and amount 5.0. An empty part still keeps its colon.
void FileAnalytics::CurrencyEvent(CurrencyFlow flow, std::string_view currency, float amount,
                                  std::string_view itemType, std::string_view itemId) {
    const std::string text = std::string("Currency:") + Analytics::FlowName(flow) + ":" + std::string(currency) +
                             ":" + std::string(itemType) + ":" + std::string(itemId);
    nlohmann::ordered_json j{{"time", utcNow()}, {"session", session_}, {"text", text}, {"amount", amount}};
    append(j.dump());
}

namespace Analytics {

// The reference is good only until the next Install() or Reset(), which destroys the sink it
// refers to.
AnalyticsSink& Get() { return *installed(); }

// Putting the file sink back makes a new FileAnalytics, so later events carry a new session id.
void Install(std::unique_ptr<AnalyticsSink> sink) {
    installed() = sink ? std::move(sink) : std::make_unique<FileAnalytics>();
}

void Reset() { Install(nullptr); }

const char* StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    }
    return "";
}

const char* FlowName(CurrencyFlow flow) { return flow == CurrencyFlow::Source ? "Source" : "Sink"; }

} // namespace Analytics
} // namespace gb
