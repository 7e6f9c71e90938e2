// Bullet shapes from collider descriptions. Scale is baked into the dimensions, so a
// shape is rebuilt when its object's scale changes.
#include "platform/physics/PhysicsImpl.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <cmath>

namespace gb::physics_detail {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kMargin = 0.04f;

float largest(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }

bool buildBox(const ShapeDesc& desc, const glm::vec3& scale, BuiltShape& out, std::string& error) {
    // A negative size counts as its magnitude. Size (2, 1, 1) at scale (1, 1, 3) gives half
    // extents (1, 0.5, 1.5) and a volume of 6.
    const glm::vec3 half = glm::abs(desc.size) * scale * 0.5f;
    if (!finite(half) || half.x <= 0.0f || half.y <= 0.0f || half.z <= 0.0f) {
        error = "has a zero or invalid size";
        return false;
    }
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // The margin sits inside the box; small boxes get a thinner one.
    box->setMargin(std::min(kMargin, 0.2f * std::min({half.x, half.y, half.z})));
    out.volume = 8.0f * half.x * half.y * half.z;
    out.shape = std::move(box);
    return true;
}

bool buildSphere(const ShapeDesc& desc, const glm::vec3& scale, BuiltShape& out, std::string& error) {
    // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 2, 1)
    // becomes 1.
    const float r = std::abs(desc.radius) * largest(scale);
    if (!std::isfinite(r) || r <= 0.0f) {
        error = "has a zero or invalid radius";
        return false;
    }
    out.shape = std::make_unique<btSphereShape>(r);
    out.volume = 4.0f / 3.0f * kPi * r * r * r;
    return true;
}

bool buildCapsule(const ShapeDesc& desc, const glm::vec3& scale, BuiltShape& out, std::string& error) {
    const int axis = std::clamp(desc.direction, 0, 2);
    // The modulo picks the two axes across the capsule: for direction 1 (Y) they are Z and X. The
    // larger scale of the two sets the radius, and the scale along the axis sets the height.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::abs(desc.radius) * across;
    const float length = std::abs(desc.height) * scale[axis];
    if (!std::isfinite(r) || !std::isfinite(length) || r <= 0.0f) {
        error = "has a zero or invalid radius";
        return false;
    }
    // Bullet wants the distance between the cap centres, while the description gives the full
    // height. Height 2 with radius 0.5 leaves 1; a height below the two caps leaves 0, a plain
    // sphere.
    const float cylinder = std::max(length - 2.0f * r, 0.0f);
    if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (axis == 2) out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    else out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    // A cylinder plus two half spheres, with πr² taken out of both terms.
    out.volume = kPi * r * r * (cylinder + 4.0f / 3.0f * r);
    return true;
}

bool buildHull(const std::vector<glm::vec3>& verts, const glm::vec3& scale, BuiltShape& out) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Starting with inverted bounds lets the first vertex set both corners.
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& v : verts) {
        const glm::vec3 p = v * scale;
        // `false` puts off the bounds update, which would otherwise run for each point;
        // recalcLocalAabb does it once after the loop.
        hull->addPoint(toBt(p), false);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    const glm::vec3 ext = hi - lo;
    // A tenth of the largest extent, up to the cap: a hull 0.2 across gets 0.02, and from 0.4
    // upwards it gets 0.04.
    hull->setMargin(std::min(kMargin, 0.1f * std::max(largest(ext), 1e-4f)));
    // This is the volume of the bounding box, not of the hull. The floor keeps flat meshes above
    // zero: 2 × 0 × 2 gives 0.004.
    out.volume = std::max(ext.x, 1e-3f) * std::max(ext.y, 1e-3f) * std::max(ext.z, 1e-3f);
    out.shape = std::move(hull);
    return true;
}

bool buildTriangles(const ShapeDesc& desc, const glm::vec3& scale, BuiltShape& out, std::string& error) {
    const auto& verts = *desc.vertices;
    const auto& idx = *desc.indices;
    if (idx.size() < 3) {
        error = "has no triangles";
        return false;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    // Indices left over after the last full triple are ignored: 7 indices make 2 triangles.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // One bad index fails the whole mesh. Nothing has been stored in `out` yet, so no partial
        // shape is left behind.
        if (idx[i] >= verts.size() || idx[i + 1] >= verts.size() || idx[i + 2] >= verts.size()) {
            error = "has a triangle index out of range";
            return false;
        }
        mesh->addTriangle(toBt(verts[idx[i]] * scale), toBt(verts[idx[i + 1]] * scale),
                          toBt(verts[idx[i + 2]] * scale));
    }
    // The shape keeps only a pointer to the mesh data, so out.mesh must live as long as out.shape.
    // `true` turns on the compressed bounding tree.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    out.mesh = std::move(mesh);
    return true;
}

bool buildMesh(const ShapeDesc& desc, const glm::vec3& scale, bool asHull, BuiltShape& out, std::string& error) {
    if (!desc.vertices || desc.vertices->empty()) {
        error = "has no mesh";
        return false;
    }
    // Checked before either builder runs, so both can rely on finite vertices.
    for (const glm::vec3& v : *desc.vertices)
        if (!finite(v)) {
            error = "has a mesh with an invalid vertex";
            return false;
        }
    // asHull overrides the collider's own choice, because Bullet's triangle mesh shape is meant
    // for objects that do not move dynamically.
    if (asHull || desc.convex) return buildHull(*desc.vertices, scale, out);
    return desc.indices ? buildTriangles(desc, scale, out, error) : (error = "has no triangles", false);
}

} // namespace

bool buildShape(const ShapeDesc& desc, const glm::vec3& scaleIn, bool asHull, BuiltShape& out, std::string& error) {
    // Clears what an earlier build left, so a failure cannot return an old shape.
    out = BuiltShape{};
    // The builders rely on scale factors that are not negative, as they multiply by them without
    // another abs.
    const glm::vec3 scale = glm::abs(scaleIn);
    if (!finite(scale) || !finite(desc.center)) {
        error = "has an invalid scale or centre";
        return false;
    }
    switch (desc.kind) {
    case ShapeDesc::Kind::Box: return buildBox(desc, scale, out, error);
    case ShapeDesc::Kind::Sphere: return buildSphere(desc, scale, out, error);
    case ShapeDesc::Kind::Capsule: return buildCapsule(desc, scale, out, error);
    case ShapeDesc::Kind::Mesh: return buildMesh(desc, scale, asHull, out, error);
    case ShapeDesc::Kind::None: break;
    }
    error = "has no shape";
    return false;
}

} // namespace gb::physics_detail
