#pragma once
// The OpenGL ES 3.0 renderer (also WebGL2). Needs a current context when made and whenever it
// is used. Draws into its own framebuffer (multisampled when asked, resolved after the frame),
// which stays as "the last drawn frame" for screen reads until the next frame, whatever the
// window system does with its buffers. Present() draws it into the default framebuffer.
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_resources.h"
#include "platform/render/render_backend.h"
#include "platform/render/shadow_setup.h"

namespace plat {

struct GlRendererDef {
    int msaaSamples = 4;     // 0 or 1: no multisampling
    int shadowMapSize = 2048;
    // Without multisampling: smooth the edges of the scene (not of the screen overlay) in a
    // pass after drawing it, at a fraction of multisampling's cost on a software rasteriser.
    bool smoothEdges = false;
    // With smoothEdges: smooth only around the gems (their facets and outlines are where hard
    // edges show most), keeping the rest of the scene as drawn, at a small part of the cost of
    // smoothing the whole frame.
    bool smoothGemsOnly = false;
    // Opaque meshes whose bounds' radius is at least this share of half the view's height at
    // their distance have their depth drawn before the scene, so that what they hide is not
    // shaded; 0: no depth pre-pass.
    float depthPrepassSize = 0;
};

class GlRenderer final : public RenderBackend {
public:
    explicit GlRenderer(GlRendererDef def = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    const char* name() const override { return "gl"; }
    void Render(const RenderFrame& frame) override;
    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    bool ReadPixels(RectInt rect, std::vector<Color32>& out) override;
    void Present(int targetWidth, int targetHeight) override;
    RenderStats lastStats() const override { return stats_; }
    void SetPassTiming(bool on, bool perDraw) override;
    const std::vector<PassTime>& lastPassTimes() const override { return passTimes_; }

    // Replaces the program of a shader kind (for tools and tests). On a compile or link error
    // the log says why, and items of that kind draw with the nearest working program (lit
    // falls back to unlit, gem to lit, blended kinds to sprite) until a good source is given.
    bool SetShaderSource(ShaderKind kind, const std::string& vertex, const std::string& fragment);
    // False when a built-in program failed to build (the log has the reason).
    bool allProgramsValid() const;
    // Makes the frame buffers for a width x height frame and the shadow map now, draws the
    // warm-up frame (gl_warm_up.h: the driver builds its code for each program and state), and
    // waits for the GPU: drivers clear new buffers, which for a large multisampled frame on a
    // software renderer takes tens of milliseconds. The displays call it on a worker thread
    // while the first scene is built (see gl_display). Nothing counts as drawn until Render.
    void Prepare(int width, int height);
    const std::string& glRenderer() const { return rendererName_; }

private:
    struct Locations;
    struct Program {
        GlProgram gl;
        std::unique_ptr<Locations> at;
    };
    enum ProgramId { kLit, kTransparent, kUnlit, kSprite, kLine, kParticle, kGem, kShadow,
                     kOutline, kPresent, kSmoothEdges,
                     // Variants for materials without a main texture and/or an emission map.
                     kLitPlain, kLitTextured, kTransparentPlain, kTransparentTextured, kGemPlain,
                     kProgramCount };

    bool BuildProgram(ProgramId id, const std::string& vertex, const std::string& fragment,
                      const char* defines);
    static ProgramId ProgramFor(ShaderKind kind);
    ProgramId DrawProgramFor(ShaderKind kind) const;
    // The variant of a lit, transparent or gem program that leaves out the lookups of the
    // textures this material lacks (when it built), else `id`.
    ProgramId VariantFor(ProgramId id, const Material& m) const;
    void BuildVariants(ProgramId id, const std::string& vertex, const std::string& fragment);
    void EnsureTargets(int width, int height);
    void ReleaseTargets();
    void EnsureShadowMap();
    void ShadowPass(const RenderFrame& frame, const RenderView& view, const ShadowSetup& setup);
    void DrawView(const RenderFrame& frame, const RenderView& view, const ShadowSetup* shadow);
    void DrawOutlines(const RenderView& view);
    void DrawOverlay(const RenderFrame& frame);
    // Smooths the scene's copy in sceneColor_ into the frame: all of it, or only these regions
    // (whose neighbourhoods the copy must hold).
    void SmoothEdges(const std::vector<RectInt>* regions);
    void SmoothGems(const RenderFrame& frame);
    void BeginFullScreenPass(Program& p, GLuint fbo, int width, int height, GLuint source);
    void EndFullScreenPass();
    void DrawItemGeometry(const DrawItem& item, GLsizei* trianglesOut);
    void ApplyMaterial(Program& p, const Material& m, const DrawItem& item);
    void ApplyFrameUniforms(Program& p, const RenderFrame& frame, const CameraFrame& camera,
                            const Mat4& viewProj, const ShadowSetup* shadow);
    void ApplyBlendState(const Material& m);
    // Pass timing: waits for the GPU and books the time since the last mark under `name`.
    void MarkPass(const char* name, int draws);
    void BookDraw(const char* pass, ProgramId id, const Material& m);

    GlRendererDef def_;
    std::array<Program, kProgramCount> programs_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    GLuint dynamicVao_ = 0, dynamicVbo_ = 0, dynamicIbo_ = 0;

    int width_ = 0, height_ = 0;
    int samples_ = 0;
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0 /* texture */, resolveDepth_ = 0;
    // The scene before edge smoothing (smoothEdges without multisampling); with smoothGemsOnly
    // only the regions around the gems are copied here, and it has no depth buffer.
    GLuint sceneFbo_ = 0, sceneColor_ = 0 /* texture */, sceneDepth_ = 0;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    // Casters that stood still since the previous frame are drawn once into a depth map of their
    // own and copied into the shadow map each frame while they stay so (and the light's box
    // stays); only the others are drawn again. Depth keeps the nearest whatever the order, so
    // the map is the one drawing them all would give.
    struct CasterKey {
        std::weak_ptr<const Mesh> mesh;  // identity: a new mesh at a freed one's address differs
        const Mesh* address = nullptr;
        std::uint64_t revision = 0;
        int subMesh = 0;
        Mat4 model{1.0f};
        bool operator==(const CasterKey& o) const;
    };
    struct CasterKeyHash {
        std::size_t operator()(const CasterKey& k) const;
    };
    // Casters that came to rest after the settled map was drawn are drawn every frame until
    // they are taken into it: that happens once the draws they cost since would have paid for
    // drawing the map again. While the light's box moves every frame (the camera turning) no
    // settled map is kept: it would be drawn anew each frame and copied besides.
    std::unordered_set<CasterKey, CasterKeyHash> lastCasters_, settledCasters_;
    GLuint settledFbo_ = 0, settledTexture_ = 0;
    GLuint shadowSource_ = 0;  // what the views sample this frame: the shadow or the settled map
    bool settledValid_ = false;
    Mat4 settledLightViewProj_{1.0f}, lastLightViewProj_{0.0f};
    std::size_t restingDraws_ = 0;  // draws of resting casters outside the settled map so far
    void DepthPrepass(const RenderView& view, const std::vector<int>& order, const Mat4& viewProj);
    bool framePresent_ = false;
    int frameCount_ = 0;

    RenderStats stats_;
    std::string rendererName_;
    bool timePasses_ = false, timeDraws_ = false;
    std::vector<PassTime> passTimes_;
    std::chrono::steady_clock::time_point passMark_, drawMark_;
};

}  // namespace plat
