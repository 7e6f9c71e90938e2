/*
 * Turns JSON into animation clips, writes clips back as JSON, and samples their curves. Loading
 * runs from the codec's read through readList, which builds one element at a time with readCurve
 * or readEvent, and readCurve in turn calls readKey. A faulty element is reported and dropped
 * while its siblings are still read, so one load can report several faults before it returns
 * false. Loading sorts keys and events by time; Evaluate and duration depend on the key order, so
 * code that fills a curve by hand must keep it.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <array>

namespace gb {
namespace {

// Indexed by the value of AnimProperty when writing and searched when reading, so order and count
// must match the enum: "scale" at index 2 is AnimProperty::Scale.
constexpr std::array<const char*, 5> kPropertyNames = {"position", "rotation", "scale", "color", "alpha"};

// How many leading components of Keyframe::value carry data for a property; the others are padding
// that is not written.
int valueSize(AnimProperty p) {
    switch (p) {
    case AnimProperty::Alpha: return 1;
    case AnimProperty::Color: return 4;
    default: return 3;
    }
}

bool readKey(Keyframe& k, AnimProperty p, const nlohmann::json& j, LoadContext& ctx) {
    // The contains tests come before the lookups because operator[] on a const json object
    // requires the key to exist.
    if (!j.is_object() || !j.contains("time") || !j["time"].is_number() || !j.contains("value")) {
        ctx.error("expected a key {\"time\", \"value\"}");
        return false;
    }
    k.time = j["time"].get<float>();
    const nlohmann::json& v = j["value"];
    LoadContext::PathGuard g(ctx, "value");
    if (p == AnimProperty::Alpha) {
        if (!v.is_number()) { ctx.error("expected a number"); return false; }
        // Alpha sits in x alone, which is where writeValue takes it from.
        k.value = glm::vec4(v.get<float>(), 0, 0, 0);
        return true;
    }
    if (p == AnimProperty::Color) {
        Color c;
        if (!FieldCodec<Color>::read(c, v, ctx)) return false;
        k.value = {c.r, c.g, c.b, c.a};
        return true;
    }
    glm::vec3 x;
    if (!readFloats(&x[0], 3, v, ctx)) return false;
    k.value = glm::vec4(x, 0);
    return true;
}

// One bad key makes the result false, although the good keys are already in c; readList then
// discards the whole curve. The loop still goes on to the last key so that each fault is reported.
bool readCurve(AnimationCurve& c, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("property") || !j["property"].is_string()) {
        ctx.error("expected a curve {\"path\", \"property\", \"keys\"}");
        return false;
    }
    const std::string prop = j["property"].get<std::string>();
    const auto it = std::find(kPropertyNames.begin(), kPropertyNames.end(), prop);
    if (it == kPropertyNames.end()) {
        ctx.error("unknown property '" + prop + "' (position, rotation, scale, color, alpha)");
        return false;
    }
    // The offset in the name table is the enum value. It must be known before the keys are read,
    // since readKey uses it to choose between a number, a colour and three floats.
    c.property = static_cast<AnimProperty>(it - kPropertyNames.begin());
    if (j.contains("path")) {
        if (!j["path"].is_string()) { ctx.error("expected a child path"); return false; }
        c.path = j["path"].get<std::string>();
    }
    if (!j.contains("keys") || !j["keys"].is_array()) { ctx.error("expected a list of keys"); return false; }
    LoadContext::PathGuard g(ctx, "keys");
    bool ok = true;
    for (size_t i = 0; i < j["keys"].size(); ++i) {
        LoadContext::PathGuard gi(ctx, std::to_string(i));
        Keyframe k;
        if (readKey(k, c.property, j["keys"][i], ctx)) c.keys.push_back(k);
        else ok = false;
    }
    // Stable, so keys with equal times keep their file order and can form a jump. With keys at 0,
    // 1, 1 and 2 seconds, Evaluate approaches the first key of the pair from below and returns the
    // second at exactly 1.
    std::stable_sort(c.keys.begin(), c.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return ok;
}

bool readEvent(AnimationEvent& e, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("time") || !j["time"].is_number() || !j.contains("method") ||
        !j["method"].is_string()) {
        ctx.error("expected an event {\"time\", \"method\", \"receiver\"}");
        return false;
    }
    // Tested ahead of j.value below, which throws when the key exists with a type that does not
    // convert to a string.
    if (j.contains("receiver") && !j["receiver"].is_string()) {
        ctx.error("an event's receiver is an object name");
        return false;
    }
    e.time = j["time"].get<float>();
    e.method = j["method"].get<std::string>();
    e.receiver = j.value("receiver", "");
    return true;
}

// Appends to out without clearing it; a missing key counts as success and adds nothing. Each
// element is read into a fresh T, so a failed one leaves no half-read entry behind.
template <class T, class F>
bool readList(std::vector<T>& out, const nlohmann::json& j, const char* key, LoadContext& ctx, F readOne) {
    if (!j.contains(key)) return true;
    LoadContext::PathGuard g(ctx, key);
    if (!j[key].is_array()) { ctx.error("expected a list"); return false; }
    bool ok = true;
    for (size_t i = 0; i < j[key].size(); ++i) {
        LoadContext::PathGuard gi(ctx, std::to_string(i));
        T item;
        if (readOne(item, j[key][i], ctx)) out.push_back(std::move(item));
        else ok = false;
    }
    return ok;
}

// Mirrors readKey: a plain number for alpha, an array otherwise. A colour is written with four
// entries, even one that was given as three.
nlohmann::json writeValue(const Keyframe& k, AnimProperty p) {
    const int n = valueSize(p);
    if (n == 1) return k.value.x;
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < n; ++i) a.push_back(k.value[i]);
    return a;
}

} // namespace

// Finds the two keys around t and blends them per component; a curve without keys gives zero.
glm::vec4 AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    // With this return and the one above, a t that gets further lies strictly between the first
    // and last key, so hi is neither begin nor end and hi - 1 is valid.
    if (t >= keys.back().time) return keys.back().value;
    // First key later than t. With keys at 0, 0.5 and 1 and t = 0.6, hi is the key at 1, lo the
    // one at 0.5, and f is 0.1 / 0.5 = 0.2.
    const auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
    return lo->value + (hi->value - lo->value) * f;
}

// A length of 0 counts as unset. Then curves ending at 1 and 2 seconds with an event at 2.5 give
// 2.5, and a clip with no keys or events gives 0. Only the last key of a curve is looked at.
float AnimationClip::duration() const {
    if (length > 0.0f) return length;
    float end = 0.0f;
    for (const auto& c : curves)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

// On false, c is untouched if the name check failed; after that point it has been reset and may be
// partly filled.
bool FieldCodec<AnimationClip>::read(AnimationClip& c, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        ctx.error("expected a clip {\"name\", \"wrap\", \"curves\", \"events\"}");
        return false;
    }
    // Clears old contents, since readList appends and absent fields must take their defaults.
    c = AnimationClip{};
    c.name = j["name"].get<std::string>();
    if (j.contains("wrap")) {
        const nlohmann::json& w = j["wrap"];
        // A json value that is not a string compares unequal to both words, so it ends in this
        // error without a separate type test.
        if (w != "once" && w != "loop") { ctx.error("wrap is \"once\" or \"loop\""); return false; }
        c.wrap = w == "loop" ? WrapMode::Loop : WrapMode::Once;
    }
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() < 0.0f) {
            ctx.error("length is a number of seconds, 0 or more");
            return false;
        }
        c.length = j["length"].get<float>();
    }
    // Both lists are read before the results are combined, so faults in the events are reported
    // even when a curve has failed.
    const bool curvesOk = readList(c.curves, j, "curves", ctx, readCurve);
    const bool eventsOk = readList(c.events, j, "events", ctx, readEvent);
    std::stable_sort(c.events.begin(), c.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return curvesOk && eventsOk;
}

// Produces what read accepts. The length is written even when 0, which reads back as unset.
nlohmann::json FieldCodec<AnimationClip>::write(const AnimationClip& c, SaveContext&) {
    nlohmann::json curves = nlohmann::json::array();
    for (const auto& curve : c.curves) {
        nlohmann::json keys = nlohmann::json::array();
        // A brace list made only of pairs that start with a string becomes a json object, not an
        // array.
        for (const auto& k : curve.keys) keys.push_back({{"time", k.time}, {"value", writeValue(k, curve.property)}});
        curves.push_back({{"path", curve.path},
                          {"property", kPropertyNames[static_cast<size_t>(curve.property)]},
                          {"keys", keys}});
    }
    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : c.events) {
        nlohmann::json event = {{"time", e.time}, {"method", e.method}};
        if (!e.receiver.empty()) event["receiver"] = e.receiver;
        events.push_back(std::move(event));
    }
    return {{"name", c.name},
            {"wrap", c.wrap == WrapMode::Loop ? "loop" : "once"},
            {"length", c.length},
            {"curves", curves},
            {"events", events}};
}

} // namespace gb
