#pragma once
// MeshBuilder: closed pieces (boxes, solids of revolution, struts, swept rings, extruded
// loops) gathered into one mesh with one index list per submesh. Every triangle is turned
// to face the way its corners' normals point, so pieces need not track winding, and every
// piece is closed, so a mesh made of them is closed too.
//
// Texture coordinates run 0..1 over each piece: around and along a solid of revolution,
// across each face of a box, across and along a loop.
#include "platform/geometry/Mesh.h"

#include <glm/glm.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gb {

class MeshBuilder {
public:
    // Pieces added from now on go into this submesh.
    void setSubmesh(int submesh);
    // Pieces added from now on are placed by `m` (position and normal); pieces compose it with their own.
    void setTransform(const glm::mat4& m) { transform_ = m; }
    const glm::mat4& transform() const { return transform_; }

    std::uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv);
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

    // A box of half size `half` about `centre`, its edges rounded to radius `bevel` in
    // `segments` steps (smooth normals over the rounding; 0 keeps sharp edges).
    void box(glm::vec3 centre, glm::vec3 half, float bevel = 0.0f, int segments = 0);
    // A box whose +Z end is scaled by `taper` about the Z axis: from z0 to z1, half size `half` at z0.
    void taperedBox(float z0, float z1, glm::vec2 half, float taper);
    // A solid of revolution about the X axis with `segments` around. The profile's points are
    // (x, radius > 0); the solid lies to the right of its direction of travel (an outer
    // surface runs towards +x). A closed profile wraps; an open one gets flat end caps.
    // Joints sharper than about 35 degrees get a crease, gentler ones stay smooth.
    void lathe(const std::vector<glm::vec2>& profile, int segments, bool closedProfile);
    // A capped cylinder of `radius` from a to b.
    void strut(glm::vec3 a, glm::vec3 b, float radius, int segments);
    // A ring of tube of `radius` swept along a closed path of points in one plane
    // (`planeNormal`), with outward in-plane normals `outward` (one per point).
    void sweepRing(const std::vector<glm::vec3>& path, const std::vector<glm::vec3>& outward, glm::vec3 planeNormal,
                   float radius, int segments);
    // A closed loop in the YZ plane (points with outward normals) extruded across X from
    // x0 to x1, as a band of `thickness` inward from the loop.
    void belt(const std::vector<glm::vec2>& loop, const std::vector<glm::vec2>& outward, float x0, float x1, float thickness);

    int triangleCount() const;
    std::shared_ptr<Mesh> finish(const std::string& name);

private:
    std::vector<glm::vec3> pos_, nor_;
    std::vector<glm::vec2> tex_;
    std::vector<std::vector<std::uint32_t>> submeshes_{1};
    int submesh_ = 0;
    glm::mat4 transform_{1.0f};
};

// Points and outward normals of a rounded rectangle in a plane: `half` its half size,
// corners of `radius` in `segments` steps each (a circle or ellipse when the radius reaches the half size).
struct Loop2 {
    std::vector<glm::vec2> points, outward;
};
Loop2 RoundedRect(glm::vec2 half, float radius, int segments);

} // namespace gb
