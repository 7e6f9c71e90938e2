/*
 * Answers dotted keys from a settings file that is read on the first lookup and kept until Reload;
 * a missing key or a value of another type gives the caller's fallback.
 */
#include "platform/io/Settings.h"

#include "platform/core/Log.h"
#include "platform/io/Assets.h"

namespace gb::Settings {
namespace {

using nlohmann::json;

struct Cache {
    bool loaded = false;
    json data = json::object();
};

Cache& cache() {
    static Cache c;
    if (!c.loaded) {
        // Set before reading, so a missing or damaged file is tried once, not on each lookup.
        c.loaded = true;
        std::string err;
        const auto file = Assets::Root() / "settings.json";
        if (auto j = Assets::ReadJson(file, err); j && j->is_object()) c.data = *j;
        else if (j) Log::Warn(file.string() + ": expected an object of settings; the defaults apply");
        else if (!err.empty()) Log::Warn(err);
    }
    return c;
}

const json* lookup(std::string_view key) {
    const json* cur = &cache().data;
    size_t start = 0;
    // Takes one part per round: "store.game_url" steps into "store", then start is 6 and
    // "game_url" has no dot left, so its value is returned.
    while (start <= key.size()) {
        const size_t dot = key.find('.', start);
        const std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!cur->is_object()) return nullptr;
        auto it = cur->find(part);
        if (it == cur->end()) return nullptr;
        cur = &*it;
        if (dot == std::string_view::npos) return cur;
        start = dot + 1;
    }
    return nullptr;
}

} // namespace

std::string Text(std::string_view key, std::string_view fallback) {
    const json* v = lookup(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

int Int(std::string_view key, int fallback) {
    const json* v = lookup(key);
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

void Reload() { cache() = Cache{}; }

} // namespace gb::Settings
