#pragma once
// ShadowMaps: the sun's depth maps. Still casters go into a map of their own, drawn again
// only when the fit or the set of still casters changes; a frame with moving casters copies
// it and draws those over the copy. The renderer fits the light and picks the casters.
#include "platform/render/Gl.h"
#include "platform/render/RenderQueue.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace gb {

class ShadowMaps {
public:
    ShadowMaps() = default;
    ~ShadowMaps();
    ShadowMaps(const ShadowMaps&) = delete;
    ShadowMaps& operator=(const ShadowMaps&) = delete;

    // Both maps `resolution` texels square (256..4096); a new size forgets the still map.
    void Ensure(int resolution);
    int resolution() const { return resolution_; }

    // Draws the casters for this fit with `draw` (which binds its program and draws the
    // casters it is given into the bound framebuffer). True when the still casters came
    // from the cached map. map() is then the map the lit pass samples.
    using DrawCasters = std::function<void(const std::vector<DrawRef>&)>;
    bool Render(const std::vector<DrawRef>& still, const std::vector<DrawRef>& moving, const std::vector<DrawItem>& items,
                const glm::mat4& lightViewProj, const DrawCasters& draw);
    GLuint map() const { return map_; }

private:
    struct DepthTarget {
        GLuint fbo = 0, map = 0;
    };
    void pass(GLuint fbo, bool clear, const std::vector<DrawRef>& casters, const DrawCasters& draw);

    // The still casters alone, and each frame's copy of it with the moving casters drawn in.
    DepthTarget still_, frame_;
    GLuint map_ = 0;
    std::uint64_t stillKey_ = 0;   // what still_ holds; 0 when nothing yet
    int resolution_ = 0;
};

} // namespace gb
