// The OpenGL ES renderer on an offscreen EGL context: pixels read back where the camera maths
// says, textures and their Apply, the shadow distance, outlines, and a broken shader that is
// logged while the rest of the frame still draws.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/shader_sources.h"
#include "render_test_support.h"

namespace plat {
namespace {

using test::Item;
using test::MakeQuad;
using test::Translate;

constexpr int kSize = 64;

RenderFrame FrameWithCamera(Color clear, Vec3 position = {0, 0, -5}, Quat rotation = Quat(1, 0, 0, 0)) {
    RenderFrame frame;
    frame.width = frame.height = kSize;
    RenderView view;
    view.camera.position = position;
    view.camera.rotation = rotation;
    view.camera.lens.fieldOfView = 60;
    view.camera.pixelRect = {0, 0, kSize, kSize};
    view.clearColor = clear;
    frame.views.push_back(view);
    return frame;
}

std::vector<Color32> ReadAll(RenderBackend& r) {
    std::vector<Color32> px;
    EXPECT_TRUE(r.ReadPixels({0, 0, r.frameWidth(), r.frameHeight()}, px));
    return px;
}

Color32 At(const std::vector<Color32>& px, int x, int y) { return px[static_cast<std::size_t>(y) * kSize + x]; }

bool Near(Color32 a, Color32 b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST(GlRenderer, ClearedFrameReadsBackTheClearColour) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer;
    EXPECT_TRUE(renderer.allProgramsValid());
    std::vector<Color32> px;
    EXPECT_FALSE(renderer.ReadPixels({0, 0, 4, 4}, px));  // nothing drawn yet
    renderer.Render(FrameWithCamera(Color::FromBytes(51, 102, 204)));
    px = ReadAll(renderer);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(kSize * kSize));
    for (Color32 c : {px.front(), px.back(), At(px, 31, 17)}) EXPECT_EQ(c, (Color32{51, 102, 204, 255}));
}

TEST(GlRenderer, UnlitQuadCoversThePixelsTheCameraPredicts) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer;
    // Off-centre and not square on screen, so a flipped axis or a wrong aspect would show.
    RenderFrame frame = FrameWithCamera(Color::Black());
    frame.width = 96;
    frame.views[0].camera.pixelRect = {0, 0, 96, kSize};
    auto red = Material::Create(ShaderKind::Unlit, Color::Red());
    const Mat4 model = Translate({0.8f, 0.4f, 0});
    frame.views[0].items.push_back(Item(MakeQuad(0.5f), red, model));
    renderer.Render(frame);
    std::vector<Color32> px;
    ASSERT_TRUE(renderer.ReadPixels({0, 0, 96, kSize}, px));

    const CameraFrame& cam = frame.views[0].camera;
    const Vec3 lo = cam.WorldToScreenPoint({0.3f, -0.1f, 0});
    const Vec3 hi = cam.WorldToScreenPoint({1.3f, 0.9f, 0});
    ASSERT_GT(hi.x, lo.x);
    ASSERT_GT(hi.y, lo.y);
    int wrong = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < 96; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            const bool inside = cx > lo.x + 1 && cx < hi.x - 1 && cy > lo.y + 1 && cy < hi.y - 1;
            const bool outside = cx < lo.x - 1 || cx > hi.x + 1 || cy < lo.y - 1 || cy > hi.y + 1;
            const Color32 c = px[static_cast<std::size_t>(y) * 96 + x];
            if (inside && !Near(c, {255, 0, 0, 255})) ++wrong;
            if (outside && !Near(c, {0, 0, 0, 255})) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(GlRenderer, MaterialColourTimesTextureAndApply) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer;
    auto texture = Texture::Create(2, 2, TextureFormat::RGB24, false);
    texture->SetFilterMode(FilterMode::Point);
    texture->SetPixel32(0, 0, {255, 255, 255, 255});  // lower-left
    texture->SetPixel32(1, 0, {0, 255, 0, 255});
    texture->SetPixel32(0, 1, {0, 0, 255, 255});
    texture->SetPixel32(1, 1, {255, 0, 0, 255});      // upper-right
    texture->Apply();
    auto material = Material::Create(ShaderKind::Unlit, Color(1, 1, 1, 1));
    material->SetMainTexture(texture);
    RenderFrame frame = FrameWithCamera(Color::Black());
    frame.views[0].items.push_back(Item(MakeQuad(2.0f), material));  // fills most of the view
    const CameraFrame& cam = frame.views[0].camera;
    auto pixelOf = [&](Vec3 world) {
        const Vec3 s = cam.WorldToScreenPoint(world);
        return std::pair<int, int>(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    auto colourAt = [&](Vec3 world) {
        const auto [x, y] = pixelOf(world);
        return At(ReadAll(renderer), x, y);
    };

    renderer.Render(frame);
    EXPECT_TRUE(Near(colourAt({-1, -1, 0}), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(colourAt({1, -1, 0}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(colourAt({-1, 1, 0}), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(colourAt({1, 1, 0}), {255, 0, 0, 255}));

    // The material colour multiplies the texture.
    material->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    renderer.Render(frame);
    EXPECT_TRUE(Near(colourAt({-1, -1, 0}), {128, 128, 128, 255}, 4));
    material->SetColor(Color::White());

    // Pixel edits show only after Apply.
    texture->SetPixel32(0, 0, {255, 0, 255, 255});
    renderer.Render(frame);
    EXPECT_TRUE(Near(colourAt({-1, -1, 0}), {255, 255, 255, 255}));
    texture->Apply();
    renderer.Render(frame);
    EXPECT_TRUE(Near(colourAt({-1, -1, 0}), {255, 0, 255, 255}));

    // Texture offset moves the picture: half a texture to the right swaps the columns.
    material->SetMainTextureOffset({0.5f, 0.0f});
    renderer.Render(frame);
    EXPECT_TRUE(Near(colourAt({-1, 1, 0}), {255, 0, 0, 255}));
}

TEST(GlRenderer, MipmapsAverageAShrunkTexture) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer(GlRendererDef{0, 256});  // no multisampling: one sample per pixel
    auto draw = [&](bool mipmaps) {
        auto checker = Texture::Create(256, 256, TextureFormat::RGBA32, mipmaps);
        checker->SetFilterMode(FilterMode::Trilinear);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                checker->SetPixel32(x, y, ((x + y) & 1) ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255});
        checker->Apply();
        auto material = Material::Create(ShaderKind::Unlit);
        material->SetMainTexture(checker);
        RenderFrame frame = FrameWithCamera(Color::Red());
        frame.views[0].items.push_back(Item(MakeQuad(1.0f), material));  // about 18 pixels across
        renderer.Render(frame);
        const auto px = ReadAll(renderer);
        int far = 0;
        for (int y = 28; y < 36; ++y)
            for (int x = 28; x < 36; ++x)
                if (std::abs(At(px, x, y).r - 128) > 24) ++far;
        return far;
    };
    EXPECT_EQ(draw(true), 0) << "with mipmaps the shrunk checkerboard is an even grey";
    EXPECT_GT(draw(false), 0) << "without them single texels shine through";
}

TEST(GlRenderer, APaintedRegionReachesTheSmallerMipmapLevels) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer(GlRendererDef{0, 256});
    // Black, drawn about 18 pixels across from 256 texels: the picture comes from level 3 or 4.
    auto texture = Texture::Create(256, 256, TextureFormat::RGBA32, true);
    texture->SetFilterMode(FilterMode::Trilinear);
    texture->Fill(Color::Black());
    texture->Apply();
    auto material = Material::Create(ShaderKind::Unlit);
    material->SetMainTexture(texture);
    RenderFrame frame = FrameWithCamera(Color::Red());
    frame.views[0].items.push_back(Item(MakeQuad(1.0f), material));
    renderer.Render(frame);
    const Color32 before = At(ReadAll(renderer), 32, 32);
    EXPECT_LT(before.g, 10);
    // Paint a white block over the middle and send only that region.
    for (int y = 96; y < 160; ++y)
        for (int x = 96; x < 160; ++x) texture->SetPixel32(x, y, {255, 255, 255, 255});
    texture->Apply();
    ASSERT_LT(texture->appliedRegion().width, 256) << "the test needs a partial upload";
    renderer.Render(frame);
    const auto px = ReadAll(renderer);
    EXPECT_GT(At(px, 32, 32).g, 200) << "the middle of the shrunk picture shows the paint";
    EXPECT_LT(At(px, 25, 25).g, 60) << "the unpainted corner stays dark";
}

TEST(GlRenderer, PreparedBuffersDrawNothingUntilAFrameIs) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer;
    renderer.Prepare(kSize, kSize);
    std::vector<Color32> px;
    EXPECT_FALSE(renderer.ReadPixels({0, 0, 4, 4}, px)) << "preparing is not drawing";
    renderer.Render(FrameWithCamera(Color::FromBytes(10, 200, 30)));
    EXPECT_EQ(At(ReadAll(renderer), 5, 60), (Color32{10, 200, 30, 255}));
}

// A lit floor with a box above it; the camera looks down at it from 12 units away.
RenderFrame ShadowScene(float shadowDistance) {
    RenderFrame frame = FrameWithCamera(Color::Black(), {0, 12, 0}, Euler(90, 0, 0));
    frame.shadowDistance = shadowDistance;
    frame.light.direction = {0.0f, -1.0f, 0.0f};
    frame.light.shadowStrength = 1.0f;
    auto floorMaterial = Material::Create(ShaderKind::Lit, Color::White());
    floorMaterial->SetSpecular(0);
    frame.views[0].items.push_back(Item(test::MakeFloor(6.0f), floorMaterial));
    auto box = Item(test::MakeCube(0.5f), Material::Create(ShaderKind::Lit, Color::White()),
                    Translate({2.5f, 2.0f, 0}));
    frame.views[0].items.push_back(box);
    return frame;
}

// The warm-up frame leaves nothing behind: a prepared renderer draws the frames after it pixel
// for pixel as one that was not prepared (shadows, the second frame from settled casters, and
// an outlined gem smoothed around), with and without multisampling.
TEST(GlRenderer, PreparingChangesNoPixelOfTheFramesAfter) {
    PLAT_REQUIRE_GL();
    GlRendererDef smoothed;
    smoothed.msaaSamples = 0;
    smoothed.smoothEdges = true;
    smoothed.smoothGemsOnly = true;
    smoothed.shadowMapSize = 1024;
    for (const GlRendererDef& def : {GlRendererDef{}, smoothed}) {
        SCOPED_TRACE(def.msaaSamples);
        RenderFrame frame = ShadowScene(45.0f);
        DrawItem gem = Item(test::MakeCube(0.5f), Material::Create(ShaderKind::Gem, Color::Red()),
                            Translate({-2.0f, 2.0f, 0}));
        gem.outlined = true;
        frame.views[0].items.push_back(gem);
        auto draw = [&](bool prepared) {
            GlRenderer renderer(def);
            if (prepared) renderer.Prepare(kSize, kSize);
            std::vector<std::vector<Color32>> frames;
            for (int i = 0; i < 2; ++i) {
                renderer.Render(frame);
                frames.push_back(ReadAll(renderer));
            }
            return frames;
        };
        const auto plain = draw(false);
        EXPECT_EQ(draw(true), plain);
        EXPECT_NE(plain[0], std::vector<Color32>(plain[0].size(), plain[0][0])) << "the scene shows";
    }
}

TEST(GlRenderer, ShadowDistanceChangesWhatIsDrawn) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer;
    const RenderFrame near = ShadowScene(6.0f);   // the floor is 12 away: beyond the distance
    const RenderFrame far = ShadowScene(45.0f);
    const CameraFrame& cam = far.views[0].camera;
    // The shadow falls straight down onto the floor under the box; the box is seen from
    // above, so look beside its image: at the floor just outside it but inside its shadow.
    // Straight below and seen straight from above, the shadow hides under the box, so the
    // light comes a little from the side.
    RenderFrame nearSide = near, farSide = far;
    nearSide.light.direction = farSide.light.direction = glm::normalize(Vec3(1.0f, -1.0f, 0.0f));
    const Vec3 shadowCenter{2.5f + 2.0f, 0, 0};  // the box centre, 2 units up, moved 2 along +X
    const Vec3 s = cam.WorldToScreenPoint(shadowCenter);
    const Vec3 lit = cam.WorldToScreenPoint({-3.0f, 0, -3.0f});

    renderer.Render(farSide);
    const auto withShadow = ReadAll(renderer);
    renderer.Render(nearSide);
    const auto withoutShadow = ReadAll(renderer);

    const Color32 shadowed = At(withShadow, int(s.x), int(s.y));
    const Color32 litFloor = At(withShadow, int(lit.x), int(lit.y));
    EXPECT_LT(shadowed.r + 40, litFloor.r) << "the box should shadow the floor within 45 units";
    const Color32 sameSpot = At(withoutShadow, int(s.x), int(s.y));
    EXPECT_TRUE(Near(sameSpot, At(withoutShadow, int(lit.x), int(lit.y)), 6))
        << "beyond the shadow distance the floor is evenly lit";
    EXPECT_NE(withShadow, withoutShadow);
}

TEST(GlRenderer, BrokenShaderIsLoggedAndTheFrameGoesOn) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer;
    LogCapture log;
    EXPECT_FALSE(renderer.SetShaderSource(ShaderKind::Lit, "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n",
                                          "#version 300 es\nthis is not glsl;\n"));
    EXPECT_EQ(log.CountContaining("Shader 'lit' fragment stage failed to compile"), 1);
    EXPECT_FALSE(renderer.allProgramsValid());

    RenderFrame frame = FrameWithCamera(Color::Blue());
    frame.views[0].items.push_back(Item(MakeQuad(0.5f), Material::Create(ShaderKind::Lit), Translate({-1, 0, 0})));
    frame.views[0].items.push_back(Item(MakeQuad(0.5f), Material::Create(ShaderKind::Unlit, Color::Red()), Translate({1, 0, 0})));
    renderer.Render(frame);
    const auto px = ReadAll(renderer);
    const CameraFrame& cam = frame.views[0].camera;
    const Vec3 litPos = cam.WorldToScreenPoint({-1, 0, 0}), unlitPos = cam.WorldToScreenPoint({1, 0, 0});
    // The lit quad still shows, drawn plainer by the unlit program (its white colour, no light).
    EXPECT_EQ(At(px, int(litPos.x), int(litPos.y)), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(px, int(unlitPos.x), int(unlitPos.y)), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(renderer.lastStats().drawCalls, 2);
    renderer.Render(frame);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);  // one report, not one per frame
    // With the unlit program broken too, both still draw (through the sprite program).
    EXPECT_FALSE(renderer.SetShaderSource(ShaderKind::Unlit, "#version 300 es\nvoid main() {}\n",
                                          "#version 300 es\nnot glsl either\n"));
    renderer.Render(frame);
    const auto after = ReadAll(renderer);
    EXPECT_EQ(At(after, int(litPos.x), int(litPos.y)), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(after, int(unlitPos.x), int(unlitPos.y)), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(renderer.lastStats().drawCalls, 2);
    // A good source brings the kind back.
    EXPECT_TRUE(renderer.SetShaderSource(ShaderKind::Unlit, shaders::kSurfaceVertex, shaders::kUnlitFragment));
    renderer.Render(frame);
    EXPECT_EQ(At(ReadAll(renderer), int(unlitPos.x), int(unlitPos.y)), (Color32{255, 0, 0, 255}));
}

TEST(GlRenderer, WithEveryProgramBrokenItemsAreSkippedAndTheFrameIsStillCleared) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer;
    LogCapture log;
    for (ShaderKind kind : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::Transparent, ShaderKind::Sprite,
                            ShaderKind::Line, ShaderKind::Particle, ShaderKind::Gem})
        EXPECT_FALSE(renderer.SetShaderSource(kind, "#version 300 es\nvoid main() {}\n", "broken"));
    EXPECT_EQ(log.CountContaining("failed to compile"), 7);
    RenderFrame frame = FrameWithCamera(Color::Green());
    for (ShaderKind kind : {ShaderKind::Lit, ShaderKind::Gem, ShaderKind::Sprite})
        frame.views[0].items.push_back(Item(MakeQuad(1.0f), Material::Create(kind, Color::Red())));
    renderer.Render(frame);
    EXPECT_EQ(renderer.lastStats().drawCalls, 0);
    EXPECT_EQ(At(ReadAll(renderer), 32, 32), (Color32{0, 255, 0, 255}));
}

TEST(GlRenderer, OutlineRingsTheObject) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer;
    RenderFrame frame = FrameWithCamera(Color::Black());
    DrawItem item = Item(MakeQuad(0.5f), Material::Create(ShaderKind::Unlit, Color::Red()));
    item.outlined = true;
    item.outline.color = Color::Green();
    item.outline.width = 3;
    frame.views[0].items.push_back(item);
    renderer.Render(frame);
    const auto px = ReadAll(renderer);
    const Vec3 edge = frame.views[0].camera.WorldToScreenPoint({0.5f, 0, 0});
    EXPECT_EQ(At(px, int(edge.x) - 3, int(edge.y)).r, 255);            // the object itself
    EXPECT_GT(At(px, int(edge.x) + 1, int(edge.y)).g, 200);            // the ring just outside
    EXPECT_EQ(At(px, int(edge.x) + 8, int(edge.y)), (Color32{0, 0, 0, 255}));  // beyond it
}

TEST(GlRenderer, BlendedItemsMixWithWhatIsBehind) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer;
    RenderFrame frame = FrameWithCamera(Color::Black());
    auto back = Material::Create(ShaderKind::Unlit, Color::Blue());
    auto glass = Material::Create(ShaderKind::Sprite, Color(1, 0, 0, 0.5f));
    frame.views[0].items.push_back(Item(MakeQuad(0.5f), glass, Translate({0, 0, -1})));
    frame.views[0].items.push_back(Item(MakeQuad(1.0f), back, Translate({0, 0, 1})));
    renderer.Render(frame);
    const auto px = ReadAll(renderer);
    EXPECT_TRUE(Near(At(px, 32, 32), {128, 0, 128, 255}, 3));
}

DrawItem ScreenRect(float x0, float y0, float x1, float y1, MaterialPtr material, Color tint = Color::White()) {
    auto g = std::make_shared<DynamicGeometry>();
    const Vec4 white(1.0f);
    g->AddQuad({{x0, y0, 0}, {0, 0}, white}, {{x0, y1, 0}, {0, 1}, white}, {{x1, y1, 0}, {1, 1}, white},
               {{x1, y0, 0}, {1, 0}, white});
    DrawItem item;
    item.dynamic = std::move(g);
    item.material = std::move(material);
    item.tint = tint;
    return item;
}

TEST(GlRenderer, OverlayCoversItsPixelsOverTheScene) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer;
    RenderFrame frame = FrameWithCamera(Color::Black());
    // A 3D quad right in front of the camera, nearer than anything: the canvas still wins.
    frame.views[0].items.push_back(Item(MakeQuad(3.0f), Material::Create(ShaderKind::Unlit, Color::Red()),
                                        Translate({0, 0, -4})));
    auto ui = Material::Create(ShaderKind::Sprite);
    frame.overlay.push_back(ScreenRect(10, 10, 30, 20, ui, Color::Green()));
    frame.overlay.push_back(ScreenRect(20, 15, 40, 40, ui, Color(0, 0, 1, 0.5f)));  // later: on top
    DrawItem clipped = ScreenRect(0, 50, 64, 64, ui, Color::White());
    clipped.clip = {0, 50, 5, 14};  // only a strip of it shows
    frame.overlay.push_back(clipped);
    renderer.Render(frame);
    const auto px = ReadAll(renderer);
    EXPECT_EQ(At(px, 10, 10), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(px, 29, 14), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(px, 9, 12), (Color32{255, 0, 0, 255}));   // just left of the rect: the scene
    EXPECT_EQ(At(px, 15, 20), (Color32{255, 0, 0, 255}));  // just above it
    EXPECT_TRUE(Near(At(px, 25, 17), {0, 128, 128, 255}, 2));  // half blue over green
    EXPECT_TRUE(Near(At(px, 35, 30), {128, 0, 128, 255}, 2));  // half blue over the red scene
    EXPECT_EQ(At(px, 4, 55), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(At(px, 5, 55), (Color32{255, 0, 0, 255}));  // clipped away
}

TEST(GlRenderer, AdditiveParticlesAddTheirColour) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer;
    RenderFrame frame = FrameWithCamera(Color::Blue());
    auto spark = Material::Create(ShaderKind::Particle, Color::Red());
    spark->SetAdditive(true);
    auto g = std::make_shared<DynamicGeometry>();
    const Vec4 c(1, 1, 1, 0.5f);
    g->AddQuad({{-1, -1, 0}, {0, 0}, c}, {{-1, 1, 0}, {0, 1}, c}, {{1, 1, 0}, {1, 1}, c}, {{1, -1, 0}, {1, 0}, c});
    DrawItem item;
    item.dynamic = g;
    item.material = spark;
    frame.views[0].items.push_back(item);
    renderer.Render(frame);
    EXPECT_TRUE(Near(At(ReadAll(renderer), 32, 32), {128, 0, 255, 255}, 2));
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// Casters out of the camera's sight still cast where their shadow falls in sight; those whose
// shadow cannot reach the view are left out of the shadow pass.
TEST(GlRenderer, OnlyCastersWhoseShadowCanBeSeenAreDrawnIntoTheShadowMap) {
    PLAT_REQUIRE_GL();
    GlRenderer renderer;
    RenderFrame frame = ShadowScene(45.0f);
    frame.views[0].items.pop_back();  // the box in view
    frame.light.direction = glm::normalize(Vec3(1.0f, -1.0f, 0.0f));
    auto caster = [&](Vec3 at) {
        DrawItem box = Item(test::MakeCube(0.5f), Material::Create(ShaderKind::Lit, Color::White()), Translate(at));
        box.sortPosition = at;
        box.boundsRadius = 0.9f;
        box.inView = false;
        return box;
    };
    const CameraFrame& cam = frame.views[0].camera;
    // Left of the view, 4 up: its shadow lands 4 to the right, inside the view.
    const Vec3 left{-8.5f, 4.0f, 0.0f};
    ASSERT_LT(cam.WorldToScreenPoint(left + Vec3(0.9f, 0, 0)).x, 0.0f) << "the caster is out of sight";
    frame.views[0].items.push_back(caster(left));
    // Right of the view: its shadow falls further right, never in sight.
    frame.views[0].items.push_back(caster({20.0f, 4.0f, 0.0f}));
    renderer.Render(frame);
    EXPECT_EQ(renderer.lastStats().shadowDrawCalls, 2) << "the floor and the caster on the left";
    const auto px = ReadAll(renderer);
    const Vec3 shadow = cam.WorldToScreenPoint({-4.5f, 0, 0});
    const Vec3 lit = cam.WorldToScreenPoint({3.0f, 0, -3.0f});
    EXPECT_LT(At(px, int(shadow.x), int(shadow.y)).r + 40, At(px, int(lit.x), int(lit.y)).r)
        << "the out-of-sight caster's shadow is on the floor";
}

// Edge smoothing blends the scene's hard edges, leaves flat areas as drawn, and the overlay
// (drawn after it) stays sharp.
TEST(GlRenderer, SmoothedEdgesBlendTheSceneButNotTheOverlay) {
    PLAT_REQUIRE_GL();
    auto frameWithEdge = [] {
        RenderFrame frame = FrameWithCamera(Color::Black());
        // A white quad turned 30 degrees: its edges cross the pixel grid at a slant.
        frame.views[0].items.push_back(Item(MakeQuad(1.5f), Material::Create(ShaderKind::Unlit, Color::White()),
                                            glm::mat4_cast(Euler(0, 0, 30))));
        frame.overlay.push_back(ScreenRect(2, 2, 12, 12, Material::Create(ShaderKind::Sprite), Color::Green()));
        return frame;
    };
    auto inBetween = [](const std::vector<Color32>& px) {
        int n = 0;
        for (Color32 c : px)
            if (c.r > 40 && c.r < 215) ++n;
        return n;
    };
    GlRenderer sharp(GlRendererDef{0, 256, false});
    GlRenderer smooth(GlRendererDef{0, 256, true});
    sharp.Render(frameWithEdge());
    smooth.Render(frameWithEdge());
    const auto a = ReadAll(sharp), b = ReadAll(smooth);
    EXPECT_EQ(inBetween(a), 0) << "one sample per pixel: every pixel is white or black";
    EXPECT_GT(inBetween(b), 20) << "the slanted edges are blended";
    EXPECT_EQ(At(b, 32, 32), (Color32{255, 255, 255, 255})) << "inside the quad nothing changes";
    EXPECT_EQ(At(b, 60, 3), (Color32{0, 0, 0, 255})) << "nor in the empty corner";
    for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 12; ++x) ASSERT_EQ(At(b, x, y), (Color32{0, 255, 0, 255})) << x << "," << y;
}

// Smoothing kept to the gems: around a gem the frame is as the whole-frame smoothing makes it,
// elsewhere as drawn, so a plain object's slanted edge stays hard.
TEST(GlRenderer, SmoothingKeptToGemsLeavesTheRestAsDrawn) {
    PLAT_REQUIRE_GL();
    auto frame = [] {
        RenderFrame f = FrameWithCamera(Color::Black());
        f.light.shadows = false;
        f.views[0].items.push_back(Item(MakeQuad(0.7f), Material::Create(ShaderKind::Unlit, Color::White()),
                                        Translate({-1.6f, 0, 0}) * glm::mat4_cast(Euler(0, 0, 30))));
        DrawItem gem = Item(MakeQuad(0.7f), Material::Create(ShaderKind::Gem, Color::White()),
                            Translate({1.6f, 0, 0}) * glm::mat4_cast(Euler(0, 0, 30)));
        gem.boundsRadius = 1.0f;
        f.views[0].items.push_back(gem);
        return f;
    };
    GlRendererDef gemsOnly{0, 256, true};
    gemsOnly.smoothGemsOnly = true;
    GlRenderer sharp(GlRendererDef{0, 256, false}), whole(GlRendererDef{0, 256, true}), gems(gemsOnly);
    for (GlRenderer* r : {&sharp, &whole, &gems}) r->Render(frame());
    const auto a = ReadAll(sharp), b = ReadAll(whole), c = ReadAll(gems);
    int smoothedLeft = 0, smoothedRight = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool left = x < kSize / 2;
            if (!(At(a, x, y) == At(b, x, y))) ++(left ? smoothedLeft : smoothedRight);
            if (left) {
                ASSERT_EQ(At(c, x, y), At(a, x, y)) << "away from the gem, as drawn: " << x << "," << y;
            } else if (x >= 40) {
                ASSERT_EQ(At(c, x, y), At(b, x, y)) << "around the gem, smoothed: " << x << "," << y;
            }
        }
    EXPECT_GT(smoothedLeft, 10) << "the whole-frame smoothing does blend the plain quad's edges";
    EXPECT_GT(smoothedRight, 10) << "and the gem's";
}

// Materials without a main texture or an emission map draw with programs that leave those
// lookups out; the pixels are those of the white stand-ins they replace.
TEST(GlRenderer, MaterialsWithoutTexturesDrawAsWithWhiteOnes) {
    PLAT_REQUIRE_GL();
    auto white = Texture::Create(1, 1, TextureFormat::RGBA32, false);
    white->Fill(Color::White());
    white->Apply();
    for (ShaderKind kind : {ShaderKind::Lit, ShaderKind::Transparent, ShaderKind::Gem}) {
        auto frameWith = [&](bool textures) {
            RenderFrame frame = ShadowScene(45.0f);
            frame.light.direction = glm::normalize(Vec3(1.0f, -1.0f, 0.0f));
            for (DrawItem& item : frame.views[0].items) {
                auto m = Material::Create(kind, Color(0.9f, 0.7f, 0.5f, 0.8f));
                m->SetEmissionColor(Color(0.1f, 0.05f, 0.0f));
                if (textures) {
                    m->SetMainTexture(white);
                    m->SetTexture(kEmissionMap, white);
                }
                item.material = m;
            }
            return frame;
        };
        GlRenderer renderer;
        renderer.Render(frameWith(true));
        const auto withWhite = ReadAll(renderer);
        renderer.Render(frameWith(false));
        const auto without = ReadAll(renderer);
        for (int i = 0; i < kSize * kSize; ++i)
            ASSERT_TRUE(Near(withWhite[i], without[i], 1)) << "kind " << int(kind) << ", pixel " << i;
    }
    // The leaner programs are built from the same source, also a replaced one.
    GlRenderer renderer;
    ASSERT_TRUE(renderer.SetShaderSource(ShaderKind::Lit, shaders::kSurfaceVertex, R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() {
#ifdef NO_MAIN_TEXTURE
    fragColor = vec4(1.0, 0.0, 0.0, 1.0);
#else
    fragColor = vec4(0.0, 1.0, 0.0, 1.0);
#endif
}
)"));
    RenderFrame frame = FrameWithCamera(Color::Black());
    auto plain = Material::Create(ShaderKind::Lit), textured = Material::Create(ShaderKind::Lit);
    textured->SetMainTexture(white);
    frame.views[0].items.push_back(Item(MakeQuad(0.5f), plain, Translate({-1, 0, 0})));
    frame.views[0].items.push_back(Item(MakeQuad(0.5f), textured, Translate({1, 0, 0})));
    renderer.Render(frame);
    const auto px = ReadAll(renderer);
    const Vec3 left = frame.views[0].camera.WorldToScreenPoint({-1, 0, 0});
    const Vec3 right = frame.views[0].camera.WorldToScreenPoint({1, 0, 0});
    EXPECT_EQ(At(px, int(left.x), int(left.y)), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(px, int(right.x), int(right.y)), (Color32{0, 255, 0, 255}));
}

// Casters that stand still are drawn into the shadow map once and copied after that; only the
// moving ones are drawn again, and one that comes to rest is taken in again once its draws
// would have paid for the map. Every frame shows the shadows a fresh renderer draws.
TEST(GlRenderer, StillCastersAreDrawnOnceAndEveryFrameShowsTheRightShadows) {
    PLAT_REQUIRE_GL();
    RenderFrame scene = ShadowScene(45.0f);  // the same meshes in every frame
    scene.light.direction = glm::normalize(Vec3(1.0f, -1.0f, 0.0f));
    scene.views[0].items.push_back(Item(test::MakeCube(0.5f), Material::Create(ShaderKind::Lit, Color::White())));
    auto frameAt = [&](float moverX) {
        RenderFrame frame = scene;
        frame.views[0].items.back().model = Translate({moverX, 2.0f, -2.5f});
        frame.views[0].items.back().sortPosition = {moverX, 2.0f, -2.5f};
        return frame;
    };
    auto fresh = [](const RenderFrame& frame) {
        GlRenderer r(GlRendererDef{0, 256, false});
        r.Render(frame);
        return ReadAll(r);
    };
    GlRenderer renderer(GlRendererDef{0, 256, false});
    struct Step {
        float moverX;
        int shadowDraws;  // floor, box, mover
        const char* what;
    };
    const Step steps[] = {
        {-3.0f, 3, "first frame: everything"},
        {-3.0f, 3, "all still: the still map is drawn"},
        {-3.0f, 0, "all still: copied"},
        {-1.0f, 3, "the mover left the still map: drawn anew from the two others, the mover apart"},
        {0.5f, 1, "moving on: only the mover"},
        {0.5f, 1, "stopped: the still map holds the two others"},
        {0.5f, 1, "still resting: one draw more than the map would cost"},
        {0.5f, 3, "its draws have paid for the map: drawn anew with the mover in it"},
        {0.5f, 0, "all still again: copied"},
    };
    for (const Step& step : steps) {
        const RenderFrame frame = frameAt(step.moverX);
        renderer.Render(frame);
        EXPECT_EQ(renderer.lastStats().shadowDrawCalls, step.shadowDraws) << step.what;
        ASSERT_EQ(ReadAll(renderer), fresh(frame)) << step.what;
    }
    // While the camera moves the light's box moves every frame: the casters are drawn straight
    // into the shadow map, and it is the right one.
    for (int i = 1; i <= 3; ++i) {
        RenderFrame moving = frameAt(0.5f + 0.3f * float(i));
        moving.views[0].camera.position.x += 1.5f * float(i);
        renderer.Render(moving);
        EXPECT_EQ(renderer.lastStats().shadowDrawCalls, 3) << "camera moving, frame " << i;
        ASSERT_EQ(ReadAll(renderer), fresh(moving)) << "camera moving, frame " << i;
    }
    // Gone from the frame: its shadow goes too.
    RenderFrame without = frameAt(0.5f);
    without.views[0].items.pop_back();
    renderer.Render(without);
    EXPECT_EQ(ReadAll(renderer), fresh(without));
    // A caster whose mesh changes in place casts its new shape.
    RenderFrame changing = frameAt(0.5f);
    auto mesh = std::const_pointer_cast<Mesh>(changing.views[0].items.back().mesh);
    renderer.Render(changing);
    renderer.Render(changing);
    for (Vec3& v : mesh->positions) v *= 2.0f;
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    renderer.Render(changing);
    EXPECT_EQ(ReadAll(renderer), fresh(changing));
}

// The big surfaces' depth drawn first changes no pixel: each surface still shows where it is
// in front (also one drawn over a far one, and one lying in the same plane as another), a
// see-through surface still shows what is behind it, small pieces still draw.
TEST(GlRenderer, DepthDrawnFirstChangesNoPixel) {
    PLAT_REQUIRE_GL();
    RenderFrame frame = FrameWithCamera(Color::Black());
    auto add = [&](std::shared_ptr<Mesh> mesh, Color color, Vec3 at, ShaderKind kind = ShaderKind::Lit) {
        DrawItem item = Item(std::move(mesh), Material::Create(kind, color), Translate(at));
        item.boundsRadius = glm::length(item.mesh->bounds.extents);
        frame.views[0].items.push_back(item);
    };
    add(MakeQuad(3.0f), Color(0.2f, 0.4f, 0.9f), {0, 0, 3});         // the far wall
    add(MakeQuad(1.5f), Color(0.9f, 0.5f, 0.2f), {-0.8f, 0, 0});      // a near panel over it
    add(MakeQuad(0.6f), Color(0.1f, 0.9f, 0.3f), {-0.8f, 0.5f, 0});   // in the panel's plane
    add(test::MakeCube(0.2f), Color(0.9f, 0.9f, 0.9f), {1.0f, -0.6f, -1});
    auto glass = Color(0.8f, 0.9f, 1.0f, 0.4f);
    add(MakeQuad(1.2f), glass, {0.9f, 0.4f, -1.5f}, ShaderKind::Transparent);
    GlRendererDef plain{0, 256, false}, first = plain;
    first.depthPrepassSize = 0.3f;
    GlRenderer without(plain), with(first);
    without.Render(frame);
    with.Render(frame);
    EXPECT_GT(with.lastStats().drawCalls, without.lastStats().drawCalls) << "the big ones drawn first";
    const auto a = ReadAll(without), b = ReadAll(with);
    for (int i = 0; i < kSize * kSize; ++i)
        ASSERT_EQ(a[i], b[i]) << "pixel " << i % kSize << ", " << i / kSize;
}

}  // namespace
}  // namespace plat
