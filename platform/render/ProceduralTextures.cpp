/*
 * Turns a name into RGBA pixels. Generate sends a name starting with "text:" to the glyph copier
 * and looks up the rest in one table of shader functions, which paint evaluates once per texel.
 * The surface shaders build their variation from hash, noise and fbm, which depend on nothing but
 * their arguments, so a name gives the same image until Define replaces its shader. The shape
 * shaders put their outline into alpha, mostly through a signed distance handed to cover. Known
 * and Tiles answer from the name alone, without painting.
 */
#include "platform/render/ProceduralTextures.h"

#include "platform/render/Fonts.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace gb {
namespace {

constexpr int kSize = 256;
constexpr size_t kMaxTextLength = 200;

// Tiling value noise -------------------------------------------------------------------

float hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps, so large or negative cells are well defined. The low 16 bits of
    // the mix are scaled to 0..1, both ends included.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Value noise with `period` cells across the texture, wrapping at its edges.
float noise(float u, float v, int period, int seed) {
    const float x = u * period, y = v * period;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // The second modulo brings negative cells into range: with period 4, cell -1 becomes 3 and
    // cell 4 becomes 0, so the last column blends into the first.
    const auto wrap = [period](int i) { return ((i % period) + period) % period; };
    // The smoothed weights have no slope at the cell borders, which hides the creases that plain
    // linear blending shows: 0.25 becomes 0.156.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = hash(wrap(x0), wrap(y0), seed), b = hash(wrap(x0 + 1), wrap(y0), seed);
    const float c = hash(wrap(x0), wrap(y0 + 1), seed), d = hash(wrap(x0 + 1), wrap(y0 + 1), seed);
    return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

// Sums four octaves, each with twice the cells and half the weight of the one before. Doubling
// keeps the period whole, so the sum still wraps. The weights add up to 0.9375, and dividing by
// that restores the range 0..1.
float fbm(float u, float v, int period, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int octave = 0; octave < 4; ++octave) {
        sum += noise(u, v, period << octave, seed + octave) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

using Texel = glm::vec4;                    // linear 0..1
using Shader = std::function<Texel(float u, float v)>;

Texel grey(float g, float a = 1.0f) { return {g, g, g, a}; }

// Samples at texel centres, so at size 256 u runs from 0.002 to 0.998 and never reaches 0 or 1.
// Results are clamped before they are rounded to bytes, so a shader may overshoot. The values are
// stored linear, with no gamma curve.
Bitmap paint(int size, const Shader& shade) {
    Bitmap img{size, size, std::vector<std::uint8_t>(static_cast<size_t>(size * size * 4))};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Row 0 is the image's top, where v = 1.
            const Texel t = glm::clamp(shade((x + 0.5f) / size, 1.0f - (y + 0.5f) / size), 0.0f, 1.0f);
            std::uint8_t* p = &img.rgba[static_cast<size_t>((y * size + x) * 4)];
            for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(std::lround(t[c] * 255.0f));
        }
    return img;
}

// Coverage of a shape given its signed distance in texels (negative inside).
float cover(float distanceTexels) { return std::clamp(0.5f - distanceTexels, 0.0f, 1.0f); }

// Surfaces -----------------------------------------------------------------------------

Texel checker(float u, float v) { return grey(((static_cast<int>(u * 8) + static_cast<int>(v * 8)) & 1) ? 1.0f : 0.55f); }

// A cell is 32 texels and its line takes the first two. Lines lie on one side of a cell only, as
// the next cell brings the other side.
Texel grid(float u, float v) {
    const float fu = std::fmod(u * 8, 1.0f), fv = std::fmod(v * 8, 1.0f);
    return grey(std::min(fu, fv) < 0.06f ? 0.45f : 1.0f);
}

Texel noiseTex(float u, float v) { return grey(0.7f + 0.3f * fbm(u, v, 4, 1)); }

Texel stripes(float u, float) { return grey(std::fmod(u * 8, 1.0f) < 0.5f ? 1.0f : 0.6f); }

// The sum is constant along diagonals and grows by a whole 4 across the texture in u or v, so the
// bands meet at the edges.
Texel hazard(float u, float v) {
    const bool yellow = std::fmod(u * 4 + v * 4, 1.0f) < 0.5f;
    return yellow ? Texel(1.0f, 0.82f, 0.1f, 1) : Texel(0.12f, 0.12f, 0.12f, 1);
}

Texel asphalt(float u, float v) { return grey(0.22f + 0.1f * fbm(u, v, 16, 3)); }

// A road running along v: kerb lines at the edges and a dashed centre line.
Texel road(float u, float v) {
    const float edge = std::min(u, 1 - u);
    if (edge > 0.04f && edge < 0.07f) return grey(0.92f);
    // Four dashes to a tile, each half a period long, so a repeated road keeps an even rhythm.
    if (std::abs(u - 0.5f) < 0.015f && std::fmod(v * 4, 1.0f) < 0.5f) return {0.95f, 0.8f, 0.2f, 1};
    return asphalt(u, v);
}

// Parking bays: two rows of stalls with white lines.
Texel paintTex(float u, float v) {
    // Dividers fall on each quarter of u and stop short of the middle, leaving asphalt between
    // them and the centre line.
    const bool divider = std::fmod(u * 4, 1.0f) < 0.04f && std::abs(v - 0.5f) > 0.05f;
    const bool centre = std::abs(v - 0.5f) < 0.015f;
    return (divider || centre) ? grey(0.95f) : asphalt(u, v);
}

Texel brick(float u, float v) {
    const float rows = 8, cols = 4;
    const int row = static_cast<int>(v * rows);
    // Odd rows shift by half a brick, and the even number of rows keeps the bond going across the
    // top and bottom edges.
    const float x = u * cols + (row & 1) * 0.5f;
    const float fx = std::fmod(x, 1.0f), fy = std::fmod(v * rows, 1.0f);
    // Bricks are twice as wide as high in texture space, so 0.04 of the width and 0.08 of the
    // height give joints of equal thickness.
    if (fx < 0.04f || fy < 0.08f) return grey(0.85f);
    // In an odd row x runs from 0.5 to 4.5. The modulo gives the half brick at the right, number
    // 4, the shade of brick 0 at the left, so the two halves match when tiled.
    const float shade = 0.75f + 0.2f * hash(static_cast<int>(x) % 4, row, 7) + 0.05f * fbm(u, v, 16, 2);
    return {shade * 0.78f, shade * 0.36f, shade * 0.26f, 1};
}

Texel wood(float u, float v) {
    // The noise bends 12 straight bands into grain. The whole number of bands lets the sine meet
    // itself at the edges.
    const float grain = std::sin((u * 12 + fbm(u, v, 4, 5) * 3) * glm::pi<float>() * 2) * 0.5f + 0.5f;
    const float g = 0.72f + 0.18f * grain;
    return {g, g * 0.78f, g * 0.55f, 1};
}

Texel concrete(float u, float v) {
    // Cells are two texels wide, and about 7 in 100 of them become a dark speck.
    const float speck = hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 9) > 0.93f ? -0.12f : 0.0f;
    return grey(0.78f + 0.12f * fbm(u, v, 8, 4) + speck);
}

Texel sand(float u, float v) {
    const float g = 0.8f + 0.1f * fbm(u, v, 16, 6) + 0.08f * (hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 1) - 0.5f);
    return {g, g * 0.9f, g * 0.7f, 1};
}

Texel grass(float u, float v) {
    // With 256 cells across 256 texels, each texel gets a random value of its own.
    const float blades = hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 2);
    const float g = 0.65f + 0.2f * fbm(u, v, 8, 8) + 0.12f * (blades - 0.5f);
    return {g * 0.42f, g * 0.68f, g * 0.3f, 1};
}

Texel dirt(float u, float v) {
    const float g = 0.6f + 0.3f * fbm(u, v, 8, 10);
    return {g * 0.75f, g * 0.58f, g * 0.42f, 1};
}

// Crawler track: cross bars along v, so scrolling the v offset runs the track.
Texel chain(float u, float v) {
    const float fv = std::fmod(v * 8, 1.0f);
    const float bar = fv < 0.6f ? 0.8f : 0.35f;
    return grey(bar * (std::abs(u - 0.5f) < 0.46f ? 1.0f : 0.6f));
}

Texel metal(float u, float v) { return grey(0.72f + 0.2f * noise(u * 0.02f, v, 64, 11) + 0.06f * fbm(u, v, 8, 12)); }

Texel water(float u, float v) {
    const float w = std::sin((u + fbm(u, v, 4, 13) * 0.5f) * glm::pi<float>() * 8) * 0.5f + 0.5f;
    return {0.75f + 0.15f * w, 0.88f + 0.1f * w, 1.0f, 1};
}

Texel white(float, float) { return grey(1.0f); }

// UI shapes (white, shaped by alpha) ------------------------------------------------------

Texel circle(float u, float v) {
    // The distance is in texture units and is scaled to texels for cover, which fades over one
    // texel: alpha is 0.5 on the outline and 1 half a texel inside.
    const float d = glm::length(glm::vec2(u, v) - 0.5f) - 0.5f;
    return grey(1.0f, cover(d * kSize));
}

Texel ring(float u, float v) {
    const float r = glm::length(glm::vec2(u, v) - 0.5f);
    // The band reaches 0.08 to either side of radius 0.42, so its outer edge just touches the
    // texture's sides at 0.5.
    return grey(1.0f, cover(std::abs(r - 0.42f) * kSize - 0.08f * kSize));
}

Texel rounded(float u, float v) {
    // An inner box of half-side 0.35 grown by the corner radius 0.15 fills the texture exactly.
    // The length term measures outside that inner box, the min term inside it.
    const glm::vec2 q = glm::abs(glm::vec2(u, v) - 0.5f) - glm::vec2(0.5f - 0.15f);
    const float d = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - 0.15f;
    return grey(1.0f, cover(d * kSize));
}

// An arrow pointing up (+v is up on screen).
Texel arrow(float u, float v) {
    const float x = std::abs(u - 0.5f);
    const bool head = v > 0.5f && v < 0.95f && x < (0.95f - v) * 0.9f;
    // The shaft runs up to 0.55, into the head that starts at 0.5, so no gap opens between them.
    const bool shaft = v > 0.08f && v <= 0.55f && x < 0.12f;
    return grey(1.0f, head || shaft ? 1.0f : 0.0f);
}

// A steering wheel: rim, hub and three spokes.
Texel wheel(float u, float v) {
    const glm::vec2 p = glm::vec2(u, v) - 0.5f;
    const float r = glm::length(p);
    const float rim = std::abs(r - 0.44f) - 0.05f;
    const float hub = r - 0.1f;
    // Starts far away, so that a texel beside no spoke is decided by the rim or the hub.
    float spoke = 1e9f;
    for (float s : {-glm::pi<float>() / 2, glm::pi<float>() / 6, glm::pi<float>() * 5 / 6}) {
        const glm::vec2 dir(std::cos(s), std::sin(s));
        const float along = glm::dot(p, dir);
        // The cross product with a unit direction is the distance from the spoke's line. Requiring
        // a positive along drops the half of that line on the other side of the hub.
        if (along > 0 && along < 0.44f) spoke = std::min(spoke, std::abs(dir.x * p.y - dir.y * p.x) - 0.035f);
    }
    return grey(1.0f, cover(std::min({rim, hub, spoke}) * kSize));
}

Texel triangle(float u, float v) { return grey(1.0f, std::abs(u - 0.5f) < (1 - v) * 0.5f ? 1.0f : 0.0f); }

struct Entry {
    ProceduralTextures::TexelShader shade;
    bool tiles;   // a surface; shapes do not repeat
};

// The table is built on first use, so Define also works during static initialisation. std::less<>
// allows lookups by string_view without building a string.
std::map<std::string, Entry, std::less<>>& shaders() {
    static std::map<std::string, Entry, std::less<>> m = {
        {"checker", {checker, true}}, {"grid", {grid, true}},       {"noise", {noiseTex, true}},
        {"stripes", {stripes, true}}, {"hazard", {hazard, true}},   {"road", {road, true}},
        {"paint", {paintTex, true}},  {"brick", {brick, true}},     {"wood", {wood, true}},
        {"concrete", {concrete, true}}, {"sand", {sand, true}},     {"grass", {grass, true}},
        {"dirt", {dirt, true}},       {"chain", {chain, true}},     {"metal", {metal, true}},
        {"water", {water, true}},     {"white", {white, true}},     {"circle", {circle, false}},
        {"ring", {ring, false}},      {"rounded", {rounded, false}}, {"arrow", {arrow, false}},
        {"wheel", {wheel, false}},    {"triangle", {triangle, false}},
    };
    return m;
}

// Text ---------------------------------------------------------------------------------

// Dark text on white, one line, drawn from the font atlas's glyphs.
std::optional<Bitmap> text(std::string_view words, std::string* error) {
    // The length counts UTF-8 bytes, so a letter of two bytes uses up two of the 200.
    if (words.empty() || words.size() > kMaxTextLength) {
        if (error) *error = "a text texture needs 1 to " + std::to_string(kMaxTextLength) + " characters";
        return std::nullopt;
    }
    ImFontAtlas& atlas = Fonts::Atlas();
    ImFont* font = Fonts::Bold();
    unsigned char* alpha = nullptr;
    int aw = 0, ah = 0;
    // Builds the atlas if that has not happened yet, so it comes before any glyph is read. The
    // pixels stay the atlas's property and are not freed here.
    atlas.GetTexDataAsAlpha8(&alpha, &aw, &ah);
    const float size = Fonts::kBakedSize, pad = size * 0.25f;
    const glm::vec2 extent = Fonts::MeasureText(words, size, true);
    Bitmap img;
    img.width = static_cast<int>(std::ceil(extent.x + pad * 2));
    img.height = static_cast<int>(std::ceil(size + pad * 2));
    // Starts as opaque white. The glyph loop changes colour only, so alpha stays 255.
    img.rgba.assign(static_cast<size_t>(img.width * img.height * 4), 255);
    float penX = pad;
    for (const char* s = words.data(), *end = words.data() + words.size(); s < end;) {
        unsigned int c = 0;
        const int n = ImTextCharFromUtf8(&c, s, end);
        // Moves on by at least one byte, so the loop always ends.
        s += n > 0 ? n : 1;
        const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(c));
        if (!g) continue;
        for (int y = static_cast<int>(g->Y0); y < static_cast<int>(g->Y1); ++y)
            for (int x = static_cast<int>(g->X0); x < static_cast<int>(g->X1); ++x) {
                const int px = static_cast<int>(penX) + x, py = static_cast<int>(pad) + y;
                // A glyph may reach beyond its advance, so texels outside the image are skipped.
                if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
                const float fu = (x - g->X0) / std::max(g->X1 - g->X0, 1.0f), fv = (y - g->Y0) / std::max(g->Y1 - g->Y0, 1.0f);
                const int ax = std::clamp(static_cast<int>((g->U0 + (g->U1 - g->U0) * fu) * aw), 0, aw - 1);
                const int ay = std::clamp(static_cast<int>((g->V0 + (g->V1 - g->V0) * fv) * ah), 0, ah - 1);
                const float a = alpha[ay * aw + ax] / 255.0f;
                std::uint8_t* p = &img.rgba[static_cast<size_t>((py * img.width + px) * 4)];
                // Blends towards 25, a near black, by coverage: at 0.5 white becomes 140. Reading
                // the stored value first lets overlapping glyphs add up.
                for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::lround(p[k] * (1 - a) + 25 * a));
            }
        // The pen keeps its fraction and is cut to whole texels only for drawing, so rounding does
        // not build up along the line.
        penX += g->AdvanceX;
    }
    return img;
}

} // namespace

namespace ProceduralTextures {

bool Known(std::string_view name) {
    // Five is the length of "text:". The limits have to match those in text(), so that a known
    // name can be generated.
    if (name.starts_with("text:")) return name.size() > 5 && name.size() - 5 <= kMaxTextLength;
    return shaders().count(name) > 0;
}

bool Tiles(std::string_view name) {
    // A name missing from the table answers false, as an untiled one does.
    auto it = shaders().find(name);
    return it != shaders().end() && it->second.tiles;
}

// Affects later calls to Generate only, since a Bitmap already handed out owns its pixels. The
// "text:" prefix is tested before the table, so a shader defined under such a name is not painted.
void Define(std::string name, TexelShader shade, bool tiles) { shaders()[std::move(name)] = {shade, tiles}; }

std::optional<Bitmap> Generate(std::string_view name, std::string* error) {
    if (name.starts_with("text:")) return text(name.substr(5), error);
    auto it = shaders().find(name);
    if (it == shaders().end()) {
        if (error) *error = "no texture is called '" + std::string(name) + "'";
        return std::nullopt;
    }
    return paint(kSize, it->second.shade);
}

std::vector<std::string> Names() {
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, entry] : shaders()) out.push_back(name);
    return out;
}

} // namespace ProceduralTextures
} // namespace gb
