/*
 * Finds the asset and data folders, reads JSON with errors that name the place, and writes files
 * so that a reader sees the old content or the new, not a half-written mix. A write goes to a
 * temporary file beside the target, is synced and closed by AtomicFile::Finish, and is then
 * renamed over the target by Replace; Commit and WriteAtomic run both steps. The hook from
 * SetWriteFault can make each step fail on purpose.
 */
#include "platform/io/Assets.h"

#include "platform/web/Browser.h"

#include <algorithm>
#include <cctype>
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

std::function<bool(WriteStep)>& writeFault() {
    static std::function<bool(WriteStep)> hook;
    return hook;
}

// Calling an empty std::function throws, so the hook is tested first; without one no step is
// faulted.
bool faulty(WriteStep step) { return writeFault() && writeFault()(step); }

// In the browser the files live in memory, and the page's storage is written once the
// rename is done (Browser::PersistData); the runtime's fsync would wait for that storage
// in the middle of a frame, which the browser's frame loop cannot pass.
int syncToDisk(int fd) { return Browser::Active() ? 0 : ::fsync(fd); }
} // namespace

std::filesystem::path Root() { return g_root.empty() ? std::filesystem::path(GB_SOURCE_DIR) / "assets" : g_root; }
void SetRoot(const std::filesystem::path& dir) { g_root = dir; }

// The folder set by SetDataDir wins, then XDG_DATA_HOME, then HOME, then the working directory. A
// variable that is set but empty counts as unset. Nothing is created here.
std::filesystem::path DataDir() {
    if (!g_data.empty()) return g_data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "groundbreak";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "groundbreak";
    return std::filesystem::current_path() / "groundbreak-data";
}

void SetDataDir(const std::filesystem::path& dir) { g_data = dir; }

std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& label, LoadError& error) {
    try {
        return nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        const size_t upto = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(upto), '\n');
        std::string what = e.what();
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

AtomicFile::AtomicFile(const std::filesystem::path& file) : file_(file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    static std::atomic<unsigned> counter{0};
    // The temporary file sits in the target's folder because rename cannot cross file systems.
    // Process id and counter keep names apart: the first for "save.json" in process 4711 is
    // "save.json.tmp.4711.0".
    temp_ = file.string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
    fd_ = faulty(WriteStep::Open) ? -1 : ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0) error_ = temp_.string() + ": cannot be created";
}

AtomicFile::~AtomicFile() {
    // An fd_ still open means Finish did not get as far as closing, so the partial file is
    // removed. After a successful Finish temp_ is empty and the file stays.
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty() && (fd_ >= 0 || !ok())) ::unlink(temp_.c_str());
}

bool AtomicFile::fail(const std::string& why) {
    if (ok()) error_ = temp_.string() + ": " + why;
    return false;
}

bool AtomicFile::Write(std::string_view text) {
    if (!ok()) return false;
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = faulty(WriteStep::Write) ? -1 : ::write(fd_, text.data() + done, text.size() - done);
        // write may take fewer bytes than asked, and the loop goes on from there. Zero counts as a
        // failure, or the loop could spin without progress.
        if (n <= 0) return fail("write failed (disk full?)");
        done += static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::filesystem::path> AtomicFile::Finish(std::string& error) {
    // The content must be on disk before the rename; otherwise a crash could leave the target's
    // name on incomplete data.
    if (ok() && (faulty(WriteStep::Fsync) || syncToDisk(fd_) != 0)) fail("cannot be synced to disk");
    if (ok()) {
        const bool closed = ::close(fd_) == 0;
        // Reset even when close fails, so the destructor does not close the same number again,
        // which might by then belong to another file.
        fd_ = -1;
        if (!closed) fail("cannot be closed");
    }
    if (!ok()) {
        error = error_;
        return std::nullopt;
    }
    auto temp = std::move(temp_);
    // A moved-from path has no certain value; clearing it keeps the destructor from deleting the
    // file, which now belongs to the caller.
    temp_.clear();
    return temp;
}

bool AtomicFile::Commit(std::string& error) {
    const auto temp = Finish(error);
    return temp && Replace(*temp, file_, error);
}

std::string OutputProblem(const std::filesystem::path& file, OutputKind kind) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return {};
    if (std::filesystem::is_directory(status)) return "'" + file.string() + "' is a folder";
    if (!std::filesystem::is_regular_file(status)) return "'" + file.string() + "' is not a plain file";
    if (std::filesystem::file_size(file, ec) == 0) return {};
    std::ifstream in(file, std::ios::binary);
    std::string head(512, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // The file may be shorter than the sample, and the padding zeros must not be judged as
    // content.
    head.resize(static_cast<size_t>(in.gcount()));
    if (kind == OutputKind::Png) {
        if (head.starts_with("\x89PNG\r\n\x1a\n")) return {};
        return "'" + file.string() + "' holds something other than a PNG; it is left as it is";
    }
    // An input script: blank lines, comments and "at SECONDS ..." lines (a script's "#!" is not one).
    const std::string refused = "'" + file.string() + "' holds something other than an input recording; it is left as it is";
    if (head.starts_with("#!")) return refused;
    for (size_t at = 0; at < head.size();) {
        const size_t end = head.find('\n', at);
        if (end == std::string::npos && head.size() == 512) break;   // a line cut by the sample
        std::string_view line(head.data() + at, (end == std::string::npos ? head.size() : end) - at);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
        if (!line.empty() && !line.starts_with('#') && !line.starts_with("at ")) return refused;
        at = end == std::string::npos ? head.size() : end + 1;
    }
    return {};
}

std::optional<std::filesystem::path> WriteTemp(const std::filesystem::path& file, const std::string& content,
                                               std::string& error) {
    AtomicFile f(file);
    // The result can be ignored: a failure is remembered in the object and Finish reports it.
    f.Write(content);
    return f.Finish(error);
}

bool Replace(const std::filesystem::path& temp, const std::filesystem::path& file, std::string& error) {
    if (faulty(WriteStep::Rename) || std::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        error = file.string() + ": cannot be replaced";
        return false;
    }
    // The rename itself reaches the disk only with its folder.
    if (const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        // The new content is already in place by now, so a failed sync of the folder is not
        // reported as a failed replace.
        syncToDisk(dir);
        ::close(dir);
    }
    // In the browser the disk is memory: the page's storage is the one that lasts.
    Browser::PersistData();
    return true;
}

bool WriteAtomic(const std::filesystem::path& file, const std::string& content, std::string& error) {
    const auto tmp = WriteTemp(file, content, error);
    return tmp && Replace(*tmp, file, error);
}

FileLock::FileLock(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Locks a file of its own beside the target, because Replace puts a new file under the
    // target's name and a lock on the old one would no longer guard it. flock waits until the
    // holder lets go.
    fd_ = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
}

FileLock::~FileLock() {
    // Closing releases the lock. The .lock file stays, so that later holders meet on the same
    // file.
    if (fd_ >= 0) ::close(fd_);
}

void SetWriteFault(std::function<bool(WriteStep)> fails) { writeFault() = std::move(fails); }

} // namespace gb::Assets
