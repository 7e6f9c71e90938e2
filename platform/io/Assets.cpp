/*
 * Resolves the asset and data folders, parses JSON with errors that name the line, and replaces
 * files so that a crash leaves the old content or the new. A write goes through WriteTemp, then
 * Replace; a step that fails removes the temporary file and leaves the target as it was. FileLock
 * is separate and the write functions do not take it, so a caller that reads, changes and writes
 * back must hold it across all three.
 */
#include "platform/io/Assets.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace gb::Assets {
namespace {
std::filesystem::path g_root;
std::filesystem::path g_data;

// A function-local static is built on first use, so the hook can be set during static
// initialization.
std::function<bool(WriteStep)>& writeFault() {
    static std::function<bool(WriteStep)> hook;
    return hook;
}

// The first test matters: calling an empty std::function throws.
bool faulty(WriteStep step) { return writeFault() && writeFault()(step); }
} // namespace

std::filesystem::path Root() { return g_root.empty() ? std::filesystem::path(GB_SOURCE_DIR) / "assets" : g_root; }
void SetRoot(const std::filesystem::path& dir) { g_root = dir; }

std::filesystem::path DataDir() {
    if (!g_data.empty()) return g_data;
    // A variable that is set but empty counts as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "groundbreak";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "groundbreak";
    return std::filesystem::current_path() / "groundbreak-data";
}

void SetDataDir(const std::filesystem::path& dir) { g_data = dir; }

std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& label, LoadError& error) {
    try {
        // The last two arguments turn exceptions on, which the handlers below rely on, and let
        // comments through.
        return nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's byte position counts from 1, so byte - 1 characters come before the error;
        // the clamp covers errors at the end of the text. In "{\n\nx" the x is byte 4, two
        // newlines precede it, and the line is 3.
        const size_t upto = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(upto), '\n');
        std::string what = e.what();
        // Drops the library's exception tag in front of the message.
        if (auto pos = what.find("parse error"); pos != std::string::npos) what = what.substr(pos);
        error = {label, "line " + std::to_string(line), what};
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // Not a syntax error but a value the parser cannot hold, such as a number out of range.
        error = {label, "/", e.what()};
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, LoadError& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = {file.string(), "/", "cannot be read"};
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJson(ss.str(), file.string(), error);
}

std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& label, std::string& error) {
    LoadError e;
    auto j = ParseJson(text, label, e);
    if (!j) error = e.text();
    return j;
}

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error) {
    LoadError e;
    auto j = ReadJson(file, e);
    if (!j) error = e.text();
    return j;
}

std::optional<std::filesystem::path> WriteTemp(const std::filesystem::path& file, const std::string& content,
                                               std::string& error) {
    std::error_code ec;
    // The error code is ignored because a missing folder makes the open below fail.
    std::filesystem::create_directories(file.parent_path(), ec);
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the counter separates calls within one. Staying in
    // the target's folder keeps the later rename on one file system.
    const std::filesystem::path tmp =
        file.string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    const int fd = faulty(WriteStep::Open) ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) { error = tmp.string() + ": cannot be created"; return std::nullopt; }
    const auto fail = [&](const char* what) {
        ::close(fd);
        ::unlink(tmp.c_str());
        error = tmp.string() + ": " + what;
        return std::nullopt;
    };
    // write may take only part of the data, so the loop goes on from `done`. Empty content skips
    // it and leaves an empty file.
    for (size_t done = 0; done < content.size();) {
        const ssize_t n = faulty(WriteStep::Write) ? -1 : ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) return fail("write failed (disk full?)");
        done += static_cast<size_t>(n);
    }
    // Synced before the rename; otherwise a crash could leave the new name pointing at content
    // that never reached the disk.
    if (faulty(WriteStep::Fsync) || ::fsync(fd) != 0) return fail("cannot be synced to disk");
    // Does its own cleanup because `fail` would close the descriptor a second time.
    if (::close(fd) != 0) { ::unlink(tmp.c_str()); error = tmp.string() + ": cannot be closed"; return std::nullopt; }
    return tmp;
}

bool Replace(const std::filesystem::path& temp, const std::filesystem::path& file, std::string& error) {
    if (faulty(WriteStep::Rename) || std::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        error = file.string() + ": cannot be replaced";
        return false;
    }
    // The rename itself reaches the disk only with its folder.
    if (const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // A failed folder sync is not reported, since the new file is already in place.
    return true;
}

bool WriteAtomic(const std::filesystem::path& file, const std::string& content, std::string& error) {
    const auto tmp = WriteTemp(file, content, error);
    return tmp && Replace(*tmp, file, error);
}

FileLock::FileLock(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The lock needs a file of its own: Replace puts a new file under the data file's name, and a
    // lock on the old one would not hold back those opening the new.
    fd_ = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Waits as long as another holder keeps the lock.
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
}

FileLock::~FileLock() {
    // Closing the descriptor releases the lock; the .lock file stays for the next user.
    if (fd_ >= 0) ::close(fd_);
}

void SetWriteFault(std::function<bool(WriteStep)> fails) { writeFault() = std::move(fails); }

} // namespace gb::Assets
