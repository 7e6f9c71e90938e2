// The shared primitives of Mesh (see the table in Mesh.h), built on MeshBuilder with every
// level of detail, once per name.
#include "platform/geometry/Mesh.h"

#include "platform/geometry/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace gb {

struct PrimitiveAccess {
    static void setPrimitive(Mesh& m, std::string name) { m.primitive_ = std::move(name); }
};

namespace {

constexpr float kPi = glm::pi<float>();

// The flat and round pieces of the primitives, added to a MeshBuilder (which turns every
// triangle to face the way its corners' normals point).

// A flat rectangle: centre, two half-axes, facing n, with a grid of cells.
void face(MeshBuilder& b, glm::vec3 c, glm::vec3 u, glm::vec3 v, glm::vec3 n, int cells = 1) {
    std::uint32_t base = 0;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float s = static_cast<float>(i) / cells, t = static_cast<float>(j) / cells;
            const std::uint32_t k = b.vertex(c + u * (s * 2 - 1) + v * (t * 2 - 1), n, {s, t});
            if (i == 0 && j == 0) base = k;
        }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
            const std::uint32_t a = base + j * row + i;
            b.quad(a, a + 1, a + row + 1, a + row);
        }
}

// A disc of radius r at height y facing up (dir = 1) or down (dir = -1).
void disc(MeshBuilder& b, float r, float y, float dir, int segments) {
    const glm::vec3 n(0, dir, 0);
    const std::uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    const std::uint32_t first = centre + 1;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / segments;
        b.vertex({std::cos(a) * r, y, std::sin(a) * r}, n, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) b.tri(centre, first + i, first + i + 1);
}

// A ring strip between two rows of a surface of revolution.
void band(MeshBuilder& b, std::uint32_t lower, std::uint32_t upper, int segments) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
        b.quad(lower + i, lower + i + 1, upper + i + 1, upper + i);
}

// One row of a surface of revolution: radius r at height y with the normal's slope.
std::uint32_t row(MeshBuilder& b, float r, float y, float normalY, float normalR, float v, int segments) {
    std::uint32_t first = 0;
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / segments, a = 2 * kPi * u;
        const glm::vec3 radial(std::cos(a), 0, std::sin(a));
        const std::uint32_t k = b.vertex(radial * r + glm::vec3(0, y, 0), radial * normalR + glm::vec3(0, normalY, 0), {u, v});
        if (i == 0) first = k;
    }
    return first;
}

// Segments around and rings from pole to pole, finest first; see Mesh::Detail. Segment
// counts are multiples of four and ring counts even, so every level spans the full width
// along all three axes.
struct Detail {
    int round;
    int rings;
};
constexpr Detail kDetails[Mesh::kDetailLevels] = {{20, 12}, {12, 8}, {8, 6}, {4, 4}};

std::shared_ptr<Mesh> box(const Detail&) {
    MeshBuilder b;
    const glm::vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
    face(b, x, z, y, x);
    face(b, -x, -z, y, -x);
    face(b, y, x, z, y);
    face(b, -y, x, -z, -y);
    face(b, z, -x, y, z);
    face(b, -z, x, y, -z);
    return b.finish("box");
}

// Rings of a sphere of radius r from latitude lat0 to lat1 (radians), centred at height y.
void sphereRows(MeshBuilder& b, const Detail& d, float r, float y, float lat0, float lat1, int rings, float v0,
                float v1) {
    std::uint32_t prev = 0;
    for (int k = 0; k <= rings; ++k) {
        const float t = static_cast<float>(k) / rings, lat = lat0 + (lat1 - lat0) * t;
        const std::uint32_t cur = row(b, std::cos(lat) * r, y + std::sin(lat) * r, std::sin(lat), std::cos(lat),
                                        v0 + (v1 - v0) * t, d.round);
        if (k > 0) band(b, prev, cur, d.round);
        prev = cur;
    }
}

// Poles are small caps rather than points, so no triangle is degenerate.
constexpr float kPole = kPi / 2 - 0.02f;

std::shared_ptr<Mesh> sphere(const Detail& d) {
    MeshBuilder b;
    sphereRows(b, d, 0.5f, 0, -kPole, kPole, d.rings, 0, 1);
    disc(b, std::cos(kPole) * 0.5f, std::sin(kPole) * 0.5f, 1, d.round);
    disc(b, std::cos(kPole) * 0.5f, -std::sin(kPole) * 0.5f, -1, d.round);
    return b.finish("sphere");
}

std::shared_ptr<Mesh> capsule(const Detail& d) {
    MeshBuilder b;
    sphereRows(b, d, 0.5f, -0.5f, -kPole, 0, d.rings / 2, 0, 0.25f);
    band(b, row(b, 0.5f, -0.5f, 0, 1, 0.25f, d.round), row(b, 0.5f, 0.5f, 0, 1, 0.75f, d.round), d.round);
    sphereRows(b, d, 0.5f, 0.5f, 0, kPole, d.rings / 2, 0.75f, 1);
    disc(b, std::cos(kPole) * 0.5f, 0.5f + std::sin(kPole) * 0.5f, 1, d.round);
    disc(b, std::cos(kPole) * 0.5f, -0.5f - std::sin(kPole) * 0.5f, -1, d.round);
    return b.finish("capsule");
}

std::shared_ptr<Mesh> cylinder(const Detail& d) {
    MeshBuilder b;
    band(b, row(b, 0.5f, -1, 0, 1, 0, d.round), row(b, 0.5f, 1, 0, 1, 1, d.round), d.round);
    disc(b, 0.5f, 1, 1, d.round);
    disc(b, 0.5f, -1, -1, d.round);
    return b.finish("cylinder");
}

std::shared_ptr<Mesh> cone(const Detail& d) {
    MeshBuilder b;
    // Slant normal of a cone of radius 0.5 and height 1.
    const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
    // The tip is a tiny ring so that every side triangle keeps an area.
    band(b, row(b, 0.5f, -0.5f, n.y, n.x, 0, d.round), row(b, 0.001f, 0.5f, n.y, n.x, 1, d.round), d.round);
    disc(b, 0.5f, -0.5f, -1, d.round);
    return b.finish("cone");
}

std::shared_ptr<Mesh> plane(const Detail&) {
    MeshBuilder b;
    face(b, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0}, 10);
    return b.finish("plane");
}

std::shared_ptr<Mesh> quad(const Detail&) {
    MeshBuilder b;
    face(b, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return b.finish("quad");
}

struct Maker {
    std::shared_ptr<Mesh> (*make)(const Detail&);
    bool round;   // has coarser levels
};

const std::map<std::string, Maker, std::less<>>& makers() {
    static const std::map<std::string, Maker, std::less<>> m = {
        {"box", {box, false}},           {"cube", {box, false}},    {"sphere", {sphere, true}},
        {"capsule", {capsule, true}},    {"cylinder", {cylinder, true}}, {"cone", {cone, true}},
        {"plane", {plane, false}},       {"quad", {quad, false}},
    };
    return m;
}

// Every level of every primitive, built on first use; a flat one is its own coarser level.
struct Built {
    std::array<std::shared_ptr<const Mesh>, Mesh::kDetailLevels> levels;
};

std::map<std::string, Built, std::less<>>& builtPrimitives() {
    static std::map<std::string, Built, std::less<>> built;
    return built;
}

const Built* buildPrimitive(std::string_view name) {
    auto& built = builtPrimitives();
    if (auto it = built.find(name); it != built.end()) return &it->second;
    auto it = makers().find(name);
    if (it == makers().end()) return nullptr;
    Built b;
    for (int level = 0; level < Mesh::kDetailLevels; ++level) {
        if (level > 0 && !it->second.round) { b.levels[static_cast<size_t>(level)] = b.levels[0]; continue; }
        auto mesh = it->second.make(kDetails[level]);
        mesh->name = std::string(name);
        PrimitiveAccess::setPrimitive(*mesh, std::string(name));
        b.levels[static_cast<size_t>(level)] = std::move(mesh);
    }
    return &built.emplace(std::string(name), std::move(b)).first->second;
}

} // namespace

bool Mesh::IsPrimitiveName(std::string_view name) { return makers().count(name) > 0; }

const std::vector<std::string>& Mesh::PrimitiveNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, make] : makers()) out.push_back(name);
        return out;
    }();
    return names;
}

std::shared_ptr<const Mesh> Mesh::Primitive(std::string_view name) {
    const Built* b = buildPrimitive(name);
    return b ? b->levels[0] : nullptr;
}

const Mesh* Mesh::Detail(const Mesh& mesh, int level) {
    if (mesh.primitive().empty()) return &mesh;
    const Built* b = buildPrimitive(mesh.primitive());
    if (!b || b->levels[0].get() != &mesh) return &mesh;
    return b->levels[static_cast<size_t>(std::clamp(level, 0, kDetailLevels - 1))].get();
}

} // namespace gb
