/*
 * Draws a frame by collecting the scene's items once into queue_, filling at most one shadow map,
 * and then running the cameras over those same items. The DrawRef lists hold indices into
 * queue_.items(), so they are valid only until the next Collect. RenderScene settles target_,
 * shadowMatrix_ and shadowsOn_ before the first camera, because the camera passes read them.
 * Passes also hand GL state to one another, so a change to the depth mask, culling or active
 * texture unit has to be checked against the pass that follows. Init must have succeeded first,
 * and the GL context must be current throughout, destruction included.
 */
#include "platform/render/Renderer.h"

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shaders.h"
#include "platform/ui/Screen.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gb {
namespace {

// Model matrix, normal matrix, colour, texture offset and scale, then emission with the packed
// flags: 37 floats, or 148 bytes. writeInstance and bindInstanceAttributes both hard-code this
// layout, so all three must change together.
constexpr int kInstanceFloats = 16 + 9 + 4 + 4 + 4;
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
constexpr float kFlagUnlit = 1.0f, kFlagReceivesShadows = 2.0f;
constexpr float kSunScale = 1.6f;   // the sun's share of light in linear terms, against the sky's

// Uniform indices, in the order each program's Compile names them.
enum LitUniform {
    kLitViewProj, kLitShadowMatrix, kLitShadowNormalOffset, kLitLightDir, kLitLightColor, kLitShadowStrength,
    kLitAmbient, kLitEye, kLitFogColor, kLitFog, kLitTexture, kLitShadowMap, kLitGroundLight, kLitShadowTexel
};
enum SkyUniform { kSkyInvViewProj, kSkyTop, kSkyHorizon, kSkyGround, kSkySunDir, kSkySunColor, kSkyFogColor };
constexpr int kViewProj = 0;   // the shadow, particle and line programs' only uniform

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }
// Approximates display to linear colour with a 2.2 power. Negative channels are raised to zero
// first, since pow is undefined for a negative base.
glm::vec3 linear(const Color& c) { return glm::pow(glm::max(rgb(c), glm::vec3(0.0f)), glm::vec3(2.2f)); }

// Flags, roughness and metal in steps of 1/15, packed as whole numbers into one float.
float surfaceFlags(const Material& m, bool receiveShadows) {
    const auto step = [](float x) { return std::round(std::clamp(x, 0.0f, 1.0f) * 15.0f); };
    // Flags take 0 to 3, roughness 0 to 60 in fours and metal 0 to 960 in 64s, so the parts never
    // overlap. An unlit surface that receives shadows, with roughness 0.5 and metal 1, gives 1 + 2
    // + 4 * 8 + 64 * 15 = 995. The largest value is 1023, which a float holds exactly.
    return (m.unlit ? kFlagUnlit : 0.0f) + (receiveShadows ? kFlagReceivesShadows : 0.0f) + 4.0f * step(m.roughness) +
           64.0f * step(m.metallic);
}

// A software driver allocates its vertex and binning storage anew for every draw and frees
// it after; by default the C library hands that memory back to the kernel at once, and
// each frame then pays for the kernel clearing fresh pages (about half of the drawing
// thread's time at 2,000 objects). Keeping freed memory in the process removes that.
void keepFreedMemory() {
#if defined(__GLIBC__)
    // Both settings cover the whole process. Blocks below 32 MiB come from the heap rather than
    // their own mapping, and up to 256 MiB of free space may stay at the heap's top.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

void writeInstance(float* out, const DrawItem& d) {
    std::copy_n(glm::value_ptr(d.model), 16, out);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // scale of (2, 1, 1) becomes (0.5, 1, 1) for normals. Their length is not restored here.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
    std::copy_n(glm::value_ptr(normal), 9, out + 16);
    const Material& m = *d.material;
    const float inst[12] = {m.color.r,          m.color.g,          m.color.b,           m.color.a,
                            m.mainTextureOffset.x, m.mainTextureOffset.y, m.mainTextureScale.x, m.mainTextureScale.y,
                            m.emission.r,       m.emission.g,       m.emission.b,
                            surfaceFlags(m, d.receiveShadows)};
    // Starts at 25, after the 16 and 9 matrix floats, and fills the record to its 37th float.
    std::copy_n(inst, 12, out + 25);
}

// Points the instance attributes at `first` instances into the bound instance buffer.
void bindInstanceAttributes(size_t first) {
    // The draw call is given no base instance, so a batch picks its start by shifting the
    // attribute pointers. For first = 2 the base is 296 bytes, and the colour is read from 296 +
    // 25 * 4 = 396.
    const size_t base = first * kInstanceStride;
    const auto attrib = [base](GLuint index, GLint size, int floatOffset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + static_cast<size_t>(floatOffset) * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(index, 1);
    };
    // A matrix attribute takes one location per column, so the model uses four in a row and the
    // normal matrix three.
    for (int c = 0; c < 4; ++c) attrib(static_cast<GLuint>(Shaders::kModel + c), 4, c * 4);
    for (int c = 0; c < 3; ++c) attrib(static_cast<GLuint>(Shaders::kNormal + c), 3, 16 + c * 3);
    attrib(Shaders::kColor, 4, 25);
    attrib(Shaders::kUvTransform, 4, 29);
    attrib(Shaders::kEmission, 4, 33);
}

// Particles and lines: position then the rest, tightly packed floats.
void bindStreamAttributes(std::initializer_list<std::pair<GLint, int>> layout) {
    // Pairs are (float count, attribute index). The stride has to be summed before the first
    // pointer is set: {{3, 0}, {2, 1}, {4, 2}} gives 9 floats, or 36 bytes, with attributes at
    // bytes 0, 12 and 20.
    int stride = 0;
    for (const auto& [size, _] : layout) stride += size;
    int offset = 0;
    for (const auto& [size, index] : layout) {
        glEnableVertexAttribArray(static_cast<GLuint>(index));
        glVertexAttribPointer(static_cast<GLuint>(index), size, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                              reinterpret_cast<const void*>(static_cast<size_t>(offset) * sizeof(float)));
        offset += size;
    }
}

} // namespace

Renderer::Renderer() = default;

// glDelete* ignores the name 0, so members that were never created, such as the view target of a
// renderer that always ran at full scale, need no check.
Renderer::~Renderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &streamBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteFramebuffers(1, &viewFbo_);
    glDeleteRenderbuffers(2, viewBuffers_);
}

// The lit program comes in two builds: with the texture, and without for the many
// surfaces that have none (a texture lookup is the dearest step on a software rasteriser).
bool Renderer::compileLit(GlProgram& program, bool textured, std::string& error) {
    const std::string fragment = std::string(textured ? "#define TEXTURED\n" : "") + Shaders::kLitFragment;
    if (!program.Compile(textured ? "lit" : "lit (plain)", Shaders::kLitVertex, fragment,
                         {"uViewProj", "uShadowMatrix", "uShadowNormalOffset", "uLightDir", "uLightColor", "uShadowStrength",
                          "uAmbient", "uEye", "uFogColor", "uFog", "uTexture", "uShadowMap", "uGroundLight", "uShadowTexel"},
                         error))
        return false;
    // glUniform1i acts on the program in use, hence Use first. The units never change, so they are
    // set once: 0 for the surface texture and 1 for the shadow map, matching what renderCamera and
    // drawItems bind.
    program.Use();
    glUniform1i(program.at(kLitTexture), 0);
    glUniform1i(program.at(kLitShadowMap), 1);
    return true;
}

bool Renderer::Init(std::string& error) {
    // The chain stops at the first program that fails, so error keeps that program's reason, and
    // the buffers and vertex arrays below are not created.
    const bool ok =
        compileLit(lit_, true, error) && compileLit(litPlain_, false, error) &&
        shadow_.Compile("shadow", Shaders::kShadowVertex, Shaders::kShadowFragment, {"uLightViewProj"}, error) &&
        sky_.Compile("sky", Shaders::kSkyVertex, Shaders::kSkyFragment,
                     {"uInvViewProj", "uTop", "uHorizon", "uGround", "uSunDir", "uSunColor", "uFogColor"}, error) &&
        particle_.Compile("particle", Shaders::kParticleVertex, Shaders::kParticleFragment, {"uViewProj"}, error) &&
        line_.Compile("line", Shaders::kLineVertex, Shaders::kLineFragment, {"uViewProj"}, error);
    if (!ok) return false;
    keepFreedMemory();
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &streamBuffer_);
    // The sky has no vertex data, but a core profile still refuses to draw without a vertex array
    // bound, so it gets an empty one.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &streamVao_);
    return true;
}

// The scene ------------------------------------------------------------------------------

glm::ivec2 Renderer::ViewSize(int width, int height, float scale) {
    // A NaN or infinite scale counts as 1, and the rest is clamped to 0.25 to 1. 1280 x 720 at 0.1
    // therefore becomes 320 x 180. Each side is at least 1, even for a window side of 0.
    const float s = std::clamp(std::isfinite(scale) ? scale : 1.0f, kMinViewScale, 1.0f);
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * s))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * s)))};
}

void Renderer::ensureViewTarget(glm::ivec2 size) {
    // Storage is reallocated only when the size changes, under the same names. The early return
    // binds nothing, so the caller must bind the framebuffer itself.
    if (viewFbo_ && size == viewSize_) return;
    if (!viewFbo_) {
        glGenFramebuffers(1, &viewFbo_);
        glGenRenderbuffers(2, viewBuffers_);
    }
    viewSize_ = size;
    glBindRenderbuffer(GL_RENDERBUFFER, viewBuffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, viewBuffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, viewFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, viewBuffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, viewBuffers_[1]);
}

void Renderer::RenderScene(int width, int height, float scale) {
    // The new number is passed to meshes_ with each Bind and to Evict at the end, so it has to
    // advance before anything is drawn.
    ++frame_;
    stats_ = {};
    const glm::ivec2 view = ViewSize(width, height, scale);
    // Compares the rounded sizes, not the scale: when both sides come out equal the cameras draw
    // straight into the window and no blit is needed.
    const bool scaled = view.x != width || view.y != height;
    target_ = 0;
    if (scaled) {
        ensureViewTarget(view);
        target_ = viewFbo_;
    }
    queue_.Collect();
    const Environment env = RenderSettings::Current();
    const Light* light = Light::Main();
    Camera::allCameras(cameras_);
    const std::vector<Camera*>& cameras = cameras_;
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, view.x, view.y);
    // glClear obeys both the scissor test and the depth mask, so leftovers from earlier drawing
    // would leave part of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.05f, 0.05f, 0.06f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // One shadow map per frame, fitted to the main camera's view (or the first camera's).
    shadowsOn_ = false;
    if (light && light->shadows && !cameras.empty()) {
        const Camera* main = Camera::main();
        renderShadows(main ? *main : *cameras.front(), *light, env);
    }
    for (const Camera* cam : cameras) renderCamera(*cam, light, env, view.x, view.y);
    stats_.cameras = static_cast<int>(cameras.size());
    // A blit is cut by the scissor test too, and the last camera's rectangle is still set.
    glDisable(GL_SCISSOR_TEST);
    if (scaled) {
        // The view up to the window's size; the HUD then draws on top at full resolution.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, viewFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Copies colour only, which is also what allows GL_LINEAR, since depth can be blitted only
        // with GL_NEAREST.
        glBlitFramebuffer(0, 0, view.x, view.y, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    // Runs after the last Bind of the frame, so meshes drawn in it already carry the current
    // number.
    meshes_.Evict(frame_);
}

// One map per frame, fitted to the camera's view.
void Renderer::renderShadows(const Camera& camera, const Light& light, const Environment& env) {
    // Ensure comes before resolution() is read, so the fit and the caster selection below use the
    // size the map really has.
    shadows_.Ensure(ShadowResolution(camera.pixelRect().w, camera.fieldOfView, env.shadowResolution));
    const int resolution = shadows_.resolution();
    const Transform* ct = camera.transform();
    const glm::mat4 lightViewProj = FitShadow(ct->position(), ct->forward(), light.direction(), env.shadowDistance, resolution);
    // The last factor is shadow texels per world unit: half the map's side over the radius it
    // covers. A 2048 map over a radius of 40 gives 1024 / 40 = 25.6.
    queue_.SelectCasters(Frustum::FromMatrix(lightViewProj), static_cast<float>(resolution) * 0.5f / ShadowRadius(env.shadowDistance),
                         casters_);
    stats_.shadowCasters = static_cast<int>(casters_.size());
    const auto& items = queue_.items();
    stillCasters_.clear();
    movingCasters_.clear();
    // Still casters are kept apart so their part of the map can be reused between frames. Both
    // lists keep the order of casters_, so equal neighbours can still be batched.
    for (const DrawRef& c : casters_) (items[static_cast<size_t>(c.item)].still ? stillCasters_ : movingCasters_).push_back(c);
    const auto draw = [this, &lightViewProj](const std::vector<DrawRef>& casters) {
        // The callback sets its own program and matrix, so it does not depend on what was in use
        // when shadows_ calls it.
        shadow_.Use();
        glUniformMatrix4fv(shadow_.at(kViewProj), 1, GL_FALSE, glm::value_ptr(lightViewProj));
        drawItems(casters, true, true);
    };
    if (shadows_.Render(stillCasters_, movingCasters_, items, lightViewProj, draw))
        stats_.shadowCached = static_cast<int>(stillCasters_.size());
    // The cameras must draw into target_, whichever framebuffer the shadow pass left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, target_);

    // Halves, then shifts by 0.5, taking clip coordinates from -1..1 to the 0..1 of texture
    // lookups: -1 becomes 0 and 1 becomes 1.
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    shadowMatrix_ = bias * lightViewProj;
    shadowsOn_ = true;
}

void Renderer::renderCamera(const Camera& cam, const Light* light, const Environment& env, int width, int height) {
    const glm::vec4 r = cam.pixelRect();
    // The camera's rectangle is in Screen pixels; the framebuffer may differ while a resize lands.
    const float sx = static_cast<float>(width) / static_cast<float>(std::max(Screen::width, 1));
    const float sy = static_cast<float>(height) / static_cast<float>(std::max(Screen::height, 1));
    // With a 1920 x 1080 Screen and a 960 x 540 target both factors are 0.5, so a right-half
    // rectangle (960, 0, 960, 1080) becomes (480, 0, 480, 540).
    const GLint x = static_cast<GLint>(r.x * sx), y = static_cast<GLint>(r.y * sy);
    const GLsizei w = static_cast<GLsizei>(r.z * sx), h = static_cast<GLsizei>(r.w * sy);
    // An empty rectangle draws nothing, though RenderScene still includes the camera in
    // stats_.cameras.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport does not limit glClear. The scissor keeps this camera's clear off the other
    // cameras' rectangles.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);

    const glm::mat4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
    case CameraClear::Sky: glClear(GL_DEPTH_BUFFER_BIT); break;   // the sky fills what the opaque pass leaves
    case CameraClear::SolidColor:
        glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClear::Nothing: break;
    }

    const glm::vec3 eye = cam.transform()->position();
    // Pixels per radian at the view's centre, from a vertical field of view in degrees. At 1080
    // pixels and 60 degrees it is 540 / 0.577, about 935, so an object 1 unit wide at distance 10
    // covers about 94 pixels.
    const float pixelsPerRadian = static_cast<float>(h) * 0.5f / std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    queue_.Select(Frustum::FromMatrix(viewProj), cam.cullingMask, eye, pixelsPerRadian, opaque_, transparent_);
    // Adds up over the cameras, so an item that two of them leave out counts twice.
    stats_.culled += static_cast<int>(queue_.items().size() - opaque_.size() - transparent_.size());

    // Uniform values belong to a program, and a batch may use either build, so both are filled.
    for (const GlProgram* program : {&lit_, &litPlain_}) setLitUniforms(*program, viewProj, eye, light, env);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowsOn_ ? shadows_.map() : 0);
    // drawItems binds surface textures without choosing a unit, so unit 0 has to be active again
    // here or they would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);   // the world is left-handed; the view's z flip mirrors the winding
    glDisable(GL_BLEND);
    drawItems(opaque_, false, true);
    if (cam.clearFlags == CameraClear::Sky) {
        drawSky(viewProj, light, env);
        // drawSky turns culling off, and the transparent meshes need it on.
        glEnable(GL_CULL_FACE);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the opaque depth but write none, so one does
    // not hide another drawn after it.
    glDepthMask(GL_FALSE);
    drawItems(transparent_, false, false);
    drawParticles(cam, viewProj);
    if (physicsLines && &cam == Camera::main()) drawPhysicsLines(viewProj);
    // The next camera's depth clear has no effect unless depth writes are back on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void Renderer::setLitUniforms(const GlProgram& program, const glm::mat4& viewProj, const glm::vec3& eye, const Light* light,
                              const Environment& env) {
    program.Use();
    glUniformMatrix4fv(program.at(kLitViewProj), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(program.at(kLitShadowMatrix), 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
    // World size of one shadow texel: the covered width over the map's side. A radius of 80 at
    // 2048 gives 160 / 2048, about 0.078, and a normal offset of about 0.117. The lower bound of 1
    // avoids dividing by zero while no map exists.
    const float texelWorld = 2.0f * ShadowRadius(env.shadowDistance) / static_cast<float>(std::max(shadows_.resolution(), 1));
    glUniform1f(program.at(kLitShadowNormalOffset), texelWorld * 1.5f);
    // direction() is the way the light travels, so it is negated to point at the light. Without a
    // light the vector points up and the colour is black.
    const glm::vec3 toLight = light ? -glm::normalize(light->direction()) : glm::vec3(0, 1, 0);
    const glm::vec3 lightColor = light ? linear(light->color) * light->intensity * kSunScale : glm::vec3(0.0f);
    glUniform3fv(program.at(kLitLightDir), 1, glm::value_ptr(toLight));
    glUniform3fv(program.at(kLitLightColor), 1, glm::value_ptr(lightColor));
    glUniform1f(program.at(kLitShadowStrength), shadowsOn_ ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f);
    glUniform1f(program.at(kLitShadowTexel), 1.0f / static_cast<float>(std::max(shadows_.resolution(), 1)));
    // Sky light from above takes a little of the sky's blue; light from below a little of the ground's colour.
    const glm::vec3 ambient = linear(env.ambientLight);
    const glm::vec3 skyLight = ambient * 0.9f + linear(env.skyTop) * 0.25f;
    const glm::vec3 groundLight = ambient * 0.45f + linear(env.skyGround) * 0.2f;
    glUniform3fv(program.at(kLitAmbient), 1, glm::value_ptr(skyLight));
    glUniform3fv(program.at(kLitGroundLight), 1, glm::value_ptr(groundLight));
    glUniform3fv(program.at(kLitEye), 1, glm::value_ptr(eye));
    glUniform3fv(program.at(kLitFogColor), 1, glm::value_ptr(rgb(env.fogColor)));
    // Sends the reciprocal of the fog range. From 60 to 400 the span is 340, so a distance of 230
    // is (230 - 60) / 340 = 0.5 of the way. The floor keeps the span positive when the end is not
    // beyond the start.
    const float span = std::max(env.fogEnd - env.fogStart, 1e-3f);
    glUniform3f(program.at(kLitFog), env.fogStart, 1.0f / span, env.fog ? 1.0f : 0.0f);
}

// Draws the items in `order`: runs with the same mesh, submesh and texture become one
// instanced call when grouped; transparent ones keep their far-to-near order.
void Renderer::drawItems(const std::vector<DrawRef>& order, bool shadowPass, bool grouped) {
    if (order.empty()) return;
    const auto& items = queue_.items();
    // The whole list goes up in one buffer, in drawing order, so a batch is simply a range of it
    // starting at first.
    instanceData_.resize(order.size() * kInstanceFloats);
    for (size_t i = 0; i < order.size(); ++i)
        writeInstance(&instanceData_[i * kInstanceFloats], items[static_cast<size_t>(order[i].item)]);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(),
                 GL_STREAM_DRAW);
    stats_.instances += static_cast<int>(order.size());
    for (size_t first = 0; first < order.size();) {
        const DrawRef& ref = order[first];
        const DrawItem& d = items[static_cast<size_t>(ref.item)];
        size_t last = first + 1;
        // Only neighbours merge: meshes A A B A take three calls, so the list's sorting decides
        // how many are needed. The shadow pass ignores textures, which lets runs with different
        // ones join.
        while (grouped && last < order.size()) {
            const DrawItem& e = items[static_cast<size_t>(order[last].item)];
            if (order[last].mesh != ref.mesh || e.submesh != d.submesh || (!shadowPass && e.texture != d.texture)) break;
            ++last;
        }
        const GpuMesh& g = meshes_.Bind(*ref.mesh, frame_);
        // Attribute pointers capture the buffer bound when they are set, and Bind may have left a
        // different one, so the instance buffer is bound again between the two.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        bindInstanceAttributes(first);
        if (!shadowPass) {
            // Every batch binds its program: the sky, drawn between the opaque and the
            // transparent pass, leaves its own bound.
            (d.texture >= 0 ? lit_ : litPlain_).Use();
            // A negative texture index means the surface has none. Otherwise it indexes
            // queue_.textures(), whose entry is the name to look up.
            if (d.texture >= 0) glBindTexture(GL_TEXTURE_2D, textures_.Get(queue_.textures()[static_cast<size_t>(d.texture)]));
        }
        const GpuMesh::Range& range = g.submeshes[static_cast<size_t>(d.submesh)];
        glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(range.offset),
                                static_cast<GLsizei>(last - first));
        ++stats_.drawCalls;
        // Three indices make a triangle, so a 36-index submesh with 10 instances adds 120.
        stats_.triangles += range.count / 3 * static_cast<int>(last - first);
        first = last;
    }
    glBindVertexArray(0);
}

void Renderer::drawSky(const glm::mat4& viewProj, const Light* light, const Environment& env) {
    sky_.Use();
    glUniformMatrix4fv(sky_.at(kSkyInvViewProj), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    glUniform3fv(sky_.at(kSkyTop), 1, glm::value_ptr(rgb(env.skyTop)));
    glUniform3fv(sky_.at(kSkyHorizon), 1, glm::value_ptr(rgb(env.skyHorizon)));
    glUniform3fv(sky_.at(kSkyGround), 1, glm::value_ptr(rgb(env.skyGround)));
    glUniform4f(sky_.at(kSkyFogColor), env.fogColor.r, env.fogColor.g, env.fogColor.b, env.fog ? 1.0f : 0.0f);
    const glm::vec3 sunDir = light ? -glm::normalize(light->direction()) : glm::vec3(0, 1, 0);
    // The sky gets its colours unconverted, whereas setLitUniforms makes the light linear and
    // applies kSunScale.
    const glm::vec3 sunColor = light ? rgb(light->color) * light->intensity : glm::vec3(0.0f);
    glUniform3fv(sky_.at(kSkySunDir), 1, glm::value_ptr(sunDir));
    glUniform3fv(sky_.at(kSkySunColor), 1, glm::value_ptr(sunColor));
    // At the far plane behind the opaque pass: only the pixels nothing covers are shaded.
    glEnable(GL_DEPTH_TEST);
    // Cleared depth equals the far plane's 1.0, so GL_LESS would reject the sky everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao_);
    // One triangle with no attributes: the vertex shader has just the vertex number to place its
    // corners by.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Renderer::drawParticles(const Camera& cam, const glm::mat4& viewProj) {
    streamData_.clear();
    const glm::vec3 right = cam.transform()->right(), up = cam.transform()->up();
    const unsigned mask = static_cast<unsigned>(cam.cullingMask);
    World* world = World::TryGet();
    if (!world) return;
    for (const Scene* scene : {&world->survivors(), &world->active()})
        for (const ParticleSystem* ps : ParticleSystem::InScene(*scene)) {
            // Bit n of the mask stands for layer n, so layer 5 is shown when the mask contains 32.
            if (!ps->enabled() || !((mask >> ps->gameObject()->layer()) & 1u)) continue;
            for (const Particle& p : ps->particles()) {
                // The camera's right and up axes scaled to half the size, so corners at -1 and 1
                // span the full size and the quad faces the view.
                const glm::vec3 a = right * (p.size * 0.5f), b = up * (p.size * 0.5f);
                const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
                for (const glm::vec2& c : corners) {
                    const glm::vec3 pos = p.position + a * c.x + b * c.y;
                    // Nine floats per vertex: position, corner and colour. Six vertices make 54
                    // floats per particle, and both the layout and the division by 9 below depend
                    // on this.
                    streamData_.insert(streamData_.end(), {pos.x, pos.y, pos.z, c.x, c.y, p.color.r, p.color.g, p.color.b, p.color.a});
                }
                ++stats_.particles;
            }
        }
    if (streamData_.empty()) return;
    particle_.Use();
    glUniformMatrix4fv(particle_.at(kViewProj), 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamData_.size() * sizeof(float)), streamData_.data(),
                 GL_STREAM_DRAW);
    bindStreamAttributes({{3, 0}, {2, 1}, {4, 2}});
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(streamData_.size() / 9));
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

void Renderer::drawPhysicsLines(const glm::mat4& viewProj) {
    std::vector<DebugLine> lines;
    Physics::GetDebugLines(lines);
    if (lines.empty()) return;
    // Reuses the particles' buffer, which has already been uploaded and drawn by now. Vertices
    // here are seven floats, position and colour, with two per line.
    streamData_.clear();
    for (const DebugLine& l : lines) {
        const Color& c = l.color;
        streamData_.insert(streamData_.end(), {l.from.x, l.from.y, l.from.z, c.r, c.g, c.b, c.a});
        streamData_.insert(streamData_.end(), {l.to.x, l.to.y, l.to.z, c.r, c.g, c.b, c.a});
    }
    line_.Use();
    glUniformMatrix4fv(line_.at(kViewProj), 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamData_.size() * sizeof(float)), streamData_.data(),
                 GL_STREAM_DRAW);
    // The vertex array is shared with the particles, which enable attribute 2. Lines set only 0
    // and 1, so 2 would otherwise keep reading with the particles' stride.
    glDisableVertexAttribArray(2);
    bindStreamAttributes({{3, 0}, {4, 1}});
    // Lines show through the geometry in front of them, and the test is turned back on after the
    // draw.
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(streamData_.size() / 7));
    ++stats_.drawCalls;
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

} // namespace gb
