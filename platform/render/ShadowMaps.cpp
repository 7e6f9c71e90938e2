/*
 * Keeps a depth map of the still casters and redraws it only when a hash of its inputs differs
 * from the one stored with it. Ensure must come before Render, since it creates the textures and
 * sets the size that the hash, the viewport and the copy use. Render refreshes the still map if
 * needed, then, if anything moves, copies it to the second map and draws the moving casters over
 * it. It leaves in map_ whichever of the two is complete for this frame.
 */
#include "platform/render/ShadowMaps.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>

namespace gb {
namespace {

// Folds `size` bytes into the hash h, eight at a time.
std::uint64_t mix(std::uint64_t h, const void* data, size_t size) {
    // The last step may hold fewer than eight bytes: a size of 12 gives one word of 8 and one of
    // 4, whose other bytes stay zero.
    for (size_t at = 0; at < size; at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, static_cast<const char*>(data) + at, std::min(sizeof word, size - at));
        h = (h ^ word) * 0x100000001b3ull;
        // The multiplication carries differences upwards; this shift brings high bits back down so
        // they count in the next round.
        h ^= h >> 29;
    }
    return h;
}

// What the still casters put into the map: one hash per caster, summed so that their order
// does not count, mixed with the fit and the map's size. Never 0, which means "nothing drawn yet".
std::uint64_t stillKey(const std::vector<DrawRef>& casters, const std::vector<DrawItem>& items,
                       const glm::mat4& lightViewProj, int resolution) {
    constexpr std::uint64_t kSeed = 0xcbf29ce484222325ull;
    std::uint64_t sum = 0;
    for (const DrawRef& c : casters) {
        const DrawItem& d = items[static_cast<size_t>(c.item)];
        // The bytes of the mesh member itself are hashed, so new contents under the same value
        // would not change the key.
        std::uint64_t h = mix(kSeed, &c.mesh, sizeof c.mesh);
        h = mix(h, &d.submesh, sizeof d.submesh);
        // Addition gives the same sum in any order, and unlike xor it does not cancel out two
        // identical casters.
        sum += mix(h, glm::value_ptr(d.model), sizeof(glm::mat4));
    }
    std::uint64_t key = mix(mix(kSeed, glm::value_ptr(lightViewProj), sizeof(glm::mat4)), &resolution, sizeof resolution);
    key = mix(key, &sum, sizeof sum);
    return key ? key : 1;
}

} // namespace

ShadowMaps::~ShadowMaps() {
    // Deleting name 0 does nothing in OpenGL, so targets that Ensure did not fill are fine here.
    // The GL context must still be current.
    for (DepthTarget* t : {&still_, &frame_}) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteTextures(1, &t->map);
    }
}

void ShadowMaps::Ensure(int resolution) {
    resolution = std::clamp(resolution, 256, 4096);
    if (still_.map && resolution == resolution_) return;
    resolution_ = resolution;
    // The new storage holds no casters yet, so the next Render must draw the still map whatever
    // its key.
    stillKey_ = 0;
    for (DepthTarget* t : {&still_, &frame_}) {
        if (!t->fbo) glGenFramebuffers(1, &t->fbo);
        if (!t->map) glGenTextures(1, &t->map);
        glBindTexture(GL_TEXTURE_2D, t->map);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The lit shader reads through sampler2DShadow, which needs this comparison mode; with
        // GL_LEQUAL a lookup gives 1 where the point is no farther than the stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t->map, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so drawing and reading of colour are switched off to keep
        // the framebuffer complete on desktop GL.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool ShadowMaps::Render(const std::vector<DrawRef>& still, const std::vector<DrawRef>& moving,
                        const std::vector<DrawItem>& items, const glm::mat4& lightViewProj, const DrawCasters& draw) {
    const std::uint64_t key = stillKey(still, items, lightViewProj, resolution_);
    const bool cached = key == stillKey_;
    if (!cached) {
        pass(still_.fbo, true, still, draw);
        stillKey_ = key;
    }
    map_ = still_.map;
    if (moving.empty()) return cached;
    // The scissor test would also clip the blit. Both maps share format and size, as a depth copy
    // needs.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.fbo);
    glBlitFramebuffer(0, 0, resolution_, resolution_, 0, 0, resolution_, resolution_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // No clear here, or the still casters just copied would be lost.
    pass(frame_.fbo, false, moving, draw);
    map_ = frame_.map;
    return cached;
}

void ShadowMaps::pass(GLuint fbo, bool clear, const std::vector<DrawRef>& casters, const DrawCasters& draw) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, resolution_, resolution_);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    // Back faces only: a closed caster's far side is enough for its shadow, a flat ground
    // (open, facing the sun) fills no texels, and lit faces cannot shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    // Pushes the stored depth slightly away from the light, more on steep slopes, against surfaces
    // shading themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    draw(casters);
    // Offset and culling are switched off again, but framebuffer, viewport and depth state stay as
    // set, so the next pass must choose its own.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
}

} // namespace gb
