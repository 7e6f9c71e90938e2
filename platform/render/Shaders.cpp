/*
 * GLSL source strings for five pairs of shaders: lit meshes, their shadow pass, the sky, soft
 * particles and coloured lines. They carry no version line, so the prelude has to go in front
 * before they compile. Data goes from vertex attributes through the vertex stage's outputs to the
 * fragment stage's inputs of the same name, so the two halves of a pair change together. The lit
 * shader samples the depth that the shadow pair laid down. Lit surfaces and sky both blend towards
 * a fog colour, which is how far objects melt into the horizon.
 */
#include "platform/render/Shaders.h"

namespace gb::Shaders {

// The instance locations 3 to 12 are the numbers in Shaders.h, and a change here without one there
// feeds the wrong data. The normal has a matrix of its own because a model matrix with uneven
// scale would tilt normals off their surface. The shadow position is first moved along the normal
// by uShadowNormalOffset, so that a surface does not shade itself. It is passed on without a
// divide by w, so uShadowMatrix must be affine and end in the map's 0..1 range. A uv of 0.5 with
// scale 2 and offset 0.25 becomes 1.25.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iUvTransform;
layout(location = 12) in vec4 iEmission;

uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vEmission;
out vec3 vShadow;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv * iUvTransform.zw + iUvTransform.xy;
    vColor = iColor;
    vEmission = iEmission;
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
    gl_Position = uViewProj * world;
}
)";

// The flags travel as a float, and adding 0.5 before the cast rounds them. A w of 994 is 2 + 4 x 8
// + 64 x 15: shadows received, roughness 8/15, metal 15/15. Unlit surfaces return early, without
// light, tone curve or fog. The roughness floor of 0.08 keeps the division by a2 finite. Points
// outside the shadow map count as lit. Fog is mixed in after toDisplay because its colour is
// already a display colour; with start 50 and end 150, uFog.y is 0.01 and a distance of 100 gives
// half fog.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmission;
in vec3 vShadow;

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDir;        // towards the sun
uniform vec3 uLightColor;      // the sun's linear colour times intensity
uniform float uShadowStrength; // 0: no shadows this frame
uniform vec3 uAmbient;         // linear sky light from straight above
uniform vec3 uGroundLight;     // linear light bounced up from the ground
uniform vec3 uEye;
uniform vec3 uFogColor;        // display colour: the sky's at the horizon
uniform vec3 uFog;             // start, 1 / (end - start), on
uniform float uShadowTexel;    // one shadow map texel in its coordinates

layout(location = 0) out vec4 fragColor;

// Colours arrive in sRGB; light adds up in linear light. A gamma of 2 stands in for the sRGB
// curve (within a few per cent) at a fraction of pow's cost on a software rasteriser.
vec3 toLinear(vec3 c) { return c * c; }
vec3 toDisplay(vec3 c) { return sqrt(c); }
// A filmic curve: highlights roll off instead of clipping.
vec3 toneMap(vec3 x) { return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0); }

// Two filtered taps a texel apart along the diagonal: edges fade over about two texels
// for the price of two lookups (each already blends its four nearest texels).
float shadowAt(vec3 p) {
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec3 d = vec3(uShadowTexel * 0.5, -uShadowTexel * 0.5, 0.0);
    return 0.5 * (texture(uShadowMap, p + d) + texture(uShadowMap, p - d));
}

// Schlick's rational stand-in for pow(x, n): one division instead of a logarithm and an
// exponential, close where the highlight is bright.
float powApprox(float x, float n) { return x / (n - n * x + x); }

void main() {
#ifdef TEXTURED
    vec4 albedo = texture(uTexture, vUv) * vColor;
#else
    vec4 albedo = vColor;
#endif
    int flags = int(vEmission.w + 0.5);
    if ((flags & 1) != 0) {
        fragColor = albedo;
        return;
    }
    float rough = max(float((flags >> 2) & 15) / 15.0, 0.08);
    float metal = float((flags >> 6) & 15) / 15.0;
    vec3 base = toLinear(albedo.rgb);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    float ndl = max(dot(n, uLightDir), 0.0);
    float sun = ndl;
    if ((flags & 2) != 0 && uShadowStrength > 0.0 && ndl > 0.0)
        sun *= mix(1.0, shadowAt(vShadow), uShadowStrength);
    vec3 sky = mix(uGroundLight, uAmbient, n.y * 0.5 + 0.5);
    // Normalised Blinn-Phong highlight with Schlick's Fresnel; metals tint it and lose their diffuse light.
    float a2 = rough * rough * rough * rough;
    float power = 2.0 / a2 - 2.0;
    float highlight = powApprox(max(dot(n, normalize(uLightDir + v)), 0.0), power) * (power + 8.0) * 0.0398;
    vec3 f0 = mix(vec3(0.04), base, metal);
    float grazing = 1.0 - max(dot(n, v), 0.0);
    grazing *= grazing;
    vec3 fresnel = f0 + (1.0 - f0) * (grazing * grazing * (1.0 - rough));
    vec3 reflected = mix(uGroundLight, uAmbient, clamp(reflect(-v, n).y * 0.5 + 0.5, 0.0, 1.0));
    vec3 light = base * (1.0 - metal) * (sky + uLightColor * sun) +
                 fresnel * (uLightColor * (highlight * sun) + reflected * (1.0 - rough * 0.7)) +
                 toLinear(vEmission.rgb) * 2.0;
    // The curve saturates strong colours; a tenth of grey takes the edge off.
    vec3 mapped = toneMap(light);
    vec3 color = toDisplay(mix(vec3(dot(mapped, vec3(0.2126, 0.7152, 0.0722))), mapped, 0.88));
    float fog = clamp((dist - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
    fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

// Reads position and model matrix from the same locations as the lit shader, so one vertex layout
// can serve both. The transform must also stay the same as there, or shadows would come loose from
// their casters.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// The empty main is enough: depth is written without the shader's help, and this pass has no
// colour to give.
const char* const kShadowFragment = R"(
void main() {}
)";

// One triangle over the whole viewport, at the far plane. The ray from the eye to a point
// of the far plane is affine across the screen, so it is interpolated, not rebuilt per pixel.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearP = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 farP = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = farP.xyz / farP.w - nearP.xyz / nearP.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Both gradients start from uHorizon at dir.y = 0, so no seam shows there. Below it, 1 / (1 + d +
// d²/2) stands in for exp(-d): at dir.y = -0.2, down is 1 and the ground's share is 1 - 1/2.5 =
// 0.6. The disc starts as s to the 16th, and five squarings make the 512th; dropping one would
// double the exponent's step and widen the sun. The wide glow is s to the 12th. Fog has its full
// weight at the horizon and 0.4 of it at dir.y = 1/12, where h is 1.
const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;    // towards the sun
uniform vec3 uSunColor;
uniform vec4 uFogColor;  // rgb, a: fog on
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    // No pow or exp per pixel: sqrt for the gradient's curve, rational stand-ins for the
    // exponentials and repeated squaring for the sun.
    float down = max(-dir.y, 0.0) * 5.0;
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, sqrt(max(dir.y, 0.0))) : mix(uHorizon, uGround, 1.0 - 1.0 / (1.0 + down + 0.5 * down * down));
    float s = max(dot(dir, uSunDir), 0.0);
    float s4 = s * s;
    s4 *= s4;
    float s8 = s4 * s4, disc = s8 * s8;
    disc *= disc;
    disc *= disc;
    disc *= disc;
    disc *= disc;
    disc *= disc;   // s to the 512th
    c += uSunColor * (disc * 2.0 + s8 * s4 * 0.18);
    // Near the horizon the sky takes the fog's colour, so distant objects fade into it.
    float h = abs(dir.y) * 12.0;
    c = mix(c, uFogColor.rgb, uFogColor.a / (1.0 + h + 0.5 * h * h));
    fragColor = vec4(c, 1.0);
}
)";

// Positions are already in world space, so whoever fills the buffer has to turn the quads to the
// camera. aCorner is the offset from the puff's centre: alpha is full up to a length of 0.55, half
// at 0.775 and gone from 1.0 on, which hides a quad's square corners.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// A soft round puff.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vCorner);
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.55, 1.0, r)));
}
)";

// There is no model matrix, so line ends are given in world space. A line whose two ends differ in
// colour shows a blend between them.
const char* const kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The colour goes out untouched, with no light, tone curve or fog, so it must be given as a
// display colour.
const char* const kLineFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

} // namespace gb::Shaders
