// The built-in shaders. Colours are worked in display space (no linear conversion), so the
// colours designers pick are the colours seen under white light.
#include "platform/render/gl/shader_sources.h"

namespace plat::shaders {

// Declares each varying that the lit, unlit and gem fragment shaders read; names and types must
// agree, and uniforms shared with kLightingChunk need the same type and precision, or the program
// does not link. A zero normal falls back to up so that normalize never divides by zero. At a
// shadow distance of 20 the offset is 0.02 units where the surface faces the light and 0.06 where
// it is edge-on. The fade covers the last tenth of the distance: at depth 18 it is 1, at 19 it is
// 0.5, and from 20 on it is 0 or less, which ShadowLight takes as fully lit.
const char* const kSurfaceVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uMainST;      // xy scale, zw offset of _MainTex
uniform vec4 uEmissionST;  // of _EmissionMap
// For the shadow lookup: the map's coordinates are affine in the world position, so they are
// worked out here and interpolated instead of per pixel.
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec3 uLightDir;
uniform mat4 uShadowMatrix;
uniform vec4 uShadowParams;
out vec3 vWorldPos;
out vec3 vLocalPos;
out vec3 vNormal;
out vec2 vUv;
out vec2 vUvEmission;
out vec4 vColor;
out vec4 vShadow;  // xyz: shadow map coordinates, w: fade (clamped per pixel)
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vLocalPos = aPosition;
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // Pushed off the surface along its normal, more where the light grazes it (no acne).
    vec3 n = dot(vNormal, vNormal) > 1e-12 ? normalize(vNormal) : vec3(0.0, 1.0, 0.0);
    float slope = 1.0 - abs(dot(n, uLightDir));
    vec3 offset = n * (0.02 + 0.04 * slope) * uShadowParams.y / 20.0;
    vShadow.xyz = (uShadowMatrix * vec4(world.xyz + offset, 1.0)).xyz;
    float depth = dot(world.xyz - uCameraPos, uCameraForward);
    vShadow.w = (uShadowParams.y - depth) / max(uShadowParams.y * 0.1, 0.001);
    vUv = aUv * uMainST.xy + uMainST.zw;
    vUvEmission = aUv * uEmissionST.xy + uEmissionST.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Shared lighting: soft wrapped diffuse, a warm sky/ground ambient, Blinn specular and a
// shadow map sampled with 3x3 filtered taps that fades out at the shadow distance (the map's
// coordinates and the fade come from the vertex stage).
const char* const kLightingChunk = R"(#version 300 es
precision highp float;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec3 uLightDir;      // direction the light travels
uniform vec3 uLightColor;    // colour x intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform mediump sampler2DShadow uShadowMap;
uniform vec4 uShadowParams;  // x: on, y: distance, z: strength, w: texel size
uniform float uReceiveShadows;
in vec4 vShadow;

float ShadowLight() {
    if (uShadowParams.x < 0.5 || uReceiveShadows < 0.5) return 1.0;
    float fade = clamp(vShadow.w, 0.0, 1.0);
    if (fade <= 0.0) return 1.0;
    vec3 p = vShadow.xyz;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // Four filtered taps a texel either side: each compares 2x2 texels, so the edge is as soft
    // as a 3x3 grid of taps gives, at less than half the samples.
    float t = uShadowParams.w;
    float z = p.z - 0.0015;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-t, -t), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(t, -t), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-t, t), z)) +
                texture(uShadowMap, vec3(p.xy + vec2(t, t), z));
    lit *= 0.25;
    return mix(1.0, lit, uShadowParams.z * fade);
}

// Colours up to 0.8 stay as the designer picked them; brighter light rolls off softly
// instead of clipping to flat white: 0.2 (1 - exp(-y)) over 0.8, y = 5 x the excess, by a
// rational curve that stays within 0.7 / 255 of it and costs a division instead of an exp.
vec3 SoftShoulder(vec3 c) {
    vec3 y = max(c - 0.8, 0.0) * 5.0;
    return min(c, 0.8) + 0.2 * y * (1.0 + 0.48 * y) / (1.0 + y * (0.83 + 0.48 * y));
}

vec3 Ambient(vec3 n) {
    return mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
}
)";

// Has no #version line and calls ShadowLight, Ambient and SoftShoulder, so it must follow
// kLightingChunk in the source string. The defines drop texture lookups or keep the alpha. The
// wrap lets light reach past the edge of the lit side: where n and l are perpendicular, diffuse is
// 0.35 / 1.35, about 0.26, and it reaches 0 at a dot product of -0.35. The step cuts the highlight
// there, since the half vector alone could still give one on a side turned away. Shadow dims
// diffuse and highlight but not ambient. Emission is added after SoftShoulder, so the glow is not
// rolled off.
const char* const kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec2 vUvEmission;
in vec4 vColor;
uniform vec4 uColor;
uniform vec4 uTint;
uniform sampler2D uMainTex;
uniform sampler2D uEmissionMap;
uniform vec3 uEmissionColor;
uniform vec2 uSpecular;  // x: strength, y: shininess
uniform float uTime;
out vec4 fragColor;
void main() {
#ifdef NO_MAIN_TEXTURE
    vec4 base = uColor * uTint * vColor;
#else
    vec4 base = texture(uMainTex, vUv) * uColor * uTint * vColor;
#endif
#ifdef TRANSPARENT
    if (base.a < 0.004) discard;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    vec3 v = normalize(uCameraPos - vWorldPos);
    float wrap = 0.35;
    float ndl = max((dot(n, l) + wrap) / (1.0 + wrap), 0.0);
    float shadow = ShadowLight();
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), uSpecular.y) * uSpecular.x * step(0.0, dot(n, l));
    vec3 color = base.rgb * (Ambient(n) + uLightColor * ndl * shadow) +
                 uLightColor * highlight * shadow;
    color = SoftShoulder(color);
#ifdef NO_EMISSION_MAP
    color += uEmissionColor;
#else
    // An emission map's alpha below 1 is a phase: there the glow twinkles (glitter flecks, each
    // at its own moment, from a third of its glow to a flash of two and a half times it). An
    // opaque map glows steadily.
    vec4 glow = texture(uEmissionMap, vUvEmission);
    float s = 0.5 + 0.5 * sin(uTime * (2.0 + 1.5 * glow.a) + glow.a * 6.2831853);
    s *= s;
    float twinkle = glow.a > 0.99 ? 1.0 : 0.3 + 2.5 * s * s;
    color += glow.rgb * uEmissionColor * twinkle;
#endif
#ifdef TRANSPARENT
    fragColor = vec4(color, base.a);
#else
    fragColor = vec4(color, 1.0);
#endif
}
)";

const char* const kUnlitFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec4 uTint;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUv) * uColor * uTint * vColor;
#ifdef BLENDED
    if (c.a < 0.004) discard;
    fragColor = c;
#else
    fragColor = vec4(c.rgb, 1.0);
#endif
}
)";

// Gems: the facet normal comes from the screen derivatives of the position, so every triangle
// is flat however the mesh was built. What a facet shows is light that went in, bounced off two
// pavilion facets and came back out: a kaleidoscope of bright and dark that changes across a
// facet and as the stone turns, split a little by colour (fire). On top: the workshop seen in
// the facet by fresnel, a sharp highlight of the key light, a rim, and glints that travel from
// facet to facet over time. Everything works on directions only, so a gem of any size looks
// the same.
const char* const kGemFragment = R"(
in vec3 vWorldPos;
in vec3 vLocalPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform mat4 uModel;
uniform vec4 uColor;
uniform vec4 uTint;
uniform sampler2D uMainTex;
uniform vec3 uEmissionColor;
uniform float uTime;
uniform vec4 uGem;   // x: fresnel power, y: reflectivity, z: sparkle, w: sparkle speed
uniform float uDispersion;
out vec4 fragColor;
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

vec3 Hue(float h) {
    return clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
}

// A warm room seen from the stone: cream ceiling, peach walls, a dark floor, two windows and a
// lamp overhead. Strong contrast between bands is what makes facets read.
vec3 Environment(vec3 d) {
    float y = d.y;
    vec3 ceiling = vec3(1.0, 0.96, 0.90);
    vec3 wall = vec3(0.86, 0.64, 0.54);
    vec3 floorC = vec3(0.10, 0.07, 0.09);
    vec3 c = mix(wall, ceiling, smoothstep(0.2, 0.8, y));
    c = mix(c, floorC, smoothstep(0.05, -0.3, y));
    c *= 0.55 + 0.45 * sin(atan(d.z, d.x) * 3.0 + y * 4.0) * sin(atan(d.z, d.x) * 5.0);
    float w1 = smoothstep(0.90, 0.96, dot(d, normalize(vec3(0.6, 0.45, -0.65))));
    float w2 = smoothstep(0.92, 0.975, dot(d, normalize(vec3(-0.7, 0.55, 0.4))));
    float lamp = smoothstep(0.96, 0.99, dot(d, normalize(vec3(0.1, 0.95, 0.3))));
    c += vec3(1.7, 1.65, 1.55) * (w1 + w2) + vec3(2.6, 2.3, 1.9) * lamp;
    return c;
}

float Luma(vec3 c) { return dot(c, vec3(0.3, 0.5, 0.2)); }

// The way back out after two bounces off the pavilion (a cone of 16 facets under the girdle,
// axis along the stone's up), for a ray `d` entering at local direction `p` from the centre.
vec3 Bounced(vec3 d, vec3 p) {
    vec3 hit = p + d * 0.8;
    float a = (floor(atan(hit.z, hit.x) / 6.2831853 * 16.0) + 0.5) * 6.2831853 / 16.0;
    d = reflect(d, normalize(vec3(cos(a) * 0.9, -1.0, sin(a) * 0.9)));
    float b = a + 3.14159265 + 0.39269908 * sign(sin(a * 3.0));
    d = reflect(d, normalize(vec3(cos(b) * 0.9, -1.0, sin(b) * 0.9)));
    return d;
}

void main() {
    vec3 dx = dFdx(vWorldPos), dy = dFdy(vWorldPos);
    vec3 n = normalize(cross(dy, dx));
    vec3 v = normalize(uCameraPos - vWorldPos);
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = -uLightDir;
#ifdef NO_MAIN_TEXTURE
    vec4 base = uColor * uTint * vColor;
#else
    vec4 base = texture(uMainTex, vUv) * uColor * uTint * vColor;
#endif

    // Facet identity from the normal snapped to a grid: the derivative normal wobbles a little
    // from pixel to pixel, and the hash must not.
    vec3 nq = floor(n * 9.0 + 0.5);
    float facet = Hash(nq);

    mat3 model = mat3(uModel);
    mat3 toLocal = transpose(model);
    vec3 nl = normalize(toLocal * n);
    vec3 vl = normalize(toLocal * -v);
    vec3 pl = vLocalPos / max(length(vLocalPos), 1e-6);
    // Each colour bends a little differently: three rays, three looks at the room.
    vec3 dR = refract(vl, nl, 0.40), dG = refract(vl, nl, 0.415), dB = refract(vl, nl, 0.43);
    vec3 seen;
    seen.r = Luma(Environment(normalize(model * Bounced(dR, pl))));
    seen.g = Luma(Environment(normalize(model * Bounced(dG, pl))));
    seen.b = Luma(Environment(normalize(model * Bounced(dB, pl))));
    float mono = dot(seen, vec3(0.3333));
    seen = mix(vec3(mono), seen, clamp(uDispersion * 2.0, 0.0, 1.0));
    // Deep colour in the dark returns, the stone's tint lifted towards white in the bright ones.
    vec3 tint = base.rgb;
    vec3 deep = tint * tint * 0.55;
    float lift = smoothstep(0.25, 1.25, mono);
    vec3 inner = mix(deep, mix(tint * 1.35, vec3(1.0), 0.35), lift) * (0.55 + seen * 0.9);
    inner *= 0.8 + 0.45 * facet;

    float ndv = max(dot(n, v), 0.0);
    float fresnel = pow(1.0 - ndv, uGem.x);
    vec3 r = reflect(-v, n);
    vec3 reflection = Environment(r) * mix(vec3(1.0), tint, 0.35);
    float refl = uGem.y * (0.12 + 0.7 * fresnel);
    vec3 color = mix(inner, reflection, refl);

    float shadow = ShadowLight();
    color *= 0.8 + 0.2 * shadow;
    // The key light's highlight: small and hard, so a facet catches it and the next does not.
    float rl = max(dot(r, l), 0.0);
    color += uLightColor * (pow(rl, 160.0) * 3.0 + pow(rl, 24.0) * 0.25) * shadow;
    // A thin bright rim where the facets turn away.
    color += mix(vec3(1.0), tint, 0.4) * pow(1.0 - ndv, 5.0) * 0.5;

    // Glints: a facet flares for a moment, at its own time, in a colour of the rainbow ...
    float phase = fract(facet * 7.31 + uTime * uGem.w * (0.35 + facet * 0.3));
    float flare = pow(max(1.0 - abs(phase - 0.5) * 8.0, 0.0), 2.0);
    float facing = pow(max(rl * 0.5 + 0.5, 0.0), 3.0);
    vec3 glintColor = mix(vec3(1.0), Hue(facet + uTime * 0.05), uDispersion);
    color += glintColor * flare * facing * uGem.z * 1.3;
    // ... and small stars twinkle on the surface, fixed to the stone, whatever its size.
    vec3 cellPos = pl * 3.2 + nl * 0.7;
    vec3 cell = floor(cellPos);
    vec3 f = fract(cellPos) - 0.5;
    f -= nl * dot(f, nl);  // distance across the facet, not through it
    float h = Hash(cell * 1.7 + nq);
    float twinkle = pow(max(sin(uTime * uGem.w * 3.0 + h * 40.0), 0.0), 6.0);
    float star = step(0.70, h) * twinkle;
    float core = pow(max(1.0 - length(f) * 4.0, 0.0), 3.0);
    float arms = max(1.0 - abs(f.x) * 40.0, 0.0) + max(1.0 - abs(f.y) * 40.0, 0.0) +
                 max(1.0 - abs(f.z) * 40.0, 0.0);
    arms *= max(1.0 - length(f) * 3.0, 0.0);
    color += glintColor * star * (core * 4.0 + arms * 0.9) * uGem.z * (0.5 + facing);

    color = SoftShoulder(color) + uEmissionColor;
    fragColor = vec4(color, 1.0);
}
)";

// Reads only location 0, so it can draw from the same vertex arrays as the surface shaders; their
// other attributes are ignored. The model matrix is applied first, as in kSurfaceVertex, so a
// caster lands where it is drawn. This stage adds no bias to the depth: the receiving side has it,
// as the offset along the normal in kSurfaceVertex and the 0.0015 taken off in ShadowLight.
// Changing how depth is written here means tuning both of those again.
const char* const kShadowVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// OpenGL ES needs a fragment stage even where only depth matters. The constant colour goes nowhere
// if the framebuffer has no colour attachment. Depth comes from the rasteriser, as gl_FragDepth is
// not written and nothing is discarded, which leaves the driver free to test depth before running
// this. It also means that a texture's alpha cuts no holes in what is drawn with it.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* const kOutlineVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec3 uCenter;     // object-space centre of the bounds
uniform vec2 uViewport;   // pixels
uniform float uWidth;     // pixels
void main() {
    vec4 clip = uViewProj * (uModel * vec4(aPosition, 1.0));
    // Push along the direction from the centre so that split-normal corners stay closed.
    vec3 outward = aPosition - uCenter;
    if (dot(outward, outward) < 1e-10) outward = aNormal;
    vec4 clipOut = uViewProj * (uModel * vec4(aPosition + normalize(outward) * 0.001, 1.0));
    vec2 dir = clipOut.xy / clipOut.w - clip.xy / clip.w;
    if (dot(dir, dir) > 1e-14) dir = normalize(dir * uViewport) / uViewport;
    gl_Position = clip + vec4(dir * uWidth * 2.0 * clip.w, 0.0, 0.0);
}
)";

// One flat colour, with no varyings, so it needs nothing from the vertex stage but the position.
// The alpha goes out as set, and whether it shows depends on the blend state at the draw. Neither
// light nor SoftShoulder touches the colour, so an outline looks the same on a lit and on a shaded
// side.
const char* const kOutlineFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Makes one triangle that covers the screen from gl_VertexID alone, so it reads no vertex buffer
// and must be drawn as three vertices starting at 0. The ids 0, 1 and 2 give the corners (0, 0),
// (2, 0) and (0, 2), which become the positions (-1, -1), (3, -1) and (-1, 3). What sticks out is
// clipped, and across the visible part vUv runs from 0 to 1, with (0, 0) at the lower left as in
// GL textures, so nothing is flipped. The order is counter-clockwise, which is front-facing by
// GL's default.
const char* const kPresentVertex = R"(#version 300 es
precision highp float;
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Samples through vUv, so a target of another size than the source is scaled by whatever filter
// the source texture has. Alpha is forced to 1 because the source's own alpha may be anything
// after blending, and a window system or a web page that composites with alpha would let what lies
// behind show through. The colour is copied as it is, with no gamma step, in keeping with shaders
// that work in display space.
const char* const kPresentFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uMainTex, vUv).rgb, 1.0); }
)";

// Edge smoothing after the frame is drawn, for frames without multisampling: where the brightness
// changes sharply across a pixel, blend along the edge's direction (the usual fast approximate
// anti-aliasing). Flat areas leave after five taps.
const char* const kSmoothEdgesFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uMainTex;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    // The neighbourhood is read texel by texel (no filtering): most pixels stop after it.
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uMainTex, 0) - 1;
    vec3 m = texelFetch(uMainTex, at, 0).rgb;
    float lNW = Luma(texelFetch(uMainTex, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
    float lNE = Luma(texelFetch(uMainTex, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
    float lSW = Luma(texelFetch(uMainTex, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
    float lSE = Luma(texelFetch(uMainTex, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
    float lM = Luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.05, lMax * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 uv = (gl_FragCoord.xy) * uTexel;
    vec2 dir = vec2((lSW + lSE) - (lNW + lNE), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
    vec3 a = 0.5 * (texture(uMainTex, uv - dir * (1.0 / 6.0)).rgb +
                    texture(uMainTex, uv + dir * (1.0 / 6.0)).rgb);
    vec3 b = 0.5 * a + 0.25 * (texture(uMainTex, uv - dir * 0.5).rgb +
                               texture(uMainTex, uv + dir * 0.5).rgb);
    float lB = Luma(b);
    fragColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

}  // namespace plat::shaders
