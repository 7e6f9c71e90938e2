#include "platform/io/Assets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace gb::Assets {
namespace {
std::filesystem::path g_root;
std::filesystem::path g_data;
} // namespace

std::filesystem::path Root() { return g_root.empty() ? std::filesystem::path(GB_SOURCE_DIR) / "assets" : g_root; }
void SetRoot(const std::filesystem::path& dir) { g_root = dir; }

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

bool WriteAtomic(const std::filesystem::path& file, const std::string& content, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path tmp = file.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) { error = tmp.string() + ": cannot be written"; return false; }
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) { ::close(fd); error = tmp.string() + ": write failed"; return false; }
        done += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(tmp.c_str(), file.c_str()) != 0) {
        error = file.string() + ": cannot be replaced";
        return false;
    }
    return true;
}

} // namespace gb::Assets
