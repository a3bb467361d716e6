// The OpenGL ES 3.0 renderer; see gl_renderer.h. Sections: programs, targets, frame, shadow
// pass, views, outlines, overlay, read-back and present.
#include "platform/render/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/render/draw_order.h"
#include "platform/render/gl/gl_warm_up.h"
#include "platform/render/gl/shader_sources.h"
#include "platform/render/smoothing_regions.h"

namespace plat {

// Draws a frame into an off-screen colour texture, which Present later draws to the window and
// ReadPixels copies from. Render makes the targets on demand, then runs the shadow pass, the
// views, the edge smoothing, the overlay and the multisample resolve, in that order. The passes
// share GL state and the currently bound framebuffer, so each relies on what the one before leaves
// behind. Programs are built up front with their uniform locations looked up once; a location of
// -1 means the program lacks that uniform and the setters skip it. A surface whose program failed
// is drawn with a substitute, or skipped if none works.
struct GlRenderer::Locations {
    GLint model, normalMatrix, viewProj, mainST, emissionST;
    GLint cameraPos, cameraForward, lightDir, lightColor, ambientSky, ambientGround;
    GLint shadowMap, shadowMatrix, shadowParams, receiveShadows;
    GLint color, tint, mainTex, emissionMap, emissionColor, specular, time, gem, dispersion;
    GLint center, viewport, width, texel;

    explicit Locations(GlProgram& p)
        : model(p.Uniform("uModel")),
          normalMatrix(p.Uniform("uNormalMatrix")),
          viewProj(p.Uniform("uViewProj")),
          mainST(p.Uniform("uMainST")),
          emissionST(p.Uniform("uEmissionST")),
          cameraPos(p.Uniform("uCameraPos")),
          cameraForward(p.Uniform("uCameraForward")),
          lightDir(p.Uniform("uLightDir")),
          lightColor(p.Uniform("uLightColor")),
          ambientSky(p.Uniform("uAmbientSky")),
          ambientGround(p.Uniform("uAmbientGround")),
          shadowMap(p.Uniform("uShadowMap")),
          shadowMatrix(p.Uniform("uShadowMatrix")),
          shadowParams(p.Uniform("uShadowParams")),
          receiveShadows(p.Uniform("uReceiveShadows")),
          color(p.Uniform("uColor")),
          tint(p.Uniform("uTint")),
          mainTex(p.Uniform("uMainTex")),
          emissionMap(p.Uniform("uEmissionMap")),
          emissionColor(p.Uniform("uEmissionColor")),
          specular(p.Uniform("uSpecular")),
          time(p.Uniform("uTime")),
          gem(p.Uniform("uGem")),
          dispersion(p.Uniform("uDispersion")),
          center(p.Uniform("uCenter")),
          viewport(p.Uniform("uViewport")),
          width(p.Uniform("uWidth")),
          texel(p.Uniform("uTexel")) {}
};

namespace {

// Fixed texture units. BuildProgram points the samplers at them once, so drawing has only to bind
// textures to the same units.
constexpr GLint kUnitMain = 0, kUnitEmission = 1, kUnitShadow = 2;

// By ProgramId.
const char* const kProgramNames[] = {
    "lit",     "transparent",  "unlit",     "sprite",          "line",
    "particle", "gem",         "shadow",    "outline",         "present",
    "smooth edges", "lit plain", "lit textured", "transparent plain", "transparent textured",
    "gem plain"};

// Like the two setters below, writes to the program currently in use, so glUseProgram must have
// come first. The check lets one code path serve programs that lack the uniform.
void SetVec4(GLint at, const Vec4& v) {
    if (at >= 0) glUniform4f(at, v.x, v.y, v.z, v.w);
}
void SetVec3(GLint at, const Vec3& v) {
    if (at >= 0) glUniform3f(at, v.x, v.y, v.z);
}
void SetMat4(GLint at, const Mat4& m) {
    if (at >= 0) glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(m));
}
Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

// ---------------------------------------------------------------------------------- programs

GlRenderer::ProgramId GlRenderer::ProgramFor(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit: return kLit;
        case ShaderKind::Transparent: return kTransparent;
        case ShaderKind::Unlit: return kUnlit;
        case ShaderKind::Sprite: return kSprite;
        case ShaderKind::Line: return kLine;
        case ShaderKind::Particle: return kParticle;
        case ShaderKind::Gem: return kGem;
    }
    // Reached for a value outside the enumerators, which then draws unlit.
    return kUnlit;
}

// A kind whose program failed to build draws with the nearest one that works, so that the
// objects stay on screen (plainer) instead of vanishing.
GlRenderer::ProgramId GlRenderer::DrawProgramFor(ShaderKind kind) const {
    const ProgramId id = ProgramFor(kind);
    if (programs_[id].gl.valid()) return id;
    // Indexed by program id and tried from left to right: a broken sprite program tries particle,
    // then line, then unlit. Ids past the written lists get empty ones.
    static const std::vector<ProgramId> fallbacks[kProgramCount] = {
        {kUnlit, kSprite},          // lit
        {kSprite, kUnlit},          // transparent
        {kSprite},                  // unlit
        {kParticle, kLine, kUnlit}, // sprite
        {kSprite, kUnlit},          // line
        {kSprite, kUnlit},          // particle
        {kLit, kUnlit},             // gem
        {}, {}, {}, {}};
    for (ProgramId other : fallbacks[id])
        if (programs_[other].gl.valid()) return other;
    return id;  // nothing works: the caller skips the item
}

// Builds one program and prepares it for drawing. The old locations are dropped first, so after a
// failure `at` is null and the program invalid; callers have to check valid() before they touch
// `at`. On success the new program is left in use.
bool GlRenderer::BuildProgram(ProgramId id, const std::string& vertex, const std::string& fragment,
                              const char* defines) {
    static_assert(std::size(kProgramNames) == kProgramCount);
    Program& p = programs_[id];
    p.at.reset();
    if (!p.gl.Build(kProgramNames[id], vertex, fragment, defines ? defines : "")) return false;
    p.at = std::make_unique<Locations>(p.gl);
    // glUniform1i writes to the program in use, so it is bound before the samplers are set. The
    // values stay with the program until it is linked again.
    glUseProgram(p.gl.handle());
    if (p.at->mainTex >= 0) glUniform1i(p.at->mainTex, kUnitMain);
    if (p.at->emissionMap >= 0) glUniform1i(p.at->emissionMap, kUnitEmission);
    if (p.at->shadowMap >= 0) glUniform1i(p.at->shadowMap, kUnitShadow);
    return true;
}

// Replaces the program of a kind while running. The result speaks for the main program alone: a
// variant that fails is logged, and VariantFor then keeps to the main one. On failure the previous
// program is already gone, so the kind moves to its fallback.
bool GlRenderer::SetShaderSource(ShaderKind kind, const std::string& vertex,
                                 const std::string& fragment) {
    const ProgramId id = ProgramFor(kind);
    const char* defines = (id == kTransparent) ? "#define TRANSPARENT 1\n"
                          : (id == kSprite || id == kLine || id == kParticle) ? "#define BLENDED 1\n"
                                                                              : "";
    // While the program is broken its kind draws with a fallback, never with a variant.
    const bool built = BuildProgram(id, vertex, fragment, defines);
    if (built) BuildVariants(id, vertex, fragment);
    return built;
}

// Builds cheaper versions of the same source for materials without certain maps. The defines
// replace those of the main program and are not added to them, so the transparent variants must
// repeat TRANSPARENT.
void GlRenderer::BuildVariants(ProgramId id, const std::string& vertex, const std::string& fragment) {
    constexpr const char* kPlain = "#define NO_MAIN_TEXTURE 1\n#define NO_EMISSION_MAP 1\n";
    constexpr const char* kTextured = "#define NO_EMISSION_MAP 1\n";
    switch (id) {
        case kLit:
            BuildProgram(kLitPlain, vertex, fragment, kPlain);
            BuildProgram(kLitTextured, vertex, fragment, kTextured);
            break;
        case kTransparent:
            BuildProgram(kTransparentPlain, vertex, fragment,
                         "#define TRANSPARENT 1\n#define NO_MAIN_TEXTURE 1\n#define NO_EMISSION_MAP 1\n");
            BuildProgram(kTransparentTextured, vertex, fragment, "#define TRANSPARENT 1\n#define NO_EMISSION_MAP 1\n");
            break;
        case kGem: BuildProgram(kGemPlain, vertex, fragment, "#define NO_MAIN_TEXTURE 1\n"); break;
        default: break;
    }
}

// Picks the cheapest program that still covers the maps of a material. A lit material with no
// texture and no glowing emission map takes the plain variant, and one with only a main texture
// takes the textured one. With an emission map in use the main program stays, even when there is
// no main texture. Gems are judged by the main texture alone.
GlRenderer::ProgramId GlRenderer::VariantFor(ProgramId id, const Material& m) const {
    if (id != kLit && id != kTransparent && id != kGem) return id;
    if (!programs_[id].gl.valid()) return id;  // broken: its variants are of an older source
    const bool mainTexture = m.mainTexture() != nullptr;
    // A map under a black emission colour adds nothing: it is not looked up.
    const Color e = m.emissionColor();
    const bool emissionMap = m.GetTexture(kEmissionMap) != nullptr && (e.r > 0 || e.g > 0 || e.b > 0);
    ProgramId variant = id;
    if (id == kGem) {
        if (!mainTexture) variant = kGemPlain;
    } else if (!emissionMap) {
        variant = mainTexture ? (id == kLit ? kLitTextured : kTransparentTextured)
                              : (id == kLit ? kLitPlain : kTransparentPlain);
    }
    // A variant that did not build gives way to the main program, which is known to be valid at
    // this point.
    return programs_[variant].gl.valid() ? variant : id;
}

// Looks at the variants too, so this can be false while every kind still draws with its own main
// program.
bool GlRenderer::allProgramsValid() const {
    return std::all_of(programs_.begin(), programs_.end(),
                       [](const Program& p) { return p.gl.valid(); });
}

// Needs a current GL context, since it builds programs and buffers at once. A failed build does
// not stop construction: it is logged and the program stays invalid, which allProgramsValid
// reports.
GlRenderer::GlRenderer(GlRendererDef def) : def_(def) {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rendererName_ = renderer ? renderer : "";
    // The shared lighting code goes in front so that the fragment body after it can use its
    // declarations. The gem shader gets the same chunk.
    const std::string lit = std::string(shaders::kLightingChunk) + shaders::kLitFragment;
    const std::string gem = std::string(shaders::kLightingChunk) + shaders::kGemFragment;
    BuildProgram(kLit, shaders::kSurfaceVertex, lit, nullptr);
    BuildProgram(kTransparent, shaders::kSurfaceVertex, lit, "#define TRANSPARENT 1\n");
    for (ProgramId id : {kLit, kTransparent})
        if (programs_[id].gl.valid()) BuildVariants(id, shaders::kSurfaceVertex, lit);
    BuildProgram(kUnlit, shaders::kSurfaceVertex, shaders::kUnlitFragment, nullptr);
    for (ProgramId id : {kSprite, kLine, kParticle})
        BuildProgram(id, shaders::kSurfaceVertex, shaders::kUnlitFragment, "#define BLENDED 1\n");
    BuildProgram(kGem, shaders::kSurfaceVertex, gem, nullptr);
    if (programs_[kGem].gl.valid()) BuildVariants(kGem, shaders::kSurfaceVertex, gem);
    BuildProgram(kShadow, shaders::kShadowVertex, shaders::kShadowFragment, nullptr);
    BuildProgram(kOutline, shaders::kOutlineVertex, shaders::kOutlineFragment, nullptr);
    BuildProgram(kPresent, shaders::kPresentVertex, shaders::kPresentFragment, nullptr);
    BuildProgram(kSmoothEdges, shaders::kPresentVertex, shaders::kSmoothEdgesFragment, nullptr);

    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glGenBuffers(1, &dynamicIbo_);
    // The vertex array records the index buffer binding and, for each attribute, the buffer and
    // layout. DrawItemGeometry can therefore refill both buffers later without describing the
    // vertices again.
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
    const GLsizei stride = sizeof(DynamicVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
    // Dynamic vertices carry no normal. With the array off, the shader reads the constant that
    // DrawItemGeometry sets for slot 1.
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
    // Unbound so that a later index buffer binding does not overwrite the one recorded here.
    glBindVertexArray(0);
}

// The GL context must be current here and until the members are gone, because the programs delete
// their GL objects after this body.
GlRenderer::~GlRenderer() {
    ReleaseTargets();
    for (GLuint* fbo : {&shadowFbo_, &settledFbo_})
        if (*fbo) glDeleteFramebuffers(1, fbo);
    for (GLuint* tex : {&shadowTexture_, &settledTexture_})
        if (*tex) glDeleteTextures(1, tex);
    glDeleteVertexArrays(1, &dynamicVao_);
    glDeleteBuffers(1, &dynamicVbo_);
    glDeleteBuffers(1, &dynamicIbo_);
}

// ----------------------------------------------------------------------------------- targets

void GlRenderer::ReleaseTargets() {
    // Names are set to zero as they are deleted, so a second call does nothing and EnsureTargets
    // can tell from `resolveFbo_` that there are no targets.
    for (GLuint* fbo : {&msaaFbo_, &resolveFbo_, &sceneFbo_})
        if (*fbo) glDeleteFramebuffers(1, fbo), *fbo = 0;
    for (GLuint* rb : {&msaaColor_, &msaaDepth_, &resolveDepth_, &sceneDepth_})
        if (*rb) glDeleteRenderbuffers(1, rb), *rb = 0;
    for (GLuint* tex : {&resolveColor_, &sceneColor_})
        if (*tex) glDeleteTextures(1, tex), *tex = 0;
}

// A colour texture (linear, clamped, so it can be drawn from) and, when `depth` is given, a
// depth-stencil buffer of this size as a new framebuffer's attachments; the framebuffer is left
// bound.
static void MakeTextureTarget(int width, int height, GLuint& fbo, GLuint& color, GLuint* depth) {
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps. With level 0 alone the texture would be
    // incomplete and could not be sampled, so the filter has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (depth) {
        glGenRenderbuffers(1, depth);
        glBindRenderbuffer(GL_RENDERBUFFER, *depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    }
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, *depth);
}

// Makes the framebuffers for a frame size and does nothing while the size stays the same. The
// resolve target is made in each case; on top of it comes either a multisampled target or, without
// multisampling, a scene target for the smoothing pass to read. Failure of one of these two costs
// image quality, not the frame.
void GlRenderer::EnsureTargets(int width, int height) {
    if (width == width_ && height == height_ && resolveFbo_) return;
    ReleaseTargets();
    width_ = width;
    height_ = height;
    // The picture went with the old targets, so ReadPixels and Present refuse until the next
    // Render.
    framePresent_ = false;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request of 1 or less becomes 0, meaning no multisampling, and a larger one is cut to the
    // driver's limit: 8 asked for with a limit of 4 gives 4.
    samples_ = std::min(def_.msaaSamples > 1 ? def_.msaaSamples : 0, static_cast<int>(maxSamples));

    auto complete = [&](const char* what) {
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status == GL_FRAMEBUFFER_COMPLETE) return true;
        LogError(std::string("Renderer: ") + what + " framebuffer " + std::to_string(width) + "x" +
                 std::to_string(height) + " incomplete (status " + std::to_string(status) + ")");
        return false;
    };
    // The resolved frame is a texture, so that presenting can draw it into any window buffer
    // (a blit cannot write into a multisampled one, as WebGL2 canvases may be).
    MakeTextureTarget(width, height, resolveFbo_, resolveColor_, &resolveDepth_);
    if (!complete("frame")) return;
    if (samples_ > 1) {
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &msaaDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        if (!complete("multisampled")) {
            LogWarning("Renderer: drawing without multisampling");
            // The zeroed name and sample count send Render to the other targets. The two
            // renderbuffers stay until ReleaseTargets.
            glDeleteFramebuffers(1, &msaaFbo_), msaaFbo_ = 0;
            samples_ = 0;
        }
    }
    // Tested after the multisampled target has been tried, so when that one fails edge smoothing
    // can still step in.
    if (samples_ <= 1 && def_.smoothEdges && programs_[kSmoothEdges].gl.valid()) {
        // When only gems are smoothed this target merely receives copied colour, so it needs no
        // depth. Otherwise the whole scene is drawn into it and needs depth and stencil.
        MakeTextureTarget(width, height, sceneFbo_, sceneColor_, def_.smoothGemsOnly ? nullptr : &sceneDepth_);
        if (!complete("scene")) {
            LogWarning("Renderer: drawing without edge smoothing");
            glDeleteFramebuffers(1, &sceneFbo_), sceneFbo_ = 0;
        }
    }
}

// A depth texture for shadow lookups (compared, filtered) as a new framebuffer's only
// attachment, cleared to "lit everywhere"; the framebuffer is left bound.
static bool MakeShadowTarget(int size, GLuint& fbo, GLuint& texture) {
    // Both shadow maps are made here with the same format and size, which ShadowPass needs in
    // order to copy depth from one to the other.
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup compare a reference depth with the stored one and return the result, not the
    // depth. With the linear filter above, the results of neighbouring texels can be blended,
    // which softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has no colour attachment, so drawing to and reading from colour are both
    // switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Depth 1 is the far end, and a reference in range is less than or equal to it, so a cleared
    // map shadows nothing.
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    return complete;
}

// Runs once, as the size comes from the definition and does not follow the window. The lower limit
// of 16 is repeated in ShadowPass and ApplyFrameUniforms and has to stay the same in all three.
void GlRenderer::EnsureShadowMap() {
    if (shadowTexture_) return;
    const int size = std::max(def_.shadowMapSize, 16);
    // Cleared once so that a frame without a shadow pass samples "lit everywhere".
    if (!MakeShadowTarget(size, shadowFbo_, shadowTexture_))
        LogError("Renderer: shadow map framebuffer incomplete; shadows will be missing");
    if (!MakeShadowTarget(size, settledFbo_, settledTexture_)) {
        LogWarning("Renderer: every shadow caster is drawn every frame");
        // A zero `settledFbo_` is how ShadowPass knows to work without the cached map. The texture
        // is kept until the destructor.
        glDeleteFramebuffers(1, &settledFbo_), settledFbo_ = 0;
    }
}

// ------------------------------------------------------------------------------------- frame

void GlRenderer::Render(const RenderFrame& frame) {
    stats_ = {};
    passTimes_.clear();
    // Without a name this only starts the clock for the first pass.
    if (timePasses_) MarkPass(nullptr, 0);
    // A frame of zero or negative size is drawn as one pixel wide or high, because GL attachments
    // cannot be empty.
    EnsureTargets(std::max(frame.width, 1), std::max(frame.height, 1));
    EnsureShadowMap();
    if (!resolveFbo_) return;

    glFrontFace(GL_CW);  // meshes are wound clockwise seen from outside (left-handed world)
    // Scissor and write masks also limit glClear, so what an earlier frame left behind must be
    // undone before the targets are cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // The shadow map is made for the first view that wants shadows.
    ShadowSetup shadow;
    // The default source for the views. ShadowPass may switch it to the settled map.
    shadowSource_ = shadowTexture_;
    const RenderView* shadowView = nullptr;
    const float shadowDistance = std::max(frame.shadowDistance, 0.0f);
    if (frame.light.enabled && frame.light.shadows && shadowDistance > 0 && programs_[kShadow].gl.valid()) {
        // One map serves the whole frame. It is fitted to the camera of the first view that wants
        // shadows, and later views with shadows read the same map.
        for (const RenderView& view : frame.views)
            if (view.drawShadows) {
                shadowView = &view;
                break;
            }
        if (shadowView) {
            shadow = ComputeShadowSetup(shadowView->camera, frame.light.direction, shadowDistance,
                                        def_.shadowMapSize);
            if (shadow.valid) ShadowPass(frame, *shadowView, shadow);
        }
    }
    if (timePasses_) MarkPass("shadow", stats_.shadowDrawCalls);

    const bool smoothAll = sceneFbo_ && !def_.smoothGemsOnly;
    // Multisampling comes first, then the smoothing source, then the resolve target directly.
    // Gems-only smoothing also draws straight into the resolve target and copies parts out
    // afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? msaaFbo_ : smoothAll ? sceneFbo_ : resolveFbo_);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (const RenderView& view : frame.views)
        DrawView(frame, view, (shadow.valid && view.drawShadows) ? &shadow : nullptr);
    // Remembered so that the smoothing and overlay passes can report their own draws as a
    // difference from the running total.
    int drawsBefore = stats_.drawCalls;
    if (timePasses_) MarkPass("scene", drawsBefore);
    // The overlay's text and rounded panels are smooth already: it goes on after the smoothing.
    if (smoothAll) SmoothEdges(nullptr);
    else if (sceneFbo_) SmoothGems(frame);
    if (timePasses_) MarkPass("smooth", stats_.drawCalls - drawsBefore);
    drawsBefore = stats_.drawCalls;
    // Lands in the framebuffer that is bound now. After smoothing that is the resolve target; with
    // multisampling it is still the multisampled one, so the overlay is resolved together with the
    // scene below.
    DrawOverlay(frame);
    if (timePasses_) MarkPass("overlay", stats_.drawCalls - drawsBefore);

    if (samples_ > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // Averages the samples into the resolve texture. A multisampled source allows no scaling,
        // so both rectangles are the same, and only colour is needed from here on.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    // From here on ReadPixels and Present have a picture to work with.
    framePresent_ = true;
    if (++frameCount_ % 120 == 0) {
        meshes_.Collect();
        textures_.Collect();
    }
    // glGetError waits for the GPU in browsers: look only now and then.
    if (frameCount_ <= 2 || frameCount_ % 300 == 0) {
        // GL keeps an error until it is asked for, so one found at frame 600 may stem from a call
        // made at some point since the check at frame 300.
        const GLenum error = glGetError();
        if (error != GL_NO_ERROR)
            LogWarning("Renderer: GL error " + std::to_string(error) + " by frame " +
                       std::to_string(frameCount_));
    }
}

// -------------------------------------------------------------------------------- set-up

void GlRenderer::Prepare(int width, int height) {
    // Made ahead of the warm-up frame so that the first real frame of this size finds its targets
    // ready.
    EnsureTargets(std::max(width, 1), std::max(height, 1));
    EnsureShadowMap();
    // The driver builds its code for every state the game draws in now (gl_warm_up.h), not in
    // the frame that first needs it; then the warm-up frame is forgotten.
    Render(WarmUpFrame(std::max(width, 1), std::max(height, 1)));
    framePresent_ = false;
    // Counting from zero again means the first two real frames are checked for GL errors.
    frameCount_ = 0;
    stats_ = {};
    // The warm-up casters must not pass for a previous frame, or the first real frame could treat
    // matching casters as settled. The zero matrix likewise stands for a light box that no real
    // one equals.
    lastCasters_.clear();
    settledCasters_.clear();
    settledValid_ = false;
    lastLightViewProj_ = Mat4(0.0f);
    restingDraws_ = 0;
    meshes_.Collect();
    textures_.Collect();
    // Waits until the queued work is done, so that its cost does not fall into the first real
    // frame.
    glFinish();
}

// ------------------------------------------------------------------------------- shadow pass

void GlRenderer::ShadowPass(const RenderFrame& frame, const RenderView& view,
                            const ShadowSetup& setup) {
    // Draws the casters' depth from the light, reusing what did not change. Casters that stand
    // still are kept in a second, settled map. On later frames that map is copied and only the
    // others are drawn on top, or it is read directly when nothing else is left to draw.
    // `lastCasters_` carries the previous frame's casters and is what standing still is measured
    // against.
    Program& p = programs_[kShadow];
    const int size = std::max(def_.shadowMapSize, 16);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glClearDepthf(1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin walls and open meshes cast from both sides
    // Pushes the stored depth slightly away from the light, so that a lit surface does not shadow
    // itself through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(p.gl.handle());
    SetMat4(p.at->viewProj, setup.lightViewProj);
    // A caster counts only if its shadow can fall inside the camera's view: its bounds, swept
    // along the light, must not lie wholly outside one of the view's planes. On a software
    // rasteriser this pass costs per draw more than per texel, and most of the workshop casts
    // out of sight.
    const Frustum seen(view.camera.ViewProjection());
    // A direction shorter than about 1e-6 cannot be normalised and counts as straight down.
    // ApplyFrameUniforms uses the same rule, so shading and shadow culling agree.
    const Vec3 light = glm::dot(frame.light.direction, frame.light.direction) > 1e-12f
                           ? glm::normalize(frame.light.direction)
                           : Vec3(0, -1, 0);
    auto shadowMaySeen = [&](const DrawItem& item) {
        // A negative radius means the bounds are not known, so the item is kept.
        if (item.inView || item.boundsRadius < 0) return true;
        for (const Vec4& plane : seen.planes) {
            const Vec3 n(plane);
            // The planes face inwards. Take n = (1, 0, 0), w = 0 and an item at x = -5 with radius
            // 1: -5 < -1, so it lies wholly outside. If the light's x is -0.5 the shadow moves
            // further away and the item is dropped; with +0.5 it may move in, so this plane does
            // not rule it out.
            if (glm::dot(n, item.sortPosition) + plane.w < -item.boundsRadius && glm::dot(n, light) <= 0)
                return false;
        }
        return true;
    };
    struct Caster {
        const DrawItem* item;
        const GlMesh* mesh;
        CasterKey key;
    };
    std::vector<Caster> casters;
    for (const DrawItem& item : view.items) {
        if (!item.castShadows || !item.mesh || !item.material || item.material->isTransparent())
            continue;
        if (!shadowMaySeen(item)) continue;
        const GlMesh* mesh = meshes_.Get(item.mesh);
        // A sub-mesh index outside the mesh is skipped, because `draw` indexes the list without
        // checking.
        if (!mesh || item.subMesh < 0 || item.subMesh >= static_cast<int>(mesh->subMeshes.size()))
            continue;
        // The key covers what shapes the shadow: the mesh, its revision, the sub-mesh and the
        // exact model matrix. A change in one of them makes it a different caster, which is how
        // movement is noticed.
        casters.push_back({&item, mesh, {item.mesh, item.mesh.get(), item.mesh->revision(), item.subMesh, item.model}});
    }
    auto draw = [&](const Caster& c) {
        SetMat4(p.at->model, c.item->model);
        glBindVertexArray(c.mesh->vao);
        // The index range starts at an element, but GL wants a byte offset, and an index has four
        // bytes: first = 300 gives 1200.
        const auto& range = c.mesh->subMeshes[c.item->subMesh];
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * 4));
        ++stats_.shadowDrawCalls;
    };

    // The settled map still holds what it should when the light's box is the same and every
    // caster in it is still here, unmoved; else it is drawn anew from the casters that have
    // not moved since the previous frame.
    std::unordered_set<CasterKey, CasterKeyHash> now;
    now.reserve(casters.size());
    for (const Caster& c : casters) now.insert(c.key);
    // The matrices are compared exactly, since depths drawn under even a slightly different light
    // box would not line up with the new ones.
    bool usable = settledFbo_ && settledValid_ && settledLightViewProj_ == setup.lightViewProj;
    for (auto it = settledCasters_.begin(); usable && it != settledCasters_.end(); ++it)
        usable = now.contains(*it);
    if (usable) {
        // Counts casters that have come to rest but are not in the settled map yet, so they are
        // still drawn each frame. Once the draws spent on them add up to one drawing of all
        // casters, the map is made anew to take them in. With 100 casters and 10 resting ones that
        // happens in the tenth such frame.
        std::size_t resting = 0;
        for (const Caster& c : casters)
            if (lastCasters_.contains(c.key) && !settledCasters_.contains(c.key)) ++resting;
        restingDraws_ = resting ? restingDraws_ + resting : 0;
        if (restingDraws_ >= casters.size()) usable = false;
    }
    // Compared before the next line overwrites the stored matrix. While the box moves, nothing is
    // worth settling.
    const bool steadyBox = lastLightViewProj_ == setup.lightViewProj;
    lastLightViewProj_ = setup.lightViewProj;
    // On a first frame the box is new, so nothing settles and the casters go straight to the
    // shadow map. If the second frame has the same box, those found in `lastCasters_` are drawn
    // into the settled map.
    if (settledFbo_ && !usable) {
        settledCasters_.clear();
        restingDraws_ = 0;
        if (steadyBox)
            for (const Caster& c : casters)
                if (lastCasters_.contains(c.key)) settledCasters_.insert(c.key);
        // An empty settled map counts as none, so the code below clears and draws the normal way.
        settledValid_ = !settledCasters_.empty();
        settledLightViewProj_ = setup.lightViewProj;
        if (settledValid_) {
            // The viewport set for the shadow map still fits, as both maps have the same size.
            glBindFramebuffer(GL_FRAMEBUFFER, settledFbo_);
            glClear(GL_DEPTH_BUFFER_BIT);
            for (const Caster& c : casters)
                if (settledCasters_.contains(c.key)) draw(c);
        }
    }
    const bool useSettled = settledFbo_ && settledValid_;
    // Nothing moved: the settled map is the whole map, read as it is.
    const bool allSettled = useSettled && std::all_of(casters.begin(), casters.end(), [&](const Caster& c) {
        return settledCasters_.contains(c.key);
    });
    // DrawView binds this texture, so the choice has to be made before the views are drawn.
    shadowSource_ = allSettled ? settledTexture_ : shadowTexture_;
    if (allSettled) {
        lastCasters_ = std::move(now);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindVertexArray(0);
        return;
    }
    if (useSettled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, settledFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
        // A depth copy needs equal formats and the nearest filter. It also overwrites the old
        // contents completely, which is why the clear below is left out in this case.
        glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    // The copy had bound different framebuffers for reading and drawing; this makes the shadow map
    // the target of both again.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    if (!useSettled) glClear(GL_DEPTH_BUFFER_BIT);
    for (const Caster& c : casters)
        if (!useSettled || !settledCasters_.contains(c.key)) draw(c);
    // Stored last, because the tests above need the previous frame's set.
    lastCasters_ = std::move(now);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// The address alone would not do: a new mesh may be placed where a freed one was. The two
// owner_before tests hold only for handles that share ownership. The matrix is compared byte by
// byte, so -0 and 0 count as different.
bool GlRenderer::CasterKey::operator==(const CasterKey& o) const {
    return address == o.address && revision == o.revision && subMesh == o.subMesh &&
           std::memcmp(&model, &o.model, sizeof model) == 0 && !mesh.owner_before(o.mesh) &&
           !o.mesh.owner_before(mesh);
}

// Mixes the matrix in as raw 32-bit words, which agrees with the bytewise comparison, so equal
// keys get equal hashes. The owner is left out; keys that differ only there collide and are told
// apart by operator==.
std::size_t GlRenderer::CasterKeyHash::operator()(const CasterKey& k) const {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(k.address) * 0x9E3779B97F4A7C15ull;
    h ^= k.revision + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::uint64_t>(k.subMesh) + (h << 6) + (h >> 2);
    const auto* words = reinterpret_cast<const std::uint32_t*>(&k.model);
    for (std::size_t i = 0; i < sizeof k.model / 4; ++i) h = (h ^ words[i]) * 0x100000001B3ull;
    return static_cast<std::size_t>(h);
}

// ------------------------------------------------------------------------------------- views

void GlRenderer::ApplyFrameUniforms(Program& p, const RenderFrame& frame, const CameraFrame& camera,
                                    const Mat4& viewProj, const ShadowSetup* shadow) {
    // Runs once per change of program, because uniform values belong to a program. The program
    // must already be in use.
    const Locations& at = *p.at;
    SetMat4(at.viewProj, viewProj);
    SetVec3(at.cameraPos, camera.position);
    SetVec3(at.cameraForward, camera.forward());
    const LightSetup& light = frame.light;
    const Vec3 dir = glm::dot(light.direction, light.direction) > 1e-12f
                         ? glm::normalize(light.direction)
                         : Vec3(0, -1, 0);
    SetVec3(at.lightDir, dir);
    // A disabled light turns black, which leaves the ambient colours as they are.
    SetVec3(at.lightColor, light.enabled ? Rgb(light.color) * light.intensity : Vec3(0.0f));
    SetVec3(at.ambientSky, Rgb(light.ambientSky));
    SetVec3(at.ambientGround, Rgb(light.ambientGround));
    if (shadow) {
        SetMat4(at.shadowMatrix, shadow->shadowMatrix);
        // The parts are an on flag, the shadow distance, the strength and the size of one texel. A
        // map of 2048, distance 40 and strength 0.6 give (1, 40, 0.6, 1/2048).
        SetVec4(at.shadowParams, {1.0f, std::max(frame.shadowDistance, 0.0f),
                                  std::clamp(light.shadowStrength, 0.0f, 1.0f),
                                  1.0f / static_cast<float>(std::max(def_.shadowMapSize, 16))});
    } else {
        // Must be written even without shadows, since the program may still hold the values of
        // another view.
        SetVec4(at.shadowParams, Vec4(0.0f));
    }
    if (at.time >= 0) glUniform1f(at.time, frame.time);
}

void GlRenderer::ApplyBlendState(const Material& m) {
    const ShaderKind kind = m.shader();
    const bool blended = IsBlended(kind) || m.isTransparent();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (blended) {
        glEnable(GL_BLEND);
        // Additive colour is summed and leaves the target's alpha alone. Otherwise alpha
        // accumulates: 0.5 drawn over 1 gives 0.5 + 1 * 0.5 = 1, so an opaque target stays opaque.
        if (m.additive())
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are tested against depth but do not write it, otherwise one would hide
        // another that is drawn after it.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // Sprites, lines and particles are seen from both sides; solid meshes cull their backs.
    if (kind == ShaderKind::Sprite || kind == ShaderKind::Line || kind == ShaderKind::Particle) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
}

void GlRenderer::ApplyMaterial(Program& p, const Material& m, const DrawItem& /*item*/) {
    // Sets what depends on the material alone, so DrawView can skip it for further items of the
    // same material. It binds the main and emission units and leaves the shadow map on its own
    // unit.
    const Locations& at = *p.at;
    SetVec4(at.color, m.color().ToVec4());
    auto st = [&](const char* name) {
        // Scale and offset travel in one vector: scale in x and y, offset in z and w.
        const Vec2 s = m.GetTextureScale(name), o = m.GetTextureOffset(name);
        return Vec4(s.x, s.y, o.x, o.y);
    };
    SetVec4(at.mainST, st(kMainTex));
    SetVec4(at.emissionST, st(kEmissionMap));
    SetVec3(at.emissionColor, Rgb(m.emissionColor()));
    // The exponent is kept at 1 or more, so a shininess of 0 cannot flatten the highlight into an
    // even brightness.
    if (at.specular >= 0) glUniform2f(at.specular, m.specular(), std::max(m.shininess(), 1.0f));
    const GemSettings& g = m.gem();
    SetVec4(at.gem, {g.fresnelPower, g.reflectivity, g.sparkle, g.sparkleSpeed});
    if (at.dispersion >= 0) glUniform1f(at.dispersion, g.dispersion);
    glActiveTexture(GL_TEXTURE0 + kUnitMain);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture()));
    glActiveTexture(GL_TEXTURE0 + kUnitEmission);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m.GetTexture(kEmissionMap)));
}

// Draws an item's mesh or, when it has none, its dynamic geometry. `trianglesOut` is written only
// when something was drawn, so callers must set it to 0 first and can tell from it whether to
// count the draw.
void GlRenderer::DrawItemGeometry(const DrawItem& item, GLsizei* trianglesOut) {
    if (item.mesh) {
        const GlMesh* mesh = meshes_.Get(item.mesh);
        if (!mesh || item.subMesh < 0 || item.subMesh >= static_cast<int>(mesh->subMeshes.size()))
            return;
        glBindVertexArray(mesh->vao);
        const auto& range = mesh->subMeshes[item.subMesh];
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * 4));
        *trianglesOut = range.count / 3;
    } else if (item.dynamic && !item.dynamic->indices.empty()) {
        const DynamicGeometry& g = *item.dynamic;
        // Bound before the uploads, because the index upload below goes to the buffer recorded in
        // this vertex array.
        glBindVertexArray(dynamicVao_);
        // The constant for the disabled normal slot is state of the context, not of the vertex
        // array, so it is set again with each dynamic draw.
        glVertexAttrib3f(1, 0.0f, 0.0f, -1.0f);
        glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
        // Gives the buffer new storage each time. Draws already queued keep the old contents, so
        // one buffer can serve many items in a frame.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(DynamicVertex)),
                     g.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                     g.indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g.indices.size()), GL_UNSIGNED_INT,
                       nullptr);
        *trianglesOut = static_cast<GLsizei>(g.indices.size() / 3);
    }
}

void GlRenderer::DrawView(const RenderFrame& frame, const RenderView& view,
                          const ShadowSetup* shadow) {
    const RectF& r = view.camera.pixelRect;
    // The corner is rounded down and the size to the nearest whole: x = 100.5 with width 200.4
    // gives 100 and 200. At least one pixel remains each way.
    const GLint x = static_cast<GLint>(std::floor(r.x)), y = static_cast<GLint>(std::floor(r.y));
    const GLsizei w = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(r.width)));
    const GLsizei h = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(r.height)));
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so without this a view would clear the
    // whole target and wipe the views beside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // The view before may have ended with blended items or outlines, which switch depth writes
    // off, and the depth clear would then do nothing.
    glDepthMask(GL_TRUE);
    if (view.clear == ClearFlags::Color) {
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (view.clear == ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glActiveTexture(GL_TEXTURE0 + kUnitShadow);
    glBindTexture(GL_TEXTURE_2D, shadowSource_);

    const Mat4 viewProj = view.camera.ViewProjection();
    const std::vector<int> order = SortForDrawing(view.camera, view.items);
    if (timeDraws_) {  // the clear stays with the pass
        glFinish();
        drawMark_ = std::chrono::steady_clock::now();
    }
    // Comes after the per-draw clock has started, so its time is booked to the first item drawn
    // below.
    if (def_.depthPrepassSize > 0) DepthPrepass(view, order, viewProj);
    int currentProgram = -1;
    // Here 0 stands for no material yet, so this relies on material ids not being 0.
    std::uint64_t currentMaterial = 0, variantMaterial = 0;
    ProgramId variantId = kLit;
    for (int index : order) {
        const DrawItem& item = view.items[index];
        const Material& m = *item.material;
        if (m.id() != variantMaterial) {  // items come grouped by material
            variantId = VariantFor(DrawProgramFor(m.shader()), m);
            variantMaterial = m.id();
        }
        const ProgramId id = variantId;
        Program& p = programs_[id];
        if (!p.gl.valid()) continue;
        if (currentProgram != id) {
            glUseProgram(p.gl.handle());
            ApplyFrameUniforms(p, frame, view.camera, viewProj, shadow);
            currentProgram = id;
            // The new program has not seen this material, even if the last item used the same one,
            // so its uniforms must be set again.
            currentMaterial = 0;
            ++stats_.shaderChanges;
        }
        if (currentMaterial != m.id()) {
            ApplyBlendState(m);
            ApplyMaterial(p, m, item);
            currentMaterial = m.id();
            ++stats_.materialChanges;
        }
        SetMat4(p.at->model, item.model);
        if (p.at->normalMatrix >= 0) {
            // The inverse transpose keeps normals at right angles to a surface that is scaled
            // unevenly. A scale of (2, 1, 1) gives the factors (0.5, 1, 1).
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix3fv(p.at->normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        }
        SetVec4(p.at->tint, item.tint.ToVec4());
        if (p.at->receiveShadows >= 0) glUniform1f(p.at->receiveShadows, item.receiveShadows ? 1.0f : 0.0f);
        GLsizei triangles = 0;
        DrawItemGeometry(item, &triangles);
        if (triangles > 0) {
            ++stats_.drawCalls;
            stats_.triangles += triangles;
        }
        if (timeDraws_) BookDraw("draw", id, m);
    }
    // Still inside the view's scissor, which confines the stencil clears in there to this view.
    DrawOutlines(view);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// The big opaque surfaces' depth first, without colour: the costly shading of the scene is
// then done only for what is seen, whatever the order of the big surfaces. Drawn a touch farther
// than they are (polygon offset), so the shading pass finds its own surfaces in front. "Big" is
// by the bounds' radius against half the view's height at their distance.
void GlRenderer::DepthPrepass(const RenderView& view, const std::vector<int>& order, const Mat4& viewProj) {
    Program& p = programs_[kShadow];
    if (!p.gl.valid()) return;
    const CameraFrame& camera = view.camera;
    // Half the view's height, for a perspective camera at distance 1. A field of view of 60
    // degrees gives tan(30) = 0.577, so at depth 10 the half height is 5.77 and a radius of 2 has
    // a share of about 0.35.
    const float halfHeight = camera.lens.orthographic ? camera.lens.orthographicSize
                                                      : std::tan(glm::radians(camera.lens.fieldOfView) * 0.5f);
    bool any = false;
    for (int index : order) {
        const DrawItem& item = view.items[index];
        const Material& m = *item.material;
        if (!item.mesh || item.boundsRadius <= 0 || m.isTransparent() || IsBlended(m.shader())) continue;
        // Held at the near plane so that a large surface reaching around or behind the camera gets
        // a big share, not a negative one or a division by zero.
        const float depth = std::max(ViewDepth(camera, item), camera.lens.nearClip);
        const float share = item.boundsRadius / (camera.lens.orthographic ? halfHeight : depth * halfHeight);
        if (share < def_.depthPrepassSize) continue;
        const GlMesh* mesh = meshes_.Get(item.mesh);
        if (!mesh || item.subMesh < 0 || item.subMesh >= static_cast<int>(mesh->subMeshes.size())) continue;
        // State is changed at the first big surface only, so a view without one costs no GL calls
        // here.
        if (!any) {
            glUseProgram(p.gl.handle());
            SetMat4(p.at->viewProj, viewProj);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.0f, 4.0f);
            any = true;
        }
        SetMat4(p.at->model, item.model);
        glBindVertexArray(mesh->vao);
        const auto& range = mesh->subMeshes[item.subMesh];
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * 4));
        ++stats_.drawCalls;
    }
    if (any) {
        // Without this the shading that follows would write no colour. The depth, blend and cull
        // state is left as it is, because ApplyBlendState sets it for the first material.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// ---------------------------------------------------------------------------------- outlines

// Outlines show through everything (a selection marker): the object's own pixels are masked
// in the stencil, then the pushed-out silhouette is drawn where the mask is not.
void GlRenderer::DrawOutlines(const RenderView& view) {
    // Runs after the view's items, since an outline drawn earlier would be painted over. It goes
    // through the list as given and not in sorted order.
    Program& p = programs_[kOutline];
    if (!p.gl.valid()) return;
    const Mat4 viewProj = view.camera.ViewProjection();
    bool any = false;
    for (const DrawItem& item : view.items) {
        if (!item.outlined || !item.mesh) continue;
        const GlMesh* mesh = meshes_.Get(item.mesh);
        if (!mesh || item.subMesh < 0 || item.subMesh >= static_cast<int>(mesh->subMeshes.size()))
            continue;
        if (!any) {
            glUseProgram(p.gl.handle());
            SetMat4(p.at->viewProj, viewProj);
            if (p.at->viewport >= 0)
                glUniform2f(p.at->viewport, view.camera.pixelRect.width, view.camera.pixelRect.height);
            // With the depth test off a fragment counts as passing, so the mask covers the
            // object's whole silhouette, hidden parts included.
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_STENCIL_TEST);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            any = true;
        }
        const auto& range = mesh->subMeshes[item.subMesh];
        const void* offset = reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * 4);
        SetMat4(p.at->model, item.model);
        SetVec3(p.at->center, mesh->boundsCenter);
        glBindVertexArray(mesh->vao);
        // Mask: the object itself.
        glClear(GL_STENCIL_BUFFER_BIT);
        // The mask is cleared for each object, so one outlined object does not cut a hole in the
        // ring of another that overlaps it. Here the object writes 1 wherever it covers.
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Width 0 leaves the silhouette at the object's own size. The same uniform is raised below
        // for the ring.
        if (p.at->width >= 0) glUniform1f(p.at->width, 0.0f);
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, offset);
        // Ring: the pushed-out silhouette outside the mask.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Passes where the stencil is not 1, which leaves just the rim that sticks out past the
        // object.
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        if (p.at->width >= 0) glUniform1f(p.at->width, std::max(item.outline.width, 0.0f));
        SetVec4(p.at->color, item.outline.color.ToVec4());
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, offset);
        ++stats_.drawCalls;
    }
    if (any) {
        // The remaining state is left changed: the next view and the overlay set blending, culling
        // and depth writes for themselves.
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_DEPTH_TEST);
    }
}

// ----------------------------------------------------------------------------------- overlay

void GlRenderer::DrawOverlay(const RenderFrame& frame) {
    if (frame.overlay.empty()) return;
    // The last view left its own rectangle as the viewport, but overlay coordinates cover the
    // whole frame.
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pixels, origin lower-left; z in [-1, 1] passes untouched.
    const Mat4 viewProj = OrthographicBoxLH(0, static_cast<float>(width_), 0,
                                            static_cast<float>(height_), -1000.0f, 1000.0f);
    if (timeDraws_) {
        glFinish();
        drawMark_ = std::chrono::steady_clock::now();
    }
    int currentProgram = -1;
    // The list order is the draw order, so later items cover earlier ones. Depth testing is off
    // for the same reason.
    for (const DrawItem& item : frame.overlay) {
        if (!item.material) continue;
        // The main program is used without looking for a variant.
        const ProgramId id = DrawProgramFor(item.material->shader());
        Program& p = programs_[id];
        if (!p.gl.valid()) continue;
        if (currentProgram != id) {
            glUseProgram(p.gl.handle());
            SetMat4(p.at->viewProj, viewProj);
            // The program may have been used in a view with shadows, so they are switched off
            // here.
            SetVec4(p.at->shadowParams, Vec4(0.0f));
            currentProgram = id;
        }
        ApplyMaterial(p, *item.material, item);
        // Blending is on even for materials that are not transparent themselves, so soft edges in
        // the texture's alpha work for each item.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, item.material->additive() ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA,
                            GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        // An empty clip rectangle means no clipping, not that nothing is drawn. The scissor is set
        // per item, so a clip does not carry over to the next one.
        if (item.clip.width > 0 && item.clip.height > 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(item.clip.x, item.clip.y, item.clip.width, item.clip.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        SetMat4(p.at->model, item.model);
        if (p.at->normalMatrix >= 0) {
            const glm::mat3 identity(1.0f);
            glUniformMatrix3fv(p.at->normalMatrix, 1, GL_FALSE, glm::value_ptr(identity));
        }
        SetVec4(p.at->tint, item.tint.ToVec4());
        GLsizei triangles = 0;
        DrawItemGeometry(item, &triangles);
        if (triangles > 0) {
            ++stats_.drawCalls;
            stats_.triangles += triangles;
        }
        if (timeDraws_) BookDraw("ui", id, *item.material);
    }
    glBindVertexArray(0);
    // Puts back the state that later clears and passes count on.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// ------------------------------------------------------------------------------ smooth edges

// The smoothing reads this far around a pixel (the blend taps go up to half its longest step
// of eight texels, plus the bilinear footprint).
constexpr int kSmoothingReach = 6;
// Gem regions take in the blended pixels just outside the outline.
constexpr int kGemMargin = 2;

// Smooths only the areas around gems, working from a copy because a texture cannot be read while
// it is being drawn into. Regions of all views are gathered first, so the copying and the
// smoothing each run once for the frame.
void GlRenderer::SmoothGems(const RenderFrame& frame) {
    std::vector<RectInt> regions;
    for (const RenderView& view : frame.views) {
        const std::vector<RectInt> gems = SmoothingRegions(view, kGemMargin);
        regions.insert(regions.end(), gems.begin(), gems.end());
    }
    MergeOverlapping(regions);
    // Nothing has been rebound yet, so the overlay still goes into the frame.
    if (regions.empty()) return;
    // The frame holds the drawn scene: copy what the smoothing reads to its source texture.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
    for (const RectInt& r : regions) {
        // The copy is larger than the region, since pixels at its rim read their neighbours. A
        // region at x = 3 with width 20 copies from 0, cut off from -3, to 29.
        const int x0 = std::max(r.x - kSmoothingReach, 0), y0 = std::max(r.y - kSmoothingReach, 0);
        const int x1 = std::min(r.x + r.width + kSmoothingReach, width_);
        const int y1 = std::min(r.y + r.height + kSmoothingReach, height_);
        // A region outside the frame leaves nothing to copy.
        if (x1 > x0 && y1 > y0)
            glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    SmoothEdges(&regions);
}

// Reads the scene texture and writes the resolve target, over the whole frame when `regions` is
// null. It does not check its program: callers come here only with a scene target, and
// EnsureTargets makes that only when the program is valid. The resolve target stays bound for the
// overlay.
void GlRenderer::SmoothEdges(const std::vector<RectInt>* regions) {
    Program& p = programs_[kSmoothEdges];
    BeginFullScreenPass(p, resolveFbo_, width_, height_, sceneColor_);
    if (p.at->texel >= 0) glUniform2f(p.at->texel, 1.0f / float(width_), 1.0f / float(height_));
    if (!regions) {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
    } else {
        // Has to follow BeginFullScreenPass, which turns the scissor off. The triangle covers the
        // screen each time, and the scissor limits the shading to the region.
        glEnable(GL_SCISSOR_TEST);
        for (const RectInt& r : *regions) {
            glScissor(r.x, r.y, r.width, r.height);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
        }
        glDisable(GL_SCISSOR_TEST);
    }
    EndFullScreenPass();
}

// A pass that draws one screen-filling triangle (made from gl_VertexID, no attributes read)
// with `p` into `fbo`, reading `source` on the main texture unit: no depth, blending, culling,
// stencil or scissor.
void GlRenderer::BeginFullScreenPass(Program& p, GLuint fbo, int width, int height, GLuint source) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glUseProgram(p.gl.handle());
    glActiveTexture(GL_TEXTURE0 + kUnitMain);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(dynamicVao_);
}

void GlRenderer::EndFullScreenPass() {
    // Only the depth test is turned on again. Blending, culling and the scissor stay off for
    // whatever comes next to set.
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

// ---------------------------------------------------------------------------- pass timing

void GlRenderer::SetPassTiming(bool on, bool perDraw) {
    // Per-draw timing works only along with pass timing, because it books into the same list,
    // which Render empties at the start of a frame.
    timePasses_ = on;
    timeDraws_ = on && perDraw;
    passTimes_.clear();
}

void GlRenderer::MarkPass(const char* name, int draws) {
    // GL calls return before the work is done. Waiting here makes the clock measure the pass
    // itself, at the price of a slower frame while timing is on.
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    if (name) {
        double ms = std::chrono::duration<double, std::milli>(now - passMark_).count();
        // The time timed per draw is booked to the draws; the pass keeps the rest.
        const char* drawn = std::strcmp(name, "scene") == 0 ? "draw " : std::strcmp(name, "overlay") == 0 ? "ui " : nullptr;
        // Names made by BookDraw start with these prefixes. If the scene took 10 ms and its draws
        // were booked with 7, the scene entry shows 3. What remains is the work outside the items,
        // such as clears and outlines.
        if (timeDraws_ && drawn)
            for (const PassTime& t : passTimes_)
                if (t.name.starts_with(drawn)) ms -= t.ms;
        passTimes_.push_back({name, std::max(ms, 0.0), draws});
    }
    // The clock is read again, so the bookkeeping above is not charged to the next pass.
    passMark_ = std::chrono::steady_clock::now();
}

// Charges the time since the last mark to an entry named after pass, program and material. Draws
// that share the name are added up, so the list has one line for a material however many items use
// it.
void GlRenderer::BookDraw(const char* pass, ProgramId id, const Material& m) {
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - drawMark_).count();
    std::string name = std::string(pass) + " " + kProgramNames[id] + " ";
    if (!m.name().empty()) {
        name += m.name();
    } else {
        // A material without a name is shown by its colour: plain red drawn by the lit program
        // becomes "draw lit #ff0000".
        const Color32 c = m.color().ToColor32();
        char hex[16];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.r, c.g, c.b);
        name += hex;
    }
    auto it = std::find_if(passTimes_.begin(), passTimes_.end(),
                           [&](const PassTime& t) { return t.name == name; });
    if (it == passTimes_.end()) it = passTimes_.insert(passTimes_.end(), {name, 0.0, 0});
    it->ms += ms;
    ++it->draws;
    // Restarted after the search and insertion, so their time is not booked to the next draw.
    drawMark_ = std::chrono::steady_clock::now();
}

// ------------------------------------------------------------------------ read-back, present

bool GlRenderer::ReadPixels(RectInt rect, std::vector<Color32>& out) {
    // Fails when there is no finished frame, such as before the first Render or after a resize,
    // and for an empty rectangle.
    if (!framePresent_ || rect.width <= 0 || rect.height <= 0) return false;
    // Filled with opaque black first, so parts of the rectangle outside the frame have a defined
    // colour. A rectangle wholly outside still succeeds and stays black.
    out.assign(static_cast<std::size_t>(rect.width) * rect.height, Color32{0, 0, 0, 255});
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.width, width_), y1 = std::min(rect.y + rect.height, height_);
    if (x1 <= x0 || y1 <= y0) return true;
    std::vector<Color32> inside(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, inside.data());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color32 c = inside[static_cast<std::size_t>(y - y0) * (x1 - x0) + (x - x0)];
            c.a = 255;  // the screen is opaque
            // Shifts from frame to rectangle coordinates. With rect.x = -2 and width 4, frame
            // column 0 lands in output column 2, and columns 0 and 1 stay black. Rows run from the
            // bottom up, as GL delivers them.
            out[static_cast<std::size_t>(y - rect.y) * rect.width + (x - rect.x)] = c;
        }
    return true;
}

void GlRenderer::Present(int targetWidth, int targetHeight) {
    Program& p = programs_[kPresent];
    if (!framePresent_ || !p.gl.valid()) return;
    // Framebuffer 0 is the window. The triangle fills the target size, so a frame of another size
    // is stretched to fit with the texture's linear filter.
    BeginFullScreenPass(p, 0, targetWidth, targetHeight, resolveColor_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    EndFullScreenPass();
    // Leaves the off-screen frame bound again, as Render does.
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
}

}  // namespace plat
