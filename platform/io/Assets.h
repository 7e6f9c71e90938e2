#pragma once
// Assets: where scenes, prefabs, resources and settings are read from, and the user data
// folder where preferences and analytics are written.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/LoadContext.h"

#include <nlohmann/json.hpp>

namespace gb::Assets {

std::filesystem::path Root();                      // the project's assets/ unless set
void SetRoot(const std::filesystem::path& dir);
std::filesystem::path DataDir();                    // --data-dir, $XDG_DATA_HOME/groundbreak, ~/.local/share/groundbreak
void SetDataDir(const std::filesystem::path& dir);

// Reads a JSON file that may hold comments. On failure returns nothing and fills the error
// with the file, "line N" and the message (or its text, "file: line N: message").
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, LoadError& error);
std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& label, LoadError& error);
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error);
std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& label, std::string& error);

// Writes a file through a temporary file, fsync and rename, so a reader never sees half of it.
// Each writer has its own temporary name, so concurrent writers never drop each other's file.
bool WriteAtomic(const std::filesystem::path& file, const std::string& content, std::string& error);

// A file written whole or not at all, as it streams (a recording): the text goes to a fresh
// temporary file beside `file`; Commit syncs it and renames it over `file`. Until then, and
// after any failure, `file` stays as it was; an uncommitted temporary file is removed.
class AtomicFile {
public:
    explicit AtomicFile(const std::filesystem::path& file);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool Write(std::string_view text);   // false once any write failed
    // Synced and closed, the temporary file is the caller's to rename (its path).
    std::optional<std::filesystem::path> Finish(std::string& error);
    bool Commit(std::string& error);
    bool ok() const { return error_.empty(); }

private:
    bool fail(const std::string& why);
    std::filesystem::path file_, temp_;
    int fd_ = -1;
    std::string error_;
};

// What may be replaced by an output file: nothing, an empty file, or a file of the same kind.
enum class OutputKind { Recording, Png };
// Empty when `file` may be written as that kind; else why not ("... is a folder").
std::string OutputProblem(const std::filesystem::path& file, OutputKind kind);

// The two halves of WriteAtomic: the content in a fresh temporary file beside `file`, synced
// to disk (its path, or nothing and the error); then that file renamed over `file`.
std::optional<std::filesystem::path> WriteTemp(const std::filesystem::path& file, const std::string& content,
                                               std::string& error);
bool Replace(const std::filesystem::path& temp, const std::filesystem::path& file, std::string& error);

// An exclusive lock on FILE.lock while it lives, so processes sharing the data folder take
// turns at a file. Without a lock file (a folder that cannot be written) it holds nothing.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

// A test seam: the hook is asked before each step of a write and fails it by returning true.
enum class WriteStep { Open, Write, Fsync, Rename };
void SetWriteFault(std::function<bool(WriteStep)> fails);

} // namespace gb::Assets
