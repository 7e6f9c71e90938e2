/*
 * Converts a Material to and from JSON. Reading refuses keys outside its list, fills a fresh
 * Material through readKey and the field codecs, checks two ranges and then moves the result into
 * the caller's object. Writing compares against a default Material, so a value left out on saving
 * comes back as that same default on loading.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace gb {
namespace {

// An absent key counts as success and leaves out as it was, so the caller's default stands. The
// guard names the key to the context while its value is read.
template <class T> bool readKey(const nlohmann::json& j, const char* key, T& out, LoadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    LoadContext::PathGuard g(ctx, key);
    return FieldCodec<T>::read(out, *it, ctx);
}

} // namespace

bool FieldCodec<Material>::read(Material& m, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) { ctx.error("expected a material { \"color\", \"texture\", ... }"); return false; }
    static const char* keys[] = {"name", "color", "texture", "mainTextureOffset", "mainTextureScale", "emission", "unlit", "roughness", "metallic"};
    for (const auto& item : j.items()) {
        const std::string& key = item.key();   // a structured binding could not be captured below
        if (std::find_if(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; }) != std::end(keys))
            continue;
        LoadContext::PathGuard g(ctx, key);
        ctx.error("unknown key '" + key + "' of a material");
        return false;
    }
    // Reading goes into a fresh object, so a failure leaves m untouched and an absent key means
    // the default, not m's earlier value.
    Material out;
    // Every key is read, so each fault is reported, not only the first.
    int faults = !readKey(j, "name", out.name, ctx);
    faults += !readKey(j, "color", out.color, ctx);
    faults += !readKey(j, "texture", out.texture, ctx);
    faults += !readKey(j, "mainTextureOffset", out.mainTextureOffset, ctx);
    faults += !readKey(j, "mainTextureScale", out.mainTextureScale, ctx);
    faults += !readKey(j, "emission", out.emission, ctx);
    faults += !readKey(j, "unlit", out.unlit, ctx);
    faults += !readKey(j, "roughness", out.roughness, ctx);
    faults += !readKey(j, "metallic", out.metallic, ctx);
    if (faults > 0) return false;
    // The range test below is negated so that NaN, for which both comparisons are false, is
    // refused too; 0 and 1 themselves pass.
    for (const auto& [key, value] : {std::pair{"roughness", out.roughness}, std::pair{"metallic", out.metallic}})
        if (!(value >= 0.0f && value <= 1.0f)) {
            LoadContext::PathGuard g(ctx, key);
            ctx.error("expected a number from 0 to 1");
            return false;
        }
    m = std::move(out);
    return true;
}

nlohmann::json FieldCodec<Material>::write(const Material& m, SaveContext& ctx) {
    const Material d;
    nlohmann::json j = nlohmann::json::object();
    if (m.name != d.name) j["name"] = m.name;
    // Colour is written even at its default, so a saved material is never an empty object.
    j["color"] = FieldCodec<Color>::write(m.color, ctx);
    if (m.texture != d.texture) j["texture"] = m.texture;
    if (m.mainTextureOffset != d.mainTextureOffset)
        j["mainTextureOffset"] = FieldCodec<glm::vec2>::write(m.mainTextureOffset, ctx);
    if (m.mainTextureScale != d.mainTextureScale)
        j["mainTextureScale"] = FieldCodec<glm::vec2>::write(m.mainTextureScale, ctx);
    if (m.emission != d.emission) j["emission"] = FieldCodec<Color>::write(m.emission, ctx);
    if (m.unlit) j["unlit"] = true;
    if (m.roughness != d.roughness) j["roughness"] = m.roughness;
    if (m.metallic != d.metallic) j["metallic"] = m.metallic;
    return j;
}

} // namespace gb
