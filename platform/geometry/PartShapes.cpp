/*
 * Turns a JSON shape description into a shared mesh of a machine or site part. Build finds the
 * shape's row in a static table, lays the given numbers over the row's defaults after checking
 * them, and looks the result up in a mutex-guarded cache; on a miss it runs the row's builder
 * function on a MeshBuilder and stores the finished mesh. The builder functions fetch their
 * numbers by name without a check, so they depend on readArgs having filled in each parameter
 * first. Some of them switch to submesh 1 partway, and the order of pieces around that switch
 * decides which index list each lands in.
 */
#include "platform/geometry/PartShapes.h"

#include "platform/geometry/MeshBuilder.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <sstream>

namespace gb {

// A friend of Mesh, so that Build can record the description in the private shape_ field; the
// field codec relies on it to write an unedited mesh back as a description.
struct ShapeAccess {
    static void setShape(Mesh& m, nlohmann::json desc) { m.shape_ = std::move(desc); }
};

namespace PartShapes {
namespace {

constexpr float kPi = glm::pi<float>();

// The name must be a parameter in the shape's table row: the lookup result is dereferenced without
// a test. A parameter read by a builder therefore has to be added to the table as well.
float arg(const Args& a, const char* name) { return a.find(name)->second; }
// Counts travel as floats beside the other numbers; readArgs has already refused fractions, so the
// rounding here only converts the type.
int count(const Args& a, const char* name) { return static_cast<int>(std::lround(arg(a, name))); }

// Lays the X axis of what `fn` builds along `axis` (Y or Z), keeping the builder's placement.
template <class Fn> void along(MeshBuilder& b, glm::vec3 axis, Fn fn) {
    const glm::mat4 outer = b.transform();
    glm::mat4 m(1.0f);
    // Each matrix cycles the three axes (here X to Y, Y to Z, Z to X), which is a pure rotation
    // and mirrors nothing. Any other axis leaves the identity, so the piece stays along X.
    if (axis.y > 0.5f) m = glm::mat4(glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 0, 1));
    if (axis.z > 0.5f) m = glm::mat4(glm::vec4(0, 0, 1, 0), glm::vec4(1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 0, 1));
    // The outer placement multiplies from the left: a point is turned first, then placed by
    // whatever the caller had set.
    b.setTransform(outer * m);
    fn();
    b.setTransform(outer);
}

// Runs `fn` with `m` nested inside the current placement, then restores it, so calls can be nested
// and later pieces are unaffected.
template <class Fn> void placed(MeshBuilder& b, const glm::mat4& m, Fn fn) {
    const glm::mat4 outer = b.transform();
    b.setTransform(outer * m);
    fn();
    b.setTransform(outer);
}

void bevelbox(MeshBuilder& b, const Args& a) {
    b.box({0, 0, 0}, glm::vec3(arg(a, "width"), arg(a, "height"), arg(a, "depth")) * 0.5f, arg(a, "bevel"),
          count(a, "segments"));
}

void tube(MeshBuilder& b, const Args& a) {
    // The bore is held to 95% of the radius so that a wall remains: radius 0.5 with inner 0.8
    // gives a bore of 0.475.
    const float r = arg(a, "radius"), inner = std::min(arg(a, "inner"), r * 0.95f), h = arg(a, "length") * 0.5f;
    along(b, {0, 1, 0}, [&] {
        // A lathe profile needs radii above zero, so a bore of 0 becomes an open two-point profile
        // closed by end caps. Otherwise the four points wrap, and the edge from the last back to
        // the first forms the bore's wall.
        if (inner <= 0.0f) b.lathe({{-h, r}, {h, r}}, count(a, "segments"), false);
        else b.lathe({{-h, inner}, {-h, r}, {h, r}, {h, inner}}, count(a, "segments"), true);
    });
}

void wheel(MeshBuilder& b, const Args& a) {
    const float radius = arg(a, "radius"), w = arg(a, "width") * 0.5f;
    const int segments = count(a, "segments"), lugs = count(a, "lugs");
    // The tread takes at most a quarter of the radius. With the defaults, radius 0.45 less tread
    // 0.035 leaves a body of 0.415, and the rim is 0.62 of that body, about 0.257, not of the full
    // radius.
    const float depth = std::min(arg(a, "tread"), radius * 0.25f);
    const float body = radius - depth, rim = std::min(arg(a, "rim"), 0.9f) * body;
    // Limited by both the half width and the sidewall height, so the two shoulders cannot meet on
    // a narrow tyre or eat up a low sidewall.
    const float shoulder = std::min(w, body - rim) * 0.35f;
    // The tyre: sidewall, rounded shoulders, the crown, and the bead seat on the rim.
    b.lathe({{-w, rim}, {-w, body - shoulder}, {-w + shoulder * 0.3f, body - shoulder * 0.3f}, {-w + shoulder, body},
             {w - shoulder, body}, {w - shoulder * 0.3f, body - shoulder * 0.3f}, {w, body - shoulder}, {w, rim}},
            segments, true);
    // Tread: two staggered rows of angled lugs, rooted in the crown.
    const float pitch = 2 * kPi / static_cast<float>(std::max(lugs, 1));
    for (int i = 0; i < lugs; ++i)
        for (int side = 0; side < 2; ++side) {
            // The second row is shifted by half a pitch: 14 lugs stand about 25.7 degrees apart,
            // and the other side's lugs sit about 12.9 degrees between them.
            const float angle = pitch * (static_cast<float>(i) + side * 0.5f);
            const float x = (side ? 1.0f : -1.0f) * w * 0.45f;
            // Read the transforms from last to first: the lug is skewed about its own radial axis,
            // moved out to the crown, then swung round the axle. Swinging before moving out would
            // leave all lugs in one place.
            glm::mat4 m = glm::rotate(glm::mat4(1.0f), angle, glm::vec3(1, 0, 0));
            m = glm::translate(m, glm::vec3(x, body, 0));
            m = glm::rotate(m, (side ? 0.35f : -0.35f), glm::vec3(0, 1, 0));
            // `depth` is a half size here and the box is centred on the crown, so half of the lug
            // is buried in the tyre and its outer face reaches body + depth, the requested radius.
            placed(b, m, [&] { b.box({0, 0, 0}, {w * 0.42f, depth, radius * pitch * 0.22f}); });
        }
    // The rim: a dish each side with a hub standing out of it.
    b.setSubmesh(1);
    // The seat is 1% larger than the tyre's bead, so the two surfaces overlap instead of lying in
    // the same place. The lip stays inside the sidewall, at 0.85 of the half width.
    const float seat = rim * 1.01f, dish = w * 0.55f, lip = w * 0.85f;
    // The profile starts and ends at the dish, further in than the lip, so the flat end caps of
    // the open profile become the sunken floors of the dishes.
    b.lathe({{-dish, rim * 0.8f}, {-lip, rim * 0.95f}, {-lip, seat}, {lip, seat}, {lip, rim * 0.95f}, {dish, rim * 0.8f}},
            segments, false);
    // The hub ends at 0.62 of the half width: past the dish floor at 0.55, yet still behind the
    // lip at 0.85.
    b.strut({-w * 0.62f, 0, 0}, {w * 0.62f, 0, 0}, rim * 0.25f, std::max(segments / 2, 6));
}

// A point, outward normal and tangent at a fraction of the way round a closed polyline.
struct OnLoop {
    glm::vec2 point, normal, tangent;
};
// Walks the edges by length, not by point index, so equal steps in `fraction` give equal spacing
// even though the loop's points crowd together in the corners.
OnLoop onLoop(const Loop2& loop, float fraction) {
    const size_t n = loop.points.size();
    float total = 0;
    for (size_t i = 0; i < n; ++i) total += glm::length(loop.points[(i + 1) % n] - loop.points[i]);
    float left = fraction * total;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = loop.points[i], c = loop.points[(i + 1) % n];
        const float len = glm::length(c - a);
        // The last edge takes whatever is left, since rounding in the running subtraction can
        // leave slightly more than its length; the clamp below then holds the point at its end.
        if (left <= len || i + 1 == n) {
            const float t = len > 0 ? std::clamp(left / len, 0.0f, 1.0f) : 0.0f;
            // A blend of two unit normals is shorter than one unit, hence the normalising.
            const glm::vec2 normal = glm::normalize(glm::mix(loop.outward[i], loop.outward[(i + 1) % n], t));
            return {glm::mix(a, c, t), normal, glm::normalize(c - a)};
        }
        left -= len;
    }
    return {loop.points[0], loop.outward[0], {0, 1}};
}

void track(MeshBuilder& b, const Args& a) {
    const float length = arg(a, "length"), r = arg(a, "height") * 0.5f, w = arg(a, "width") * 0.5f;
    // The belt grows inward from the loop, so its thickness is capped at 0.4 of the half height to
    // leave room for the wheels.
    const float thick = std::min(arg(a, "thickness"), r * 0.4f);
    const int segments = count(a, "segments"), grousers = count(a, "grousers"), rollers = count(a, "rollers");
    // The loop lies in (y, z): a stadium round the two end wheels.
    const Loop2 loop = RoundedRect({r, std::max(length * 0.5f, r)}, r, std::max(segments / 4, 2));
    b.belt(loop.points, loop.outward, -w, w, thick);
    for (int i = 0; i < grousers; ++i) {
        const OnLoop p = onLoop(loop, static_cast<float>(i) / grousers);
        const glm::vec3 at(0, p.point.x, p.point.y), n(0, p.normal.x, p.normal.y), t(0, p.tangent.x, p.tangent.y);
        // The columns send the box's X across the track, its Y along the outward normal and its Z
        // along the belt.
        const glm::mat4 m(glm::vec4(1, 0, 0, 0), glm::vec4(n, 0), glm::vec4(t, 0), glm::vec4(at, 1));
        // Centred on the belt's outer face, a grouser is half sunk and stands out by thickness /
        // 2, so it reaches beyond the given height: 0.04 at the default thickness of 0.08. The
        // division is never reached with a count of 0.
        placed(b, m, [&] { b.box({0, 0, 0}, {w, thick * 0.5f, length / grousers * 0.16f}); });
    }
    // Sprocket behind, idler in front, road wheels between, on a frame.
    b.setSubmesh(1);
    // The wheel centres sit where the stadium's round ends are centred. Defaults give end = 1.6 -
    // 0.4 = 1.2 and a wheel radius of (0.4 - 0.08) * 0.92, about 0.294, a little clear of the
    // belt's inner face.
    const float end = std::max(length * 0.5f - r, 0.0f), wheelR = (r - thick) * 0.92f, side = w * 1.12f;
    for (float z : {-end, end}) {
        b.strut({-side, 0, z}, {side, 0, z}, wheelR, segments);
        b.strut({-side * 1.1f, 0, z}, {side * 1.1f, 0, z}, wheelR * 0.35f, std::max(segments / 2, 6));
    }
    // Ten teeth, 36 degrees apart, on the rear wheel alone. Their tips lie at 1.12 wheel radii,
    // which is about 1.03 times the belt's inner radius, so they bite slightly into it.
    for (int k = 0; k < 10; ++k) {
        const float angle = 2 * kPi * static_cast<float>(k) / 10;
        const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -end)), angle, glm::vec3(1, 0, 0));
        placed(b, m, [&] { b.box({0, wheelR, 0}, {side * 0.9f, wheelR * 0.12f, wheelR * 0.1f}); });
    }
    const float rollerR = r * 0.3f;
    for (int i = 0; i < rollers; ++i) {
        // Dividing by rollers + 1 keeps the road wheels strictly between the end wheels: four
        // rollers with end 1.2 stand at -0.72, -0.24, 0.24 and 0.72.
        const float z = -end + 2 * end * (static_cast<float>(i) + 1) / (static_cast<float>(rollers) + 1);
        // The height is the inner face of the lower run plus the roller's own radius, so the
        // rollers rest on the belt.
        b.strut({-side, -(r - thick) + rollerR, z}, {side, -(r - thick) + rollerR, z}, rollerR, std::max(segments / 2, 6));
    }
    // The frame keeps half the loop's half height as its least half length, for tracks so short
    // that `end` is 0.
    b.box({0, 0, 0}, {w * 0.6f, r * 0.35f, std::max(end, r * 0.5f)}, std::min(w, r) * 0.1f, 1);
}

// The root pin lies at the origin and the boom runs along +Z. The tip pin shrinks by the same
// taper as the beam, so both stand out by a quarter of the local half width on each side.
void boom(MeshBuilder& b, const Args& a) {
    const float length = arg(a, "length"), w = arg(a, "width") * 0.5f, h = arg(a, "height") * 0.5f;
    const float taper = arg(a, "taper"), pin = arg(a, "pin");
    const int segments = count(a, "segments");
    b.taperedBox(0, length, {w, h}, taper);
    b.strut({-w * 1.25f, 0, 0}, {w * 1.25f, 0, 0}, std::min(pin, h * 1.2f), segments);
    b.strut({-w * taper * 1.25f, 0, length}, {w * taper * 1.25f, 0, length}, std::min(pin, h * 1.2f) * taper, segments);
}

// The barrel, a collar over its last 0.4 r, and a cross pin at the origin. The collar is measured
// back from `end`, so it follows the barrel's length.
void ramBarrel(MeshBuilder& b, float end, float r, int segments) {
    b.strut({0, 0, 0}, {0, 0, end}, r, segments);
    b.strut({0, 0, end - r * 0.4f}, {0, 0, end}, r * 1.15f, segments);
    b.strut({-r, 0, 0}, {r, 0, 0}, r * 0.75f, segments);
}

// The cross pin at the far end takes its radius from the barrel's `r`, not from the rod, which
// keeps it in proportion to the pin at the barrel's root.
void ramRod(MeshBuilder& b, float from, float to, float r, float rod, int segments) {
    b.strut({0, 0, from}, {0, 0, to}, rod, segments);
    b.strut({-rod * 1.4f, 0, to}, {rod * 1.4f, 0, to}, r * 0.6f, segments);
}

// piece 0: the whole ram at its stroke; 1: the barrel alone and 2: the rod alone, each as long
// as the length, for a RamLink to slide apart.
void ram(MeshBuilder& b, const Args& a) {
    const float length = arg(a, "length"), r = arg(a, "radius"), rod = r * arg(a, "rod");
    const int segments = count(a, "segments"), piece = count(a, "piece");
    if (piece == 1) return ramBarrel(b, length, r, segments);
    // A single piece stays in submesh 0, even the rod; only the whole ram puts its rod in submesh
    // 1.
    if (piece == 2) return ramRod(b, 0, length, r, rod, segments);
    // Length 2 with stroke 0.5 gives a barrel of 1 and leaves the other half to the exposed rod.
    const float barrelEnd = length * (1.0f - arg(a, "stroke"));
    ramBarrel(b, barrelEnd, r, segments);
    b.setSubmesh(1);
    // The rod starts one barrel radius inside the barrel, so its end cap is hidden and no gap
    // shows at the collar.
    ramRod(b, barrelEnd - r, length, r, rod, segments);
}

void cab(MeshBuilder& b, const Args& a) {
    const float w = arg(a, "width") * 0.5f, h = arg(a, "height"), d = arg(a, "depth") * 0.5f;
    const float pillar = arg(a, "pillar"), sill = arg(a, "sill") * h, bevel = arg(a, "bevel");
    // The roof is at most 8% of the height, so `top` is at least 0.92 h; with the sill limited to
    // 0.8 h by the table, the window band always keeps some height.
    const float roof = std::min(0.1f, h * 0.08f), top = h - roof;
    b.box({0, sill * 0.5f, 0}, {w, sill * 0.5f, d}, bevel, 2);
    // The roof overhangs by 0.03 on each side. Its rounding is held below half its thickness,
    // which is smaller than that of the lower body.
    b.box({0, top + roof * 0.5f, 0}, {w + 0.03f, roof * 0.5f, d + 0.03f}, std::min(bevel, roof * 0.45f), 2);
    const float band = top - sill, p = pillar * 0.5f;
    // Each pillar's centre is moved in by half its width, so its outer faces are flush with the
    // cab's sides.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) b.box({sx * (w - p), sill + band * 0.5f, sz * (d - p)}, {p, band * 0.5f, p});
    b.setSubmesh(1);
    // The glass is one box set back 0.3 of a pillar from the outer faces. Its corners end inside
    // the pillars, so no gap opens between them.
    b.box({0, sill + band * 0.5f, 0}, {w - pillar * 0.3f, band * 0.5f, d - pillar * 0.3f});
}

void ladder(MeshBuilder& b, const Args& a) {
    const float h = arg(a, "height"), w = arg(a, "width") * 0.5f, r = arg(a, "radius");
    const int rungs = count(a, "rungs"), segments = count(a, "segments");
    for (float x : {-w, w}) b.strut({x, 0, 0}, {x, h, 0}, r, segments);
    for (int i = 0; i < rungs; ++i) {
        // Rungs sit in the middle of equal intervals, none at the very foot or top: 7 rungs over
        // 2.4 start at about 0.17 and end at about 2.23.
        const float y = h * (static_cast<float>(i) + 0.5f) / static_cast<float>(rungs);
        // Rungs run to the centre lines of the rails and are thinner than them, so their ends are
        // buried.
        b.strut({-w, y, 0}, {w, y, 0}, r * 0.8f, segments);
    }
}

void railing(MeshBuilder& b, const Args& a) {
    const float half = arg(a, "length") * 0.5f, h = arg(a, "height"), r = arg(a, "radius");
    const int posts = count(a, "posts"), rails = count(a, "rails"), segments = count(a, "segments");
    for (int i = 0; i < posts; ++i) {
        // The posts include both ends, so there is one gap fewer than posts: 4 posts over length 3
        // stand at -1.5, -0.5, 0.5 and 1.5. The table's minimum of 2 posts keeps the divisor above
        // zero.
        const float x = -half + 2 * half * static_cast<float>(i) / static_cast<float>(posts - 1);
        b.strut({x, 0, 0}, {x, h, 0}, r, segments);
    }
    for (int k = 0; k < rails; ++k) {
        // Counting from k + 1 puts the last rail level with the post tops and none on the ground:
        // two rails at height 1 lie at 0.5 and 1.
        const float y = h * static_cast<float>(k + 1) / static_cast<float>(rails);
        b.strut({-half, y, 0}, {half, y, 0}, r * 0.85f, segments);
    }
}

void lattice(MeshBuilder& b, const Args& a) {
    const float length = arg(a, "length"), w = arg(a, "width") * 0.5f, r = arg(a, "radius");
    const int bays = count(a, "bays"), segments = count(a, "segments");
    const glm::vec2 corners[4] = {{-w, -w}, {w, -w}, {w, w}, {-w, w}};
    // The index wraps, so callers can pass c + 1 for the last face and get back to corner 0.
    const auto at = [&](int c, float y) { return glm::vec3(corners[c % 4].x, y, corners[c % 4].y); };
    for (int c = 0; c < 4; ++c) b.strut(at(c, 0), at(c, length), r, segments);
    const float brace = r * 0.6f;
    // One ring of braces more than there are bays, to close the top; the loop stops there because
    // no diagonals lie above it.
    for (int i = 0; i <= bays; ++i) {
        const float y = length * static_cast<float>(i) / static_cast<float>(bays);
        for (int c = 0; c < 4; ++c) b.strut(at(c, y), at(c + 1, y), brace, segments);
        if (i == bays) break;
        const float next = length * static_cast<float>(i + 1) / static_cast<float>(bays);
        for (int c = 0; c < 4; ++c) {
            // Alternating by bay and by face makes the diagonals of one face a continuous zigzag:
            // face 0 runs from corner 0 to 1 in the first bay, then from 1 back to 0 in the next.
            const bool flip = (i + c) % 2 == 1;
            b.strut(at(flip ? c + 1 : c, y), at(flip ? c : c + 1, next), brace, segments);
        }
    }
}

void chain(MeshBuilder& b, const Args& a) {
    const int links = count(a, "links"), segments = count(a, "segments");
    // The wire stays thinner than the link's bends are tight, so no link passes through itself.
    const float pitch = arg(a, "pitch"), t = std::min(arg(a, "thickness"), pitch * 0.13f);
    // The loop is the wire's centre line, so the wire radius is taken off each half size; the
    // finished link measures 0.6 pitch by 1 pitch outside.
    const Loop2 ring = RoundedRect({pitch * 0.3f - t, pitch * 0.5f - t}, pitch * 0.3f - t, std::max(segments / 2, 2));
    // Neighbouring links overlap by 2.6 wire radii. With pitch 0.16 and thickness 0.02 the step is
    // 0.108, so 8 links hang 0.16 + 7 * 0.108 = 0.916 down from the origin.
    const float step = pitch - 2.6f * t;
    for (int i = 0; i < links; ++i) {
        const float y = -(pitch * 0.5f) - step * static_cast<float>(i);
        // Every second link is built in the YZ plane instead of XY, a quarter turn from its
        // neighbours; path, normals and plane normal must all switch together.
        const bool turned = i % 2 == 1;
        std::vector<glm::vec3> path, outward;
        for (size_t k = 0; k < ring.points.size(); ++k) {
            const glm::vec2 p = ring.points[k], n = ring.outward[k];
            path.push_back(turned ? glm::vec3(0, y + p.y, p.x) : glm::vec3(p.x, y + p.y, 0));
            outward.push_back(turned ? glm::vec3(0, n.y, n.x) : glm::vec3(n.x, n.y, 0));
        }
        b.sweepRing(path, outward, turned ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), t, segments);
    }
}

void cable(MeshBuilder& b, const Args& a) {
    b.strut({0, 0, 0}, {0, -arg(a, "length"), 0}, arg(a, "radius"), count(a, "segments"));
}

void outline(MeshBuilder& b, const Args& a) {
    const glm::vec2 half(arg(a, "width") * 0.5f, arg(a, "depth") * 0.5f);
    // Capped at 0.9 of the smaller half size, so the middle of the outline stays open.
    const float line = std::min(arg(a, "line"), std::min(half.x, half.y) * 0.9f);
    const Loop2 loop = RoundedRect(half, arg(a, "corner"), count(a, "segments"));
    // The belt's across axis stands up; its loop lies on the ground.
    const glm::mat4 m(glm::vec4(0, 1, 0, 0), glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1));
    placed(b, m, [&] { b.belt(loop.points, loop.outward, 0, arg(a, "height"), line); });
}

void arrow(MeshBuilder& b, const Args& a) {
    const float h = arg(a, "length") * 0.5f, shaft = arg(a, "shaft"), head = arg(a, "head");
    // The head takes at most 1.6 of the half length, which is 80% of the arrow, so some shaft
    // remains.
    const float headLength = std::min(arg(a, "headLength"), h * 1.6f);
    along(b, {0, 0, 1}, [&] {
        // Two points at the same x form the flat step behind the head. The tip has a tiny radius
        // because a profile point may not lie on the axis.
        b.lathe({{-h, shaft}, {h - headLength, shaft}, {h - headLength, head}, {h, 0.002f}}, count(a, "segments"), false);
    });
}

constexpr float kBig = 1000.0f;

// Each number is listed as name, default, least, greatest and whether it must be whole. The
// minimums also guard the builders' divisions, such as rungs, rails and bays of at least 1, so
// lower them only together with the code that divides.
const std::vector<Shape>& table() {
    static const std::vector<Shape> shapes = {
        {"bevelbox", {{"width", 1, 0.01f, kBig, false}, {"height", 1, 0.01f, kBig, false}, {"depth", 1, 0.01f, kBig, false},
                      {"bevel", 0.1f, 0, kBig, false}, {"segments", 3, 0, 16, true}}, bevelbox},
        {"tube", {{"radius", 0.5f, 0.001f, kBig, false}, {"inner", 0, 0, kBig, false}, {"length", 1, 0.001f, kBig, false},
                  {"segments", 20, 3, 128, true}}, tube},
        {"wheel", {{"radius", 0.45f, 0.02f, kBig, false}, {"width", 0.4f, 0.01f, kBig, false}, {"rim", 0.62f, 0.1f, 0.9f, false},
                   {"lugs", 14, 0, 128, true}, {"tread", 0.035f, 0, kBig, false}, {"segments", 24, 6, 128, true}}, wheel},
        {"track", {{"length", 3.2f, 0.1f, kBig, false}, {"height", 0.8f, 0.05f, kBig, false}, {"width", 0.5f, 0.02f, kBig, false},
                   {"thickness", 0.08f, 0.005f, kBig, false}, {"grousers", 28, 0, 256, true}, {"rollers", 4, 0, 32, true},
                   {"segments", 16, 8, 128, true}}, track},
        {"boom", {{"length", 4, 0.05f, kBig, false}, {"width", 0.35f, 0.01f, kBig, false}, {"height", 0.5f, 0.01f, kBig, false},
                  {"taper", 0.7f, 0.1f, 2, false}, {"pin", 0.12f, 0.005f, kBig, false}, {"segments", 12, 3, 64, true}}, boom},
        {"ram", {{"length", 2, 0.05f, kBig, false}, {"radius", 0.09f, 0.005f, kBig, false}, {"rod", 0.55f, 0.1f, 0.95f, false},
                 {"stroke", 0.5f, 0.05f, 0.9f, false}, {"segments", 12, 3, 64, true}, {"piece", 0, 0, 2, true}}, ram},
        {"cab", {{"width", 1.5f, 0.2f, kBig, false}, {"height", 1.7f, 0.2f, kBig, false}, {"depth", 1.6f, 0.2f, kBig, false},
                 {"pillar", 0.07f, 0.01f, 0.5f, false}, {"sill", 0.42f, 0.05f, 0.8f, false}, {"bevel", 0.05f, 0, 0.3f, false}}, cab},
        {"ladder", {{"height", 2.4f, 0.1f, kBig, false}, {"width", 0.45f, 0.05f, kBig, false}, {"rungs", 7, 1, 200, true},
                    {"radius", 0.022f, 0.002f, 1, false}, {"segments", 8, 3, 32, true}}, ladder},
        {"railing", {{"length", 3, 0.1f, kBig, false}, {"height", 1, 0.1f, kBig, false}, {"posts", 4, 2, 200, true},
                     {"rails", 2, 1, 20, true}, {"radius", 0.025f, 0.002f, 1, false}, {"segments", 8, 3, 32, true}}, railing},
        {"lattice", {{"length", 6, 0.1f, kBig, false}, {"width", 0.8f, 0.05f, kBig, false}, {"bays", 6, 1, 200, true},
                     {"radius", 0.04f, 0.002f, 1, false}, {"segments", 6, 3, 32, true}}, lattice},
        {"chain", {{"links", 8, 1, 500, true}, {"pitch", 0.16f, 0.01f, 10, false}, {"thickness", 0.02f, 0.001f, 1, false},
                   {"segments", 8, 4, 32, true}}, chain},
        {"cable", {{"length", 5, 0.01f, kBig, false}, {"radius", 0.015f, 0.001f, 1, false}, {"segments", 6, 3, 32, true}}, cable},
        {"outline", {{"width", 4, 0.05f, kBig, false}, {"depth", 4, 0.05f, kBig, false}, {"line", 0.18f, 0.005f, kBig, false},
                     {"height", 0.03f, 0.001f, 10, false}, {"corner", 0.3f, 0, kBig, false}, {"segments", 6, 1, 64, true}}, outline},
        {"arrow", {{"length", 1.2f, 0.05f, kBig, false}, {"shaft", 0.1f, 0.005f, kBig, false}, {"head", 0.28f, 0.01f, kBig, false},
                   {"headLength", 0.45f, 0.01f, kBig, false}, {"segments", 16, 3, 64, true}}, arrow},
    };
    return shapes;
}

std::string paramList(const Shape& s) {
    std::string out;
    for (const Param& p : s.params) out += (out.empty() ? "" : ", ") + std::string(p.name);
    return out;
}

std::string shapeList() {
    std::string out;
    for (const Shape& s : table()) out += (out.empty() ? "" : ", ") + std::string(s.name);
    return out;
}

// The description's numbers over the defaults; false with the reason.
bool readArgs(const Shape& shape, const nlohmann::json& desc, Args& args, nlohmann::json& canonical, std::string& error) {
    // `args` receives a value for each parameter, while `canonical` keeps just the numbers that
    // were given, so a saved description stays as short as the one read.
    canonical = nlohmann::json{{"shape", shape.name}};
    for (const Param& p : shape.params) args[p.name] = p.value;
    // A bare name carries no numbers, so the defaults stand.
    if (!desc.is_object()) return true;
    for (const auto& item : desc.items()) {
        // Named, not bound: a structured binding cannot be captured by the lambda below in C++20.
        const std::string& key = item.key();
        const nlohmann::json& v = item.value();
        if (key == "shape") continue;
        const auto p = std::find_if(shape.params.begin(), shape.params.end(), [&](const Param& q) { return key == q.name; });
        if (p == shape.params.end()) {
            error = "unknown number '" + key + "' of shape '" + shape.name + "' (" + paramList(shape) + ")";
            return false;
        }
        // Anything that is not a number becomes NaN, which fails both range comparisons below and
        // so gets the same message as a number out of range.
        const double x = v.is_number() ? v.get<double>() : std::nan("");
        // For a count, 24.0 passes and 24.5 does not.
        const bool whole = !p->whole || (std::isfinite(x) && x == std::floor(x));
        if (!(x >= p->min && x <= p->max) || !whole) {
            std::ostringstream range;
            range << "'" << key << "' of shape '" << shape.name << "' must be a " << (p->whole ? "whole number" : "number")
                  << " from " << p->min << " to " << p->max;
            error = range.str();
            return false;
        }
        args[key] = static_cast<float>(x);
        canonical[key] = v;
    }
    return true;
}

} // namespace

const std::vector<Shape>& All() { return table(); }

// The pointer leads into the static table and stays valid; an unknown name gives null.
const Shape* Find(std::string_view name) {
    for (const Shape& s : table())
        if (name == s.name) return &s;
    return nullptr;
}

// Returns null with `error` set when the description is refused; `error` is left alone on success.
MeshPtr Build(const nlohmann::json& desc, std::string& error) {
    const nlohmann::json* name = desc.is_string() ? &desc : nullptr;
    if (desc.is_object()) {
        auto it = desc.find("shape");
        if (it != desc.end() && it->is_string()) name = &*it;
    }
    if (!name) { error = "expected a shape's name or { \"shape\": name, ... }"; return nullptr; }
    const Shape* shape = Find(name->get<std::string>());
    if (!shape) { error = "unknown shape '" + name->get<std::string>() + "' (" + shapeList() + ")"; return nullptr; }
    Args args;
    nlohmann::json canonical;
    if (!readArgs(*shape, desc, args, canonical, error)) return nullptr;

    static std::mutex lock;
    static std::map<std::string, MeshPtr> built;
    std::string key = shape->name;
    // The key is made from the complete arguments, so "wheel" and a wheel with its default radius
    // spelled out share one mesh, which keeps the description it was first built from. Values are
    // written with six decimals, so smaller differences share a mesh too.
    for (const auto& [k, v] : args) key += ";" + k + "=" + std::to_string(v);
    // Held through the build as well as the lookup, so two threads asking for the same new shape
    // get one mesh; a build of any other shape waits meanwhile.
    const std::lock_guard<std::mutex> guard(lock);
    if (auto it = built.find(key); it != built.end()) return it->second;
    MeshBuilder b;
    shape->build(b, args);
    auto mesh = b.finish(shape->name);
    // With nothing but the shape's name in it, the description is stored as a plain string. It has
    // to be set here, while the mesh is still editable: the cache hands it out as const.
    ShapeAccess::setShape(*mesh, canonical.size() == 1 ? nlohmann::json(shape->name) : canonical);
    return built.emplace(key, std::move(mesh)).first->second;
}

} // namespace PartShapes
} // namespace gb
