// An offscreen picture of a small test canvas (panel, image, half-filled image, wrapped text,
// button) drawn by the GL ES 3 interface renderer; each widget must show where the layout maths
// puts it. The picture is written to ui_visual_check.png in the test's working folder.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cmath>
#include <fstream>

#include "platform/render/gl/egl_context.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/render_service.h"
#include "platform/storage/png_codec.h"
#include "platform/ui/gl/ui_gl_service.h"
#include "platform/ui/ui_style.h"
#include "tests/platform/ui/ui_test_support.h"

namespace plat {
namespace {

constexpr int kW = 540, kH = 960;  // half the reference: one unit is half a pixel

class UiVisualTest : public test::UiFixture {
protected:
    void SetUp() override {
        std::string error;
        context = EglContext::Create(&error);
        if (!context || !context->MakeCurrent()) GTEST_SKIP() << "no EGL context: " << error;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    }
    void TearDown() override {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colour) glDeleteRenderbuffers(1, &colour);
    }
    // Pixel at unit position `u` of the canvas (centre origin).
    Color32 At(Vec2 u) const {
        int x = int(std::floor(kW / 2 + u.x * 0.5f)), y = int(std::floor(kH / 2 + u.y * 0.5f));
        return pixels[size_t(y) * kW + size_t(x)];
    }
    static bool Near(Color32 a, Color want, int tolerance = 6) {
        Color32 b = want.ToColor32();
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    void Save(const char* path) const {
        Image img{kW, kH, 4, {}};
        img.pixels.resize(size_t(kW) * kH * 4);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Color32& p = pixels[size_t(kH - 1 - y) * kW + size_t(x)];
                std::uint8_t* d = &img.pixels[(size_t(y) * kW + size_t(x)) * 4];
                d[0] = p.r, d[1] = p.g, d[2] = p.b, d[3] = 255;
            }
        auto png = EncodePng(img);
        ASSERT_TRUE(png);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    }

    void CheckTestCanvas() const;

    std::unique_ptr<EglContext> context;
    GLuint fbo = 0, colour = 0;
    std::vector<Color32> pixels;
};

const Color kPanelColour = Color::FromBytes(236, 228, 250);

// Panel, picture, half-filled bar, wrapped text and a button on a cream background.
void BuildTestCanvas(GameObject& root) {
    using namespace ui_style;
    UiImage* bg = CreateImage(root, "Background", {0, 0}, nullptr, kCream);
    bg->rectTransform().StretchToParent();
    CreatePanel(root, "Panel", {900, 1400}, kPanelColour);
    CreateImage(root, "Picture", {300, 300}, RoundedRectSprite(40), kRose, {-200, 450})->type =
        ImageType::Sliced;
    UiImage* fill = CreateImage(root, "Progress", {600, 100}, nullptr, kMint, {0, 150});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.5f;
    // A rounded bar half filled: its filled part keeps round ends.
    UiImage* bar = CreateImage(root, "Bar", {600, 60}, RoundedRectSprite(30), kMint, {0, -370});
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    CreateText(root, "Words", "A warm little workshop where gems are cut, polished and set.", 56,
               {700, 300}, {0, -150});
    CreateButton(root, "Polish", "Polish", {500, 160}, kPeach, {0, -520});
}

void UiVisualTest::CheckTestCanvas() const {
    using namespace ui_style;
    EXPECT_TRUE(Near(At({-500, 900}), kCream));          // background outside the panel
    EXPECT_TRUE(Near(At({-440, 0}), kPanelColour));      // panel near its left edge
    EXPECT_TRUE(Near(At({-449, -699}), kCream, 10));     // its rounded corner shows what is under
    EXPECT_TRUE(Near(At({-200, 450}), kRose));           // picture centre
    EXPECT_TRUE(Near(At({-345, 590}), kPanelColour, 12));  // the picture's round corner
    EXPECT_TRUE(Near(At({-150, 150}), kMint));           // the filled half ...
    EXPECT_TRUE(Near(At({150, 150}), kPanelColour));     // ... and the empty one
    EXPECT_TRUE(Near(At({-5, 150}), kMint));
    EXPECT_TRUE(Near(At({5, 150}), kPanelColour));
    EXPECT_TRUE(Near(At({-250, -350}), kMint));          // the bar's left end is round and full ...
    EXPECT_TRUE(Near(At({-298, -342}), kPanelColour, 12));  // ... but for its corner
    EXPECT_TRUE(Near(At({-20, -350}), kMint));           // its right end too
    EXPECT_TRUE(Near(At({-3, -343}), kPanelColour, 12));
    EXPECT_TRUE(Near(At({40, -370}), kPanelColour));     // the empty half
    EXPECT_TRUE(Near(At({-220, -520}), kPeach));         // button, left of its label
    EXPECT_TRUE(Near(At({0, -620}), kPanelColour));      // below the button

    // Ink of the wrapped text lies inside its rectangle, on more than one line.
    int inkAbove = 0, inkBelow = 0, inkOutside = 0;
    Color32 ink = kInk.ToColor32();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Color32& p = pixels[size_t(y) * kW + size_t(x)];
            if (std::abs(p.r - ink.r) + std::abs(p.g - ink.g) + std::abs(p.b - ink.b) > 40) continue;
            float ux = (x + 0.5f - kW / 2) * 2, uy = (y + 0.5f - kH / 2) * 2;
            bool inText = std::abs(ux) <= 350 && uy >= -300 && uy <= 0;
            bool inButton = std::abs(ux) <= 250 && std::abs(uy + 520) <= 80;
            if (inText) (uy > -150 ? inkAbove : inkBelow) += 1;
            else if (!inButton) ++inkOutside;
        }
    EXPECT_GT(inkAbove, 150);
    EXPECT_GT(inkBelow, 150);
    EXPECT_EQ(inkOutside, 0);
}

TEST_F(UiVisualTest, InterfaceRendererDrawsEachWidgetWhereTheLayoutSays) {
    ui().SetScreenSize({kW, kH});
    BuildTestCanvas(root());
    auto& gl = engine().Service<UiGlService>();
    ASSERT_TRUE(gl.Install([this] {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        return UiTargetSize{kW, kH};
    }));
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    RunFrames(1);  // the frame's Render phase draws the interface
    EXPECT_GT(gl.renderer()->drawCalls(), 0);
    glFinish();
    pixels.resize(size_t(kW) * kH);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    Save("ui_visual_check.png");
    CheckTestCanvas();
}

TEST_F(UiVisualTest, RenderServiceFrameShowsTheSameCanvas) {
    RenderService& render = engine().Service<RenderService>();
    render.SetScreenSize(kW, kH);
    GlRendererDef def;
    def.msaaSamples = 0;
    render.SetBackend(std::make_unique<GlRenderer>(def));
    BuildTestCanvas(root());
    RunFrames(1);
    ASSERT_TRUE(render.backend().ReadPixels({0, 0, kW, kH}, pixels));
    Save("ui_visual_check_render.png");
    CheckTestCanvas();
}

}  // namespace
}  // namespace plat
