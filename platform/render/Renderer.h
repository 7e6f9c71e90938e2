#pragma once
// Renderer: draws the scene's cameras with OpenGL. Forward shading with one directional
// light and its shadow map, ambient light, linear fog and a sky gradient; draws are
// instanced, one call per mesh, submesh and texture, so thousands of objects cost tens
// of calls. Each camera, lowest depth first: clear (sky, colour, depth or nothing),
// opaque meshes, transparent meshes far to near, particles as camera-facing quads, and
// (main camera, when switched on) the physics debug lines. The HUD goes on top (Hud).
//
// Only the windowed runner and the render benchmark create one: headless runs never touch GL.
#include "platform/render/GlProgram.h"
#include "platform/render/GpuResources.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/ShadowMaps.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gb {

class Camera;
class Light;
struct Environment;

struct RenderStats {
    int drawCalls = 0;       // every glDraw* call of the frame, HUD included once added
    int instances = 0;       // mesh instances drawn, shadow pass included
    int triangles = 0;       // triangles sent to be drawn, shadow pass included
    int culled = 0;          // items a camera left out: outside its view or on a layer it does not show
    int shadowCasters = 0;
    int shadowCached = 0;    // still casters served from the cached shadow map, not drawn again
    int particles = 0;
    int cameras = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the programs and makes the buffers; false with the reason.
    bool Init(std::string& error);
    // Every enabled camera into the default framebuffer of width x height pixels. Below a
    // scale of 1 the cameras draw into a smaller target (scale of each side, kMinViewScale
    // at least), stretched over the framebuffer after: fewer pixels to shade for the
    // software rasteriser or a weak GPU, while the HUD drawn later stays sharp.
    void RenderScene(int width, int height, float scale = 1.0f);
    static constexpr float kMinViewScale = 0.25f;
    static glm::ivec2 ViewSize(int width, int height, float scale);

    GLuint Texture(const std::string& name) { return textures_.Get(name); }
    RenderStats& stats() { return stats_; }
    bool physicsLines = false;   // draw the physics debug lines over the main camera's view

private:
    bool compileLit(GlProgram& program, bool textured, std::string& error);
    void setLitUniforms(const GlProgram& program, const glm::mat4& viewProj, const glm::vec3& eye, const Light* light,
                        const Environment& env);
    void renderShadows(const Camera& camera, const Light& light, const Environment& env);
    void renderCamera(const Camera& camera, const Light* light, const Environment& env, int width, int height);
    void drawSky(const glm::mat4& viewProj, const Light* light, const Environment& env);
    void drawItems(const std::vector<DrawRef>& order, bool shadowPass, bool grouped);
    void drawParticles(const Camera& camera, const glm::mat4& viewProj);
    void drawPhysicsLines(const glm::mat4& viewProj);
    void ensureViewTarget(glm::ivec2 size);

    GlProgram lit_, litPlain_, shadow_, sky_, particle_, line_;
    GpuMeshes meshes_;
    GpuTextures textures_;
    RenderQueue queue_;
    GLuint instanceBuffer_ = 0, emptyVao_ = 0;
    GLuint streamVao_ = 0, streamBuffer_ = 0;   // particles and lines
    ShadowMaps shadows_;
    GLuint viewFbo_ = 0, viewBuffers_[2] = {0, 0};   // colour and depth of a scaled view
    glm::ivec2 viewSize_{0, 0};
    GLuint target_ = 0;                                // the framebuffer the cameras draw into
    glm::mat4 shadowMatrix_{1.0f};
    bool shadowsOn_ = false;
    std::vector<Camera*> cameras_;
    std::vector<DrawRef> opaque_, transparent_, casters_, stillCasters_, movingCasters_;
    std::vector<float> instanceData_, streamData_;
    RenderStats stats_;
    int frame_ = 0;
};

} // namespace gb
