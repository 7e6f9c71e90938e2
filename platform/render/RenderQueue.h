#pragma once
// RenderQueue: what there is to draw this frame, gathered from the live MeshRenderers
// without any GL, so the choices it makes can be tested headless:
//   - a renderer that is off, or whose object is inactive, draws nothing;
//   - a mesh that cannot be drawn draws as a plain box filling its bounds, after one
//     warning naming the object;
//   - an unknown texture leaves the surface untextured, after one warning.
#include "platform/render/Material.h"
#include "platform/geometry/Mesh.h"

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace gb {

struct DrawItem {
    const Mesh* mesh = nullptr;          // never null once collected; the finest level of detail
    int submesh = 0;
    const Material* material = nullptr;
    int texture = -1;                    // index into RenderQueue::textures(); -1 untextured
    glm::mat4 model{1.0f};
    glm::vec4 sphere{0.0f};              // world bounding sphere: centre and radius
    float outline = 0.0f;                // the largest half-side of the world box, for the level of detail
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    bool transparent = false;
    bool still = false;                  // unmoved for RenderQueue::kStillCollections collections
};

// An item as one view draws it, with the level of detail chosen for its size there.
struct DrawRef {
    int item = 0;
    const Mesh* mesh = nullptr;
    // The item's bounds hold the eye (the ground, a slab under the machine): it draws after
    // the rest, which mostly stands in front of it, so early depth rejection skips its hidden pixels.
    bool aroundEye = false;
    float distance = 0.0f;   // from the eye: opaque items draw near to far within a batch, for early depth rejection
};

// Six planes (a, b, c, d) with a·x + b·y + c·z + d >= 0 inside.
struct Frustum {
    glm::vec4 planes[6];
    static Frustum FromMatrix(const glm::mat4& viewProj);
    bool Intersects(const glm::vec4& sphere) const;
};

// The light's view and projection for a shadow map of `resolution` texels covering
// `distance` metres of the view ahead of the eye. Its centre moves in steps of
// kShadowFitStep of half that distance, and its edges by whole texels, so that the shadows'
// edges stand still while the camera moves and a map of still casters can be kept for a while.
constexpr float kShadowFitStep = 0.125f;
// Half the side of the square a fit covers: half the distance, and half a step more, so
// that the view's span stays inside wherever the step puts the centre.
float ShadowRadius(float distance);
glm::mat4 FitShadow(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& lightDirection, float distance,
                    int resolution);

// The shadow map's texels per side for a view `viewportHeight` pixels high: as many as the
// view has pixels across the shadowed span's middle (a power of two, rounded down, from
// 256 up to `largest`). More would be shaded for detail the screen cannot show.
int ShadowResolution(float viewportHeight, float fieldOfView, int largest);

class RenderQueue {
public:
    void Collect();
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<std::string>& textures() const { return textureNames_; }

    // The items a camera sees: opaque ones grouped by mesh, submesh and texture, then
    // transparent ones from far to near. pixelsPerRadian (the viewport's height over twice
    // the tangent of half its field of view) sizes each item on screen for its level of detail.
    void Select(const Frustum& view, int cullingMask, const glm::vec3& eye, float pixelsPerRadian,
                std::vector<DrawRef>& opaque, std::vector<DrawRef>& transparent) const;
    // The shadow casters that a light's volume holds, sized at the shadow map's texels per metre.
    void SelectCasters(const Frustum& light, float texelsPerMetre, std::vector<DrawRef>& casters) const;
    // The level of detail for an outline radius (DrawItem::outline) that covers `pixels` pixels.
    static int DetailFor(float pixels);
    // A caster's level of detail for an outline radius of `texels` shadow map texels: its
    // outline may stray twice as far as a lit one's, as the lit pass blurs shadow edges
    // over about two texels and the ground stretches them.
    static int CasterDetailFor(float texels);
    // Collections without a change before an item counts as still: a machine nudged now and
    // then does not rebuild the cached shadows at every nudge.
    static constexpr int kStillCollections = 8;

private:
    int textureIndex(const std::string& name, const std::string& owner);

    std::vector<DrawItem> items_;
    std::vector<std::string> textureNames_;
    std::unordered_map<std::string, int> textureIds_;
};

} // namespace gb
