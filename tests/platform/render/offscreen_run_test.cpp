// The offscreen display end to end: the app loop with --offscreen draws a scene through the
// GL renderer and writes the screenshots asked for as PNG files.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/app_loop.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/storage/file_io.h"
#include "platform/storage/png_codec.h"
#include "render_test_support.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

// Runs the whole app loop offscreen on a small scene and examines the PNG files it leaves behind.
// BuildScene registers scene 0 with a red unlit cube at the origin and a camera 5 units in front
// of it that clears to blue. RunApp receives BuildScene as a callback and the test reads the files
// after it returns, so the centre and corner colours show whether drawing, reading back and
// encoding all worked.
void BuildScene(Engine& engine) {
    engine.RegisterScene(0, [](Engine& e) {
        GameObject* cam = e.CreateObject("camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -5});
        cam->AddComponent<Camera>()->SetBackgroundColor(Color::FromBytes(0, 0, 255));
        GameObject* box = e.CreateObject("box");
        box->AddComponent<MeshFilter>(test::MakeCube(0.5f));
        box->AddComponent<MeshRenderer>(Material::Create(ShaderKind::Unlit, Color::Red()));
    });
}

TEST(OffscreenRun, WritesTheLastFrameAndEveryKthFrame) {
    PLAT_REQUIRE_GL();
    test::TempDir dir;
    AppOptions options;
    options.mode = RunMode::Offscreen;
    options.width = 48;
    options.height = 64;
    options.frames = 4;
    // A fixed step keeps the frames independent of how fast the machine runs.
    options.fixedFrameTime = 1.0 / 60.0;
    options.screenshot = (dir.path() / "last.png").string();
    // Frames are counted from 1, so four frames with a step of 2 give files for frames 2 and 4 and
    // none for 3.
    options.extra["screenshot-every"] = "2";
    options.extra["screenshot-dir"] = (dir.path() / "frames").string();
    ASSERT_EQ(RunApp(options, BuildScene), 0);

    auto png = ReadFile(options.screenshot);
    ASSERT_TRUE(png);
    auto image = DecodePng(*png, 3);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 48);
    EXPECT_EQ(image->height, 64);
    auto pixel = [&](int x, int y) {  // rows from the top
        // Rows are tightly packed with 3 bytes a pixel: (24, 32) starts at byte (32 * 48 + 24) * 3
        // = 4680. The 48 must match options.width.
        const std::uint8_t* p = image->pixels.data() + (static_cast<std::size_t>(y) * 48 + x) * 3;
        return Color32{p[0], p[1], p[2], 255};
    };
    EXPECT_EQ(pixel(24, 32), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(pixel(1, 1), (Color32{0, 0, 255, 255}));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "frames" / "frame_000002.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "frames" / "frame_000004.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "frames" / "frame_000003.png"));
}

}  // namespace
}  // namespace plat
