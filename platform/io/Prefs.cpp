#include "platform/io/Prefs.h"

#include "platform/core/Log.h"
#include "platform/io/Assets.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <unistd.h>

namespace gb::Prefs {
namespace {

using nlohmann::json;

struct Store {
    bool loaded = false;
    bool primaryDamaged = false;   // keep the backup as it is until a good write lands
    json data = json::object();
};

Store& store() {
    static Store s;
    return s;
}

std::filesystem::path backupOf(const std::filesystem::path& f) { return f.string() + ".bak"; }

// A prefs file is an object whose values are ints, floats or texts.
bool valid(const json& j) {
    if (!j.is_object()) return false;
    for (const auto& [k, v] : j.items())
        if (!v.is_number() && !v.is_string()) return false;
    return true;
}

std::optional<json> readFile(const std::filesystem::path& f, bool& existed) {
    std::error_code ec;
    existed = std::filesystem::exists(f, ec);
    if (!existed) return std::nullopt;
    std::string err;
    auto j = Assets::ReadJson(f, err);
    if (!j) { Log::Warn(err); return std::nullopt; }
    if (!valid(*j)) { Log::Warn(f.string() + ": not a preferences object"); return std::nullopt; }
    return j;
}

Store& loaded() {
    Store& s = store();
    if (s.loaded) return s;
    s.loaded = true;
    s.primaryDamaged = false;
    s.data = json::object();
    const auto file = File();
    bool existed = false;
    if (auto j = readFile(file, existed)) {
        s.data = std::move(*j);
        return s;
    }
    if (!existed) return s;
    s.primaryDamaged = true;
    bool backupExisted = false;
    if (auto b = readFile(backupOf(file), backupExisted)) {
        Log::Warn(file.string() + " is damaged; using its backup " + backupOf(file).string());
        s.data = std::move(*b);
    } else {
        Log::Warn(file.string() + " is damaged and has no usable backup; using defaults");
    }
    return s;
}

void write() {
    Store& s = store();
    const auto file = File();
    const auto bak = backupOf(file);
    std::error_code ec;
    if (s.primaryDamaged) {
        // Keep the damaged file for inspection; the backup stays the last good version.
        std::filesystem::rename(file, file.string() + ".damaged", ec);
    } else if (std::filesystem::exists(file, ec)) {
        std::filesystem::remove(bak, ec);
        if (::link(file.c_str(), bak.c_str()) != 0) std::filesystem::copy_file(file, bak, ec);
    }
    std::string err;
    if (!Assets::WriteAtomic(file, s.data.dump(2), err)) {
        Log::Warn(err);
        return;
    }
    s.primaryDamaged = false;
}

template <class T> void set(std::string_view key, T value) {
    Store& s = loaded();
    s.data[std::string(key)] = value;
    write();
}

} // namespace

std::filesystem::path File() { return Assets::DataDir() / "prefs.json"; }

int GetInt(std::string_view key, int fallback) {
    const json& d = loaded().data;
    auto it = d.find(std::string(key));
    if (it == d.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    if (!(v >= INT_MIN && v <= INT_MAX)) return v > 0 ? INT_MAX : (v < 0 ? INT_MIN : fallback);
    return it->is_number_float() ? static_cast<int>(v) : static_cast<int>(it->get<long long>());
}

float GetFloat(std::string_view key, float fallback) {
    const json& d = loaded().data;
    auto it = d.find(std::string(key));
    if (it == d.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    return std::isfinite(v) && std::abs(v) <= FLT_MAX ? static_cast<float>(v) : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const json& d = loaded().data;
    auto it = d.find(std::string(key));
    return (it != d.end() && it->is_string()) ? it->get<std::string>() : std::string(fallback);
}

bool HasKey(std::string_view key) { return loaded().data.contains(std::string(key)); }

void SetInt(std::string_view key, int value) { set(key, value); }
void SetFloat(std::string_view key, float value) { set(key, value); }
void SetString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void DeleteKey(std::string_view key) {
    loaded().data.erase(std::string(key));
    write();
}

void DeleteAll() {
    loaded().data = json::object();
    write();
}

void Save() {}

void Reload() { store().loaded = false; }

} // namespace gb::Prefs
