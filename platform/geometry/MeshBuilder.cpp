/*
 * Gathers vertices and triangle indices piece by piece and hands them over as one mesh. The piece
 * functions work in their own space, pass positions and normals through vertex, which applies the
 * current transform, and join the returned indices with quad or tri, which fix the winding.
 * Submesh and transform stay in force until changed, so both must be set before the pieces they
 * are meant for. finish comes last, because it gives the gathered arrays away.
 */
#include "platform/geometry/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace gb {
namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kCreaseCos = 0.82f;   // joints sharper than about 35 degrees keep a crease

// A quarter turn counter-clockwise: (1, 0) becomes (0, 1), so a lathe profile running towards +x
// gets a normal pointing away from the axis.
glm::vec2 perpendicular(glm::vec2 d) { return {-d.y, d.x}; }

// Any two unit vectors that make a frame with `axis`.
void frameAround(glm::vec3 axis, glm::vec3& u, glm::vec3& v) {
    // A cross product of parallel vectors is zero, so an axis close to Y is crossed with X
    // instead.
    const glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(axis, other));
    v = glm::cross(axis, u);
}

} // namespace

// Lists are added up to the requested index and stay, so setSubmesh(2) on a new builder leaves
// three submeshes even if the first two get no triangles. A negative index means submesh 0.
void MeshBuilder::setSubmesh(int submesh) {
    submesh_ = std::max(submesh, 0);
    if (static_cast<size_t>(submesh_) >= submeshes_.size()) submeshes_.resize(static_cast<size_t>(submesh_) + 1);
}

std::uint32_t MeshBuilder::vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    // The inverse transpose keeps normals perpendicular to their surface when the transform scales
    // unevenly. It needs a transform that can be inverted, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform_)));
    pos_.push_back(glm::vec3(transform_ * glm::vec4(p, 1.0f)));
    nor_.push_back(glm::normalize(normalMatrix * n));
    tex_.push_back(glm::clamp(uv, 0.0f, 1.0f));
    return static_cast<std::uint32_t>(pos_.size() - 1);
}

// Compares the face direction with the sum of the corner normals and swaps two corners when they
// disagree. Both come from placed vertices, so a mirroring transform comes out right as well. A
// triangle without area keeps its order.
void MeshBuilder::tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 face = glm::cross(pos_[b] - pos_[a], pos_[c] - pos_[a]);
    if (glm::dot(face, nor_[a] + nor_[b] + nor_[c]) < 0.0f) std::swap(b, c);
    submeshes_[static_cast<size_t>(submesh_)].insert(submeshes_[static_cast<size_t>(submesh_)].end(), {a, b, c});
}

void MeshBuilder::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    tri(a, b, c);
    tri(a, c, d);
}

// Each face is a grid whose outer rows lie on the rounding: a point of the face moves onto the
// sphere of `bevel` about its nearest point of the inner box, which leaves the middle flat.
void MeshBuilder::box(glm::vec3 centre, glm::vec3 half, float bevel, int segments) {
    // The cap keeps the roundings of opposite edges from meeting: with a smallest half size of 0.5
    // the bevel stops at 0.475.
    bevel = std::clamp(bevel, 0.0f, 0.95f * std::min({half.x, half.y, half.z}));
    if (bevel < 1e-4f) segments = 0;
    segments = std::max(segments, 0);
    // Grid positions along one side: segments + 1 across each rounding, with the flat middle as
    // the one wide step between them. For h 0.5, bevel 0.1 and 2 segments they are -0.5, -0.45,
    // -0.4, 0.4, 0.45, 0.5.
    const auto coords = [&](float h) {
        std::vector<float> c;
        if (segments == 0) return std::vector<float>{-h, h};
        for (int k = 0; k <= segments; ++k) c.push_back(-h + bevel * static_cast<float>(k) / segments);
        for (int k = 0; k <= segments; ++k) c.push_back(h - bevel + bevel * static_cast<float>(k) / segments);
        return c;
    };
    const glm::vec3 inner = half - glm::vec3(bevel);
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            const std::vector<float> us = coords(half[ua]), vs = coords(half[va]);
            const auto base = static_cast<std::uint32_t>(pos_.size());
            for (float v : vs)
                for (float u : us) {
                    glm::vec3 p(0.0f);
                    p[axis] = sign * half[axis];
                    p[ua] = u;
                    p[va] = v;
                    // For half size 0.5 and bevel 0.1, the edge point (0.5, 0.5, 0) has core (0.4,
                    // 0.4, 0) and lands near (0.471, 0.471, 0). The adjoining face computes the
                    // same point and normal, so shading runs on across the seam.
                    const glm::vec3 core = glm::clamp(p, -inner, inner);
                    glm::vec3 n(0.0f);
                    n[axis] = sign;
                    if (glm::length(p - core) > 1e-6f) n = glm::normalize(p - core);
                    const glm::vec3 onSurface = bevel > 0.0f ? core + n * bevel : p;
                    vertex(centre + onSurface, n, {(u + half[ua]) / (2 * half[ua]), (v + half[va]) / (2 * half[va])});
                }
            const auto row = static_cast<std::uint32_t>(us.size());
            for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
                for (std::uint32_t i = 0; i + 1 < row; ++i) {
                    const std::uint32_t a = base + j * row + i;
                    quad(a, a + 1, a + row + 1, a + row);
                }
        }
}

void MeshBuilder::taperedBox(float z0, float z1, glm::vec2 half, float taper) {
    // Bits of the corner index: 1 picks +x, 2 picks +y, 4 picks the z1 end, where the taper
    // applies. Corner 5 is (half.x * taper, -half.y * taper, z1).
    const auto corner = [&](int i) {
        const float s = (i & 4) ? taper : 1.0f;
        return glm::vec3((i & 1 ? 1.0f : -1.0f) * half.x * s, (i & 2 ? 1.0f : -1.0f) * half.y * s, (i & 4) ? z1 : z0);
    };
    // Each face: four corners (indices into the eight) in order around it.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    const glm::vec3 mid(0, 0, (z0 + z1) * 0.5f);
    for (const auto& f : faces) {
        const glm::vec3 a = corner(f[0]), b = corner(f[1]), c = corner(f[2]), d = corner(f[3]);
        glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
        // The corner order doesn't settle which way the normal points, so it is tested against the
        // middle of the box, which lies behind all six faces.
        if (glm::dot(n, (a + b + c + d) * 0.25f - mid) < 0.0f) n = -n;
        const std::uint32_t i0 = vertex(a, n, {0, 0}), i1 = vertex(b, n, {1, 0}), i2 = vertex(c, n, {1, 1}),
                            i3 = vertex(d, n, {0, 1});
        quad(i0, i1, i2, i3);
    }
}

// Each span gets two rings of its own rather than sharing them with its neighbours, so the two
// sides of a crease can carry different normals at one position. Neighbouring profile points must
// differ, since a span of no length has no normal.
void MeshBuilder::lathe(const std::vector<glm::vec2>& profile, int segments, bool closedProfile) {
    const size_t count = profile.size();
    if (count < 2) return;
    const size_t spans = closedProfile ? count : count - 1;
    std::vector<glm::vec2> spanNormal(spans);
    float total = 0.0f;
    for (size_t s = 0; s < spans; ++s) {
        const glm::vec2 d = profile[(s + 1) % count] - profile[s];
        spanNormal[s] = glm::normalize(perpendicular(d));
        total += glm::length(d);
    }
    // The normal of span s at its start (end = 0) or end (end = 1): shared with the
    // neighbouring span across a gentle joint.
    const auto normalAt = [&](size_t s, int end) {
        const bool hasNeighbour = closedProfile || (end == 0 ? s > 0 : s + 1 < spans);
        if (!hasNeighbour) return spanNormal[s];
        const size_t other = end == 0 ? (s + spans - 1) % spans : (s + 1) % spans;
        // A right-angled joint has dot 0 and keeps both normals apart; a 20 degree one has about
        // 0.94 and gets the average, which both spans compute alike.
        if (glm::dot(spanNormal[s], spanNormal[other]) < kCreaseCos) return spanNormal[s];
        return glm::normalize(spanNormal[s] + spanNormal[other]);
    };
    const auto ring = [&](glm::vec2 p, glm::vec2 n, float v) {
        const auto first = static_cast<std::uint32_t>(pos_.size());
        // One vertex more than segments: the last lies on the first but has u = 1, so the texture
        // doesn't run backwards over the closing strip.
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / segments, a = 2 * kPi * u;
            const float c = std::cos(a), s = std::sin(a);
            vertex({p.x, p.y * c, p.y * s}, {n.x, n.y * c, n.y * s}, {u, v});
        }
        return first;
    };
    float along = 0.0f;
    for (size_t s = 0; s < spans; ++s) {
        const glm::vec2 a = profile[s], b = profile[(s + 1) % count];
        const float next = along + glm::length(b - a);
        const std::uint32_t lower = ring(a, normalAt(s, 0), along / total), upper = ring(b, normalAt(s, 1), next / total);
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
            quad(lower + i, lower + i + 1, upper + i + 1, upper + i);
        along = next;
    }
    if (closedProfile) return;
    // The caps need vertices of their own because their normals run along the axis. The first
    // profile point is taken as the -x end, the last as the +x end.
    for (int side = 0; side < 2; ++side) {
        const glm::vec2 end = side == 0 ? profile.front() : profile.back();
        const glm::vec3 n(side == 0 ? -1.0f : 1.0f, 0, 0);
        const std::uint32_t centre = vertex({end.x, 0, 0}, n, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(pos_.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / segments;
            vertex({end.x, end.y * std::cos(a), end.y * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) tri(centre, first + i, first + i + 1);
    }
}

void MeshBuilder::strut(glm::vec3 a, glm::vec3 b, float radius, int segments) {
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    if (length < 1e-6f) return;
    const glm::vec3 axis = d / length;
    glm::vec3 u, v;
    frameAround(axis, u, v);
    const glm::mat4 outer = transform_;
    // The columns say where the lathe's X, Y, Z and origin go: X runs from a towards b, so a
    // profile point at x = length lands on b. The outer transform still applies on top.
    transform_ = outer * glm::mat4(glm::vec4(axis, 0), glm::vec4(u, 0), glm::vec4(v, 0), glm::vec4(a, 1));
    lathe({{0, radius}, {length, radius}}, segments, false);
    transform_ = outer;
}

void MeshBuilder::sweepRing(const std::vector<glm::vec3>& path, const std::vector<glm::vec3>& outward,
                            glm::vec3 planeNormal, float radius, int segments) {
    const size_t count = path.size();
    if (count < 3 || outward.size() != count) return;
    std::vector<std::uint32_t> rings;
    // The first point is visited again at the end, so v can reach 1 there and the last strip needs
    // no wrap of indices.
    for (size_t k = 0; k <= count; ++k) {
        const size_t i = k % count;
        rings.push_back(static_cast<std::uint32_t>(pos_.size()));
        for (int j = 0; j <= segments; ++j) {
            const float a = 2 * kPi * static_cast<float>(j) / segments;
            const glm::vec3 n = outward[i] * std::cos(a) + planeNormal * std::sin(a);
            vertex(path[i] + n * radius, n, {static_cast<float>(j) / segments, static_cast<float>(k) / count});
        }
    }
    for (size_t k = 0; k < count; ++k)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j)
            quad(rings[k] + j, rings[k] + j + 1, rings[k + 1] + j + 1, rings[k + 1] + j);
}

void MeshBuilder::belt(const std::vector<glm::vec2>& loop, const std::vector<glm::vec2>& outward, float x0, float x1,
                       float thickness) {
    const size_t count = loop.size();
    if (count < 3 || outward.size() != count) return;
    // Rows: outer surface at x0 and x1, inner surface at x0 and x1 (facing in), then the two
    // sides (outer and inner edge facing -x, then facing +x).
    const auto point = [&](size_t i, float inset) { return loop[i % count] - outward[i % count] * inset; };
    // A zero fixedNormal means the loop's own outward normals, times sign: 1 for the outer
    // surface, -1 for the inner one. All rows hold count + 1 vertices, which lets strip pair them
    // by index.
    const auto row = [&](float x, float inset, glm::vec3 fixedNormal, float sign, float u) {
        const auto first = static_cast<std::uint32_t>(pos_.size());
        for (size_t k = 0; k <= count; ++k) {
            const glm::vec2 p = point(k, inset), o = outward[k % count];
            const glm::vec3 n = glm::length(fixedNormal) > 0 ? fixedNormal : glm::vec3(0, o.x, o.y) * sign;
            vertex({x, p.x, p.y}, n, {u, static_cast<float>(k) / count});
        }
        return first;
    };
    const auto strip = [&](std::uint32_t a, std::uint32_t b) {
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(count); ++k) quad(a + k, a + k + 1, b + k + 1, b + k);
    };
    const glm::vec3 none(0.0f);
    strip(row(x0, 0, none, 1, 0), row(x1, 0, none, 1, 1));
    strip(row(x0, thickness, none, -1, 0), row(x1, thickness, none, -1, 1));
    strip(row(x0, 0, {-1, 0, 0}, 1, 0), row(x0, thickness, {-1, 0, 0}, 1, 1));
    strip(row(x1, 0, {1, 0, 0}, 1, 0), row(x1, thickness, {1, 0, 0}, 1, 1));
}

int MeshBuilder::triangleCount() const {
    size_t n = 0;
    for (const auto& s : submeshes_) n += s.size();
    return static_cast<int>(n / 3);
}

// The arrays are moved out, so the builder is spent after this and triangleCount has to be asked
// before it.
std::shared_ptr<Mesh> MeshBuilder::finish(const std::string& name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    m->setVertices(std::move(pos_));
    m->setNormals(std::move(nor_));
    m->setUv(std::move(tex_));
    m->setSubMeshCount(static_cast<int>(submeshes_.size()));
    for (size_t s = 0; s < submeshes_.size(); ++s) m->SetTriangles(std::move(submeshes_[s]), static_cast<int>(s));
    return m;
}

Loop2 RoundedRect(glm::vec2 half, float radius, int segments) {
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    segments = radius > 1e-5f ? std::max(segments, 1) : 0;
    Loop2 out;
    const glm::vec2 inner = half - glm::vec2(radius);
    // Corners counter-clockwise from +x+y; each corner's arc, then the straight side to the next.
    const glm::vec2 corners[4] = {{inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
    for (int c = 0; c < 4; ++c) {
        const float start = kPi * 0.5f * static_cast<float>(c);
        for (int k = 0; k <= segments; ++k) {
            const float a = start + kPi * 0.5f * (segments ? static_cast<float>(k) / segments : 0.5f);
            const glm::vec2 dir(std::cos(a), std::sin(a));
            const glm::vec2 n = segments ? dir : glm::normalize(glm::sign(corners[c]));
            const glm::vec2 p = corners[c] + (segments ? dir * radius : glm::vec2(0.0f));
            // Where the radius equals a half size, two arcs meet in a shared point: half (1, 2),
            // radius 1 and 4 segments give 20 points less 2, so 18. Repeats would leave sides
            // without length, and so without a direction to normalize.
            if (!out.points.empty() && glm::length(p - out.points.back()) < 1e-5f) continue;
            if (c == 3 && k == segments && glm::length(p - out.points.front()) < 1e-5f) continue;
            out.points.push_back(p);
            out.outward.push_back(n);
        }
    }
    return out;
}

} // namespace gb
