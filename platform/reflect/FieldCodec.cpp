/*
 * Converts integers, floats, quaternions and colours between component fields and JSON. Reads
 * check kind and range before assigning, so a refused value is reported to the load context and
 * the field keeps what it held. The composite types go through readFloats and writeFloats, which
 * handle fixed-length number lists. Floats are written through floatJson, so saved files show
 * short decimals.
 */
#include "platform/reflect/FieldCodec.h"

#include "platform/core/NumberText.h"
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace gb {

namespace {
// A JSON number as a float, refusing what a float cannot hold.
bool toFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Checked while still a double, because casting a value beyond float range is undefined: 1e39
    // is refused.
    if (!std::isfinite(d) || std::abs(d) > FLT_MAX) return false;
    out = static_cast<float>(d);
    return true;
}
} // namespace

nlohmann::json floatJson(float v) {
    char buf[32];
    const char* end = NumberText::Shortest(buf, buf + sizeof buf, v);
    // Widening 0.1f directly would save 0.10000000149011612; going through the shortest text saves
    // 0.1.
    double d = v;
    NumberText::Parse(buf, end, d);
    return d;
}

nlohmann::json writeFloats(const float* v, int n) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < n; ++i) a.push_back(floatJson(v[i]));
    return a;
}

bool FieldCodec<int>::read(int& v, const nlohmann::json& j, LoadContext& ctx) {
    // The unsigned case comes first because a huge value read as int64 would wrap:
    // 18446744073709551615 would turn into -1 and pass.
    const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                      : j.is_number_integer() ? (j.get<std::int64_t>() >= INT_MIN && j.get<std::int64_t>() <= INT_MAX)
                                              : false;
    if (!fits) { ctx.error(j.is_number_integer() ? "integer out of range" : "expected an integer"); return false; }
    v = static_cast<int>(j.get<std::int64_t>());
    return true;
}

bool FieldCodec<float>::read(float& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) { ctx.error("expected a number"); return false; }
    if (!toFloat(j, v)) { ctx.error("number out of range"); return false; }
    return true;
}

// Elements before a bad one are already stored when this fails, so callers pass a local buffer,
// not the field itself.
bool readFloats(float* out, int n, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        ctx.error("expected a list of " + std::to_string(n) + " numbers");
        return false;
    }
    for (int i = 0; i < n; ++i) {
        const auto& e = j[static_cast<size_t>(i)];
        if (!e.is_number()) { ctx.error("expected a list of numbers"); return false; }
        if (!toFloat(e, out[i])) { ctx.error("number out of range"); return false; }
    }
    return true;
}

// Four numbers are x, y, z, w; any other length is read as three Euler angles.
bool FieldCodec<glm::quat>::read(glm::quat& q, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_array() && j.size() == 4) {
        float v[4];
        if (!readFloats(v, 4, j, ctx)) return false;
        // The glm constructor takes w first, unlike the list.
        const glm::quat r(v[3], v[0], v[1], v[2]);
        // Any usable length is accepted and normalised, so [0, 0, 0, 2] becomes the identity; near
        // zero there is no direction to keep.
        if (glm::length(r) < 1e-6f) { ctx.error("quaternion of zero length"); return false; }
        q = glm::normalize(r);
        return true;
    }
    glm::vec3 e;
    if (!readFloats(&e[0], 3, j, ctx)) return false;
    q = Transform::EulerToQuat(e);
    return true;
}

nlohmann::json FieldCodec<glm::quat>::write(const glm::quat& q, SaveContext&) {
    const float v[4] = {q.x, q.y, q.z, q.w};
    return writeFloats(v, 4);
}

bool FieldCodec<Color>::read(Color& c, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length picks the form, since sscanf ignores trailing text. "#ff8000" gives 1, 0.502,
        // 0 and keeps alpha 255, which is opaque.
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) { ctx.error("expected a colour \"#rrggbb\" or \"#rrggbbaa\""); return false; }
        c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    // Alpha starts at 1 for three-number lists. Components are not clamped, so values above 1
    // survive.
    float v[4] = {1, 1, 1, 1};
    if (j.is_array() && j.size() == 3) {
        if (!readFloats(v, 3, j, ctx)) return false;
    } else if (!readFloats(v, 4, j, ctx)) {
        return false;
    }
    c = {v[0], v[1], v[2], v[3]};
    return true;
}

nlohmann::json FieldCodec<Color>::write(const Color& c, SaveContext&) {
    const float v[4] = {c.r, c.g, c.b, c.a};
    return writeFloats(v, 4);
}

} // namespace gb
