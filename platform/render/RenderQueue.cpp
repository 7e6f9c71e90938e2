/*
 * Decides what is drawn, in what order and how finely. Collect turns the live mesh renderers into
 * items, one per submesh with triangles, and has to run before the selections, which only read
 * that list. Select culls the items for a camera and SelectCasters for a light; both pick a level
 * of detail and return sorted references by item index, which the next Collect makes stale. The
 * free functions supply the frustum and the shadow projection.
 */
#include "platform/render/RenderQueue.h"

#include "platform/core/Log.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace gb {
namespace {

// The box that stands in for a mesh that cannot be drawn: its bounds, or a unit cube.
glm::mat4 standInBox(const Mesh& mesh) {
    const Bounds& b = mesh.bounds();
    // The floor of 0.01 keeps a flat mesh's box from collapsing to no thickness.
    const glm::vec3 size = glm::max(b.size(), glm::vec3(0.01f));
    if (mesh.vertices().empty()) return glm::mat4(1.0f);
    return glm::scale(glm::translate(glm::mat4(1.0f), b.center), size);
}

glm::vec4 boundingSphere(const glm::mat4& model, const Bounds& local) {
    const glm::vec3 centre(model * glm::vec4(local.center, 1.0f));
    // The largest axis scale covers uneven scaling: extents of (1, 1, 1) scaled by (1, 2, 3) give
    // a radius of 1.73 * 3 = 5.2. The sphere may be too big but not too small.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    return {centre, glm::length(local.extents) * scale};
}

// The largest half-side of the mesh's box in the world: a round part's radius is no more,
// while the bounding sphere overstates a sphere's by up to the square root of 3.
float outlineRadius(const glm::mat4& model, const Bounds& local) {
    return std::max({local.extents.x * glm::length(glm::vec3(model[0])), local.extents.y * glm::length(glm::vec3(model[1])),
                     local.extents.z * glm::length(glm::vec3(model[2]))});
}

} // namespace

Frustum Frustum::FromMatrix(const glm::mat4& m) {
    Frustum f;
    // glm indexes by column first, so each row is gathered across the four columns.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Each half of
    // that is one sum or difference of rows.
    f.planes[0] = row3 + row0;
    f.planes[1] = row3 - row0;
    f.planes[2] = row3 + row1;
    f.planes[3] = row3 - row1;
    f.planes[4] = row3 + row2;
    f.planes[5] = row3 - row2;
    // Unit normals make the plane test a true distance, which Intersects compares with a radius.
    for (auto& p : f.planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    return f;
}

// Rejects a sphere only when it lies wholly behind one plane. One just outside a corner may pass,
// which costs a draw but loses nothing visible.
bool Frustum::Intersects(const glm::vec4& s) const {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), glm::vec3(s)) + p.w < -s.w) return false;
    return true;
}

float ShadowRadius(float distance) {
    // For a distance of 40 the span is 20, the step 2.5 and the radius 21.25: the extra 1.25 is
    // the most that rounding moves the centre along an axis.
    const float span = std::max(distance, 1.0f) * 0.5f;
    return span * (1.0f + 0.5f * kShadowFitStep);
}

glm::mat4 FitShadow(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& lightDirection, float distance,
                    int resolution) {
    const float span = std::max(distance, 1.0f) * 0.5f, radius = ShadowRadius(distance);
    const glm::vec3 dir = glm::normalize(lightDirection);
    // lookAt needs an up vector that is not parallel to the view, so a nearly vertical light uses
    // z.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The centre of the span ahead, on a grid of the light's axes: the fit holds still
    // while the eye moves within a step.
    const glm::mat3 toLight(glm::lookAt(glm::vec3(0.0f), dir, up));
    const float step = span * kShadowFitStep;
    // Rounds in the light's axes and turns back with the transpose, the inverse of a rotation.
    // With a step of 2.5, a coordinate of 6.0 snaps to 5.0 and one of 6.3 to 7.5. forward has to
    // be of unit length.
    const glm::vec3 centre = glm::transpose(toLight) * (glm::round(toLight * (eye + forward * span) / step) * step);
    // Standing three radii back with a depth of six puts the centre mid-depth, so casters between
    // the light and the view are kept.
    const glm::mat4 view = glm::lookAt(centre - dir * radius * 3.0f, centre, up);
    glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 6.0f);
    const glm::vec4 origin = proj * view * glm::vec4(0, 0, 0, 1);
    const float half = static_cast<float>(resolution) * 0.5f;
    const glm::vec2 texel(origin.x * half, origin.y * half);
    // Shifts the world origin onto a whole texel: at resolution 1024, an origin at 0.1 is texel
    // 51.2 and moves by -0.2 / 512. The projection is orthographic, so the same shift applies to
    // every point.
    proj[3][0] += (std::round(texel.x) - texel.x) / half;
    proj[3][1] += (std::round(texel.y) - texel.y) / half;
    return proj * view;
}

int ShadowResolution(float viewportHeight, float fieldOfView, int largest) {
    // The span is as wide as it is deep; at its middle the view is 2 * r * tan(fov / 2) across.
    const float texels = viewportHeight / std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // A view 1080 high with a 60 degree field gives 1870 texels, so the side stops at 1024 if
    // largest allows it.
    int side = 256;
    while (side * 2 <= texels && side * 2 <= largest) side *= 2;
    return std::min(side, std::max(largest, 256));
}

int RenderQueue::textureIndex(const std::string& name, const std::string& owner) {
    if (name.empty()) return -1;
    if (!ProceduralTextures::Known(name)) {
        Log::WarnOnce("texture '" + name + "' of '" + owner + "' does not exist; it draws without one");
        return -1;
    }
    // An index is the name's position in textureNames_. Collect never clears the names, so an
    // index holds for the queue's lifetime.
    auto [it, added] = textureIds_.try_emplace(name, static_cast<int>(textureNames_.size()));
    if (added) textureNames_.push_back(name);
    return it->second;
}

// The items hold plain pointers to meshes and materials owned elsewhere, so they are good only
// while those owners live.
void RenderQueue::Collect() {
    items_.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (r->destroyed() || !r->isActiveAndEnabled()) continue;
        const auto* filter = r->gameObject()->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh) continue;
        const Mesh* mesh = filter->sharedMesh.get();
        const std::string& owner = r->gameObject()->name;
        DrawItem item;
        item.model = r->transform()->localToWorld();
        r->stillCollections_ = item.model == r->collectedModel_ ? r->stillCollections_ + 1 : 0;
        r->collectedModel_ = item.model;
        item.still = r->stillCollections_ >= kStillCollections;
        item.layer = r->gameObject()->layer();
        item.castShadows = r->castShadows;
        item.receiveShadows = r->receiveShadows;
        int submeshes = mesh->subMeshCount();
        if (const std::string& problem = mesh->problem(); !problem.empty()) {
            Log::WarnOnce("the mesh of '" + owner + "' cannot be drawn (" + problem + "); it draws as a plain box");
            item.model = item.model * standInBox(*mesh);
            mesh = Mesh::Primitive("box").get();
            submeshes = 1;
        }
        item.mesh = mesh;
        // Measured after the possible swap to the box, so matrix and bounds belong to the same
        // mesh.
        item.sphere = boundingSphere(item.model, mesh->bounds());
        item.outline = outlineRadius(item.model, mesh->bounds());
        for (int s = 0; s < submeshes; ++s) {
            // An empty submesh is skipped but keeps its number, so later ones still get their own
            // materials.
            if (mesh->GetTriangles(s).empty()) continue;
            item.submesh = s;
            item.material = &r->materialFor(s);
            item.texture = textureIndex(item.material->texture, owner);
            item.transparent = item.material->transparent();
            items_.push_back(item);
        }
    }
}

int RenderQueue::DetailFor(float pixels) {
    // n segments stay within two pixels of the true outline up to a radius of
    // 2 / (1 - cos(pi / n)) pixels: 4 up to 6.8, 8 up to 26, 12 up to 58.
    if (pixels < 6.8f) return 3;
    // Higher numbers are coarser, and a limit belongs to the finer side: 20 pixels give 2, 26 give
    // 1.
    if (pixels < 26.0f) return 2;
    if (pixels < 58.0f) return 1;
    return 0;
}

// Halving doubles the limits: 13 texels count as 6.5 and give 3, where a lit outline of 13 pixels
// gets 2.
int RenderQueue::CasterDetailFor(float texels) { return DetailFor(texels * 0.5f); }

namespace {

bool byBatch(const DrawRef& a, const DrawRef& b, const std::vector<DrawItem>& items) {
    const DrawItem &x = items[static_cast<size_t>(a.item)], &y = items[static_cast<size_t>(b.item)];
    // false sorts before true, so items around the eye come last. Mesh addresses serve only to
    // bring equal meshes together.
    return std::tie(a.aroundEye, a.mesh, x.submesh, x.texture, a.distance, a.item) <
           std::tie(b.aroundEye, b.mesh, y.submesh, y.texture, b.distance, b.item);
}

} // namespace

void RenderQueue::Select(const Frustum& view, int cullingMask, const glm::vec3& eye, float pixelsPerRadian,
                         std::vector<DrawRef>& opaque, std::vector<DrawRef>& transparent) const {
    opaque.clear();
    transparent.clear();
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const DrawItem& d = items_[static_cast<size_t>(i)];
        // The unsigned cast makes the shift bring in zeros. The layer has to be within 0 to 31.
        if (!((static_cast<unsigned>(cullingMask) >> d.layer) & 1u) || !view.Intersects(d.sphere)) continue;
        // The floor keeps the division below finite when the eye sits at an item's centre.
        const float distance = std::max(glm::distance(glm::vec3(d.sphere), eye), 1e-3f);
        // Half a metre at 10 metres with 1000 pixels per radian covers 50 pixels, which gives
        // level 1.
        const Mesh* mesh = Mesh::Detail(*d.mesh, DetailFor(d.outline / distance * pixelsPerRadian));
        (d.transparent ? transparent : opaque).push_back({i, mesh, d.sphere.w > distance, distance});
    }
    // Every key ends in the item, so std::sort (which, unlike a stable sort, takes no memory) gives one order.
    std::sort(opaque.begin(), opaque.end(), [this](const DrawRef& a, const DrawRef& b) { return byBatch(a, b, items_); });
    // Blending needs what lies behind drawn first, so distance is compared the other way round,
    // with ties in item order.
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawRef& a, const DrawRef& b) { return std::tie(b.distance, a.item) < std::tie(a.distance, b.item); });
}

void RenderQueue::SelectCasters(const Frustum& light, float texelsPerMetre, std::vector<DrawRef>& casters) const {
    casters.clear();
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const DrawItem& d = items_[static_cast<size_t>(i)];
        if (!d.castShadows || d.transparent || !light.Intersects(d.sphere)) continue;
        // No distance enters here, as an orthographic light shows a caster at the same size
        // wherever it stands.
        casters.push_back({i, Mesh::Detail(*d.mesh, CasterDetailFor(d.outline * texelsPerMetre)), false, 0.0f});
    }
    // Textures do not matter to depth: batches by mesh and submesh only.
    std::sort(casters.begin(), casters.end(), [this](const DrawRef& a, const DrawRef& b) {
        return std::tie(a.mesh, items_[static_cast<size_t>(a.item)].submesh, a.item) <
               std::tie(b.mesh, items_[static_cast<size_t>(b.item)].submesh, b.item);
    });
}

} // namespace gb
