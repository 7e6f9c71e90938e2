#include "platform/io/Prefs.h"

#include "platform/core/Log.h"
#include "platform/io/Assets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <csignal>
#include <cstdlib>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <unistd.h>

namespace gb::Prefs {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr size_t kDamagedKept = 3;
// Written inside each file: the higher of primary and backup is the newer, whatever the
// file times say (a clock set back, a copied file). Files without one count as 0.
constexpr const char* kSequenceKey = "__sequence";
constexpr auto kRetryAfterFailure = std::chrono::seconds(1);
// Settings that change every frame (a slider dragged) reach the disk at most this often from
// EndFrame; progress goes at once, and Save, pause and exit write whatever waits.
constexpr auto kSettingsInterval = std::chrono::seconds(1);

struct Store {
    bool loaded = false;
    fs::path file;                                     // where the data was read from
    json data = json::object();                        // what Get* read: disk plus the changes
    json base = json::object();                        // what was on disk at the last read or write
    bool cleared = false;                              // DeleteAll since the last write
    std::map<std::string, std::optional<json>> changes;   // a value, or nothing for a deleted key
    bool failing = false;                              // the last write failed (reported once)
    Clock::time_point retryAt{};
    Clock::time_point lastWrite{};
};

Store& store() {
    static Store s;
    return s;
}

fs::path backupOf(const fs::path& f) { return f.string() + ".bak"; }

// A prefs file is an object whose values are ints, floats or texts.
bool valid(const json& j) {
    if (!j.is_object()) return false;
    for (const auto& [k, v] : j.items())
        if (!v.is_number() && !v.is_string()) return false;
    return true;
}

struct Read {
    bool exists = false;
    std::optional<json> data;   // set when the file parsed as a preferences object
    long long sequence = 0;
    std::string error;
};

Read readFile(const fs::path& f) {
    Read r;
    std::error_code ec;
    r.exists = fs::exists(f, ec);
    if (!r.exists) return r;
    auto j = Assets::ReadJson(f, r.error);
    if (!j) return r;
    if (!valid(*j)) { r.error = f.string() + ": not a preferences object"; return r; }
    if (auto it = j->find(kSequenceKey); it != j->end()) {
        if (it->is_number_integer()) r.sequence = it->get<long long>();
        j->erase(it);
    }
    r.data = std::move(j);
    return r;
}

// The newer readable of the primary file and its backup, by their sequence numbers.
struct Disk {
    Read primary, backup;
    const json* best() const {
        if (primary.data && backup.data) return backup.sequence > primary.sequence ? &*backup.data : &*primary.data;
        if (primary.data) return &*primary.data;
        return backup.data ? &*backup.data : nullptr;
    }
    long long nextSequence() const { return std::max(primary.sequence, backup.sequence) + 1; }
    bool primaryDamaged() const { return primary.exists && !primary.data; }
};

std::string content(json data, long long sequence) {
    data[kSequenceKey] = sequence;
    return data.dump(2);
}

Disk readDisk(const fs::path& file) { return {readFile(file), readFile(backupOf(file))}; }

void reportLoad(const fs::path& file, const Disk& d) {
    const fs::path bak = backupOf(file);
    if (d.primaryDamaged()) Log::Warn(d.primary.error);
    if (d.primary.data || (!d.primary.exists && !d.backup.exists)) return;
    if (d.backup.data)
        Log::Warn(file.string() + (d.primary.exists ? " is damaged" : " is missing") + "; using its backup " + bak.string());
    else
        Log::Warn(file.string() + " is damaged and has no usable backup; using defaults");
}

Store& loaded() {
    Store& s = store();
    if (s.loaded) return s;
    s = Store{};
    s.loaded = true;
    s.file = File();
    const Disk d = readDisk(s.file);
    reportLoad(s.file, d);
    if (const json* best = d.best()) s.data = *best;
    s.base = s.data;
    return s;
}

// UTC time to the nanosecond, so copies sort by age: 20240501T120000.123456789Z.
std::string utcStamp() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    gmtime_r(&ts.tv_sec, &tm);
    char buf[48];
    const size_t n = std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &tm);
    std::snprintf(buf + n, sizeof buf - n, ".%09ldZ", static_cast<long>(ts.tv_nsec));
    return buf;
}

std::vector<fs::path> damagedCopies(const fs::path& file) {
    std::vector<fs::path> out;
    std::error_code ec;
    const std::string prefix = file.filename().string() + ".damaged-";
    for (const auto& e : fs::directory_iterator(file.parent_path(), ec))
        if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// A second name for the damaged file, which is about to be replaced: a hard link (the rename
// that follows leaves it the only name), or a copy where links are not had.
bool keepAs(const fs::path& file, const fs::path& as) {
    if (::link(file.c_str(), as.c_str()) == 0) return true;
    std::error_code ec;
    return fs::copy_file(file, as, ec) && !ec;
}

// The damaged file under a name of its own, so a later damage never replaces it.
std::optional<fs::path> keepDamaged(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + utcStamp();
    std::error_code ec;
    fs::path name = base;
    for (int n = 1; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    if (!keepAs(file, name)) return std::nullopt;
    return name;
}

void pruneDamaged(const fs::path& file) {
    auto copies = damagedCopies(file);
    std::error_code ec;
    for (size_t i = 0; i + kDamagedKept < copies.size(); ++i) fs::remove(copies[i], ec);
}

// Temporary files of writers that were killed mid-write ("prefs.json.tmp.PID.N", and the same
// of the backup).
void removeStaleTemps(const fs::path& file) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        std::string prefix;
        for (const fs::path& of : {file, backupOf(file)})
            if (name.starts_with(of.filename().string() + ".tmp.")) prefix = of.filename().string() + ".tmp.";
        if (prefix.empty()) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove(e.path(), ec);
    }
}

std::vector<MergeRule>& mergeRules() {
    static std::vector<MergeRule> rules;
    return rules;
}

bool matches(std::string_view pattern, std::string_view key) {
    if (pattern.ends_with('*')) return key.starts_with(pattern.substr(0, pattern.size() - 1));
    return pattern == key;
}

Merge ruleFor(std::string_view key) {
    for (const MergeRule& r : mergeRules())
        if (matches(r.key, key)) return r.merge;
    return Merge::LastWriter;
}

// A key another game wrote since this one read it: progress keeps the further of the two.
json combine(Merge rule, const json& stored, const json& mine) {
    if (rule == Merge::LastWriter || !stored.is_number() || !mine.is_number()) return mine;
    const bool storedAhead = rule == Merge::Max ? stored.get<double>() > mine.get<double>() : stored.get<double>() < mine.get<double>();
    return storedAhead ? stored : mine;
}

// This game's changes over what is on disk now. Where the disk still holds what this game
// read, its change stands (a step back too); where another game wrote since, the key's rule decides.
json applyChanges(json stored, const Store& s) {
    json next = s.cleared ? json::object() : stored;
    for (const auto& [key, value] : s.changes) {
        if (!value) { next.erase(key); continue; }
        const auto now = stored.find(key);
        const auto was = s.base.find(key);
        const bool changedElsewhere = now != stored.end() && (was == s.base.end() || *was != *now);
        next[key] = changedElsewhere ? combine(ruleFor(key), *now, *value) : *value;
    }
    return next;
}

// A synced temporary file beside `file` holding `text`, checked by reading it back.
std::optional<fs::path> writeChecked(const fs::path& file, const std::string& text, std::string& err) {
    auto tmp = Assets::WriteTemp(file, text, err);
    if (!tmp) return std::nullopt;
    std::string readErr;
    if (auto back = Assets::ReadJson(*tmp, readErr); !back || *back != json::parse(text)) {
        err = tmp->string() + ": reads back different from what was written";
        std::error_code ec;
        fs::remove(*tmp, ec);
        return std::nullopt;
    }
    return tmp;
}

// Writes the merged data; on failure removes what it made and leaves both files as they were.
// The backup is a file of its own: the replaced primary, or over a damaged one the new content.
bool write(const fs::path& file, const json& next, const Disk& disk, std::string& err) {
    const long long sequence = disk.nextSequence();
    const std::string text = content(next, sequence);
    const auto tmp = writeChecked(file, text, err);
    if (!tmp) return false;
    const auto undo = [&](std::initializer_list<fs::path> extra) {
        std::error_code ec;
        fs::remove(*tmp, ec);
        for (const auto& p : extra) fs::remove(p, ec);
        return false;
    };
    fs::path damaged;
    if (disk.primaryDamaged()) {
        const auto kept = keepDamaged(file);
        if (!kept) { err = file.string() + ": the damaged file cannot be kept aside"; return undo({}); }
        damaged = *kept;
    }
    std::optional<fs::path> bakTmp;
    if (disk.primary.data || disk.primaryDamaged()) {
        std::string bakErr;
        bakTmp = writeChecked(backupOf(file), disk.primary.data ? content(*disk.primary.data, disk.primary.sequence) : text, bakErr);
    }
    if (!Assets::Replace(*tmp, file, err)) return undo({damaged, bakTmp.value_or(fs::path())});
    // A backup that could not be written leaves the old one: the new primary is on disk.
    if (bakTmp) {
        std::string bakErr;
        Assets::Replace(*bakTmp, backupOf(file), bakErr);
    }
    if (!damaged.empty()) pruneDamaged(file);
    removeStaleTemps(file);
    return true;
}

template <class T> void set(std::string_view key, T value) {
    Store& s = loaded();
    s.data[std::string(key)] = value;
    s.changes[std::string(key)] = json(value);
}

const json* find(std::string_view key) {
    const json& d = loaded().data;
    auto it = d.find(std::string(key));
    return it == d.end() ? nullptr : &*it;
}

} // namespace

std::filesystem::path File() { return Assets::DataDir() / "prefs.json"; }

int GetInt(std::string_view key, int fallback) {
    const json* v = find(key);
    if (!v || !v->is_number()) return fallback;
    const double d = v->get<double>();
    if (!(d >= INT_MIN && d <= INT_MAX)) return d > 0 ? INT_MAX : (d < 0 ? INT_MIN : fallback);
    return v->is_number_float() ? static_cast<int>(d) : static_cast<int>(v->get<long long>());
}

int GetInt(std::string_view key, int fallback, int min, int max) {
    const json* v = find(key);
    if (!v || !v->is_number()) return fallback;
    const double d = v->get<double>();
    return d >= min && d <= max ? GetInt(key, fallback) : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const json* v = find(key);
    if (!v || !v->is_number()) return fallback;
    const double d = v->get<double>();
    return std::isfinite(d) && std::abs(d) <= FLT_MAX ? static_cast<float>(d) : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const json* v = find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

bool HasKey(std::string_view key) { return find(key) != nullptr; }

void SetInt(std::string_view key, int value) { set(key, value); }
void SetFloat(std::string_view key, float value) { set(key, value); }
void SetString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void DeleteKey(std::string_view key) {
    Store& s = loaded();
    s.data.erase(std::string(key));
    s.changes[std::string(key)] = std::nullopt;
}

void DeleteAll() {
    Store& s = loaded();
    s.data = json::object();
    s.changes.clear();
    s.cleared = true;
}

bool Pending() {
    const Store& s = store();
    return s.loaded && (s.cleared || !s.changes.empty());
}

bool Save() {
    if (!Pending()) return true;
    Store& s = store();
    Assets::FileLock lock(s.file);
    // Merged into what is on disk now, so another game's keys written since are kept.
    const Disk disk = readDisk(s.file);
    const json* stored = disk.best();
    const json next = applyChanges(stored ? *stored : json::object(), s);
    std::string err;
    if (!write(s.file, next, disk, err)) {
        if (!s.failing) Log::Warn(err + "; the preferences stay in memory and are written when it works again");
        s.failing = true;
        s.retryAt = Clock::now() + kRetryAfterFailure;
        return false;
    }
    if (s.failing) Log::Info(s.file.string() + ": written again");
    s.failing = false;
    s.lastWrite = Clock::now();
    s.data = next;
    s.base = next;
    s.changes.clear();
    s.cleared = false;
    return true;
}

void EndFrame() {
    if (!Pending()) return;
    const Store& s = store();
    const auto now = Clock::now();
    if (s.failing && now < s.retryAt) return;
    const bool progress = std::any_of(s.changes.begin(), s.changes.end(), [](const auto& c) { return ruleFor(c.first) != Merge::LastWriter; });
    if (!progress && !s.cleared && now < s.lastWrite + kSettingsInterval) return;
    Save();
}

std::vector<std::string> PendingKeys() {
    std::vector<std::string> keys;
    if (!Pending()) return keys;
    for (const auto& [key, value] : store().changes) keys.push_back(key);
    return keys;
}

void SetMergeRules(std::vector<MergeRule> rules) { mergeRules() = std::move(rules); }

void Reload() {
    Save();
    store().loaded = false;
}

} // namespace gb::Prefs
