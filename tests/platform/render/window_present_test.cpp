// The window path: a GLFW window with an OpenGL ES 3 context made through EGL shows the
// renderer's frame once presented. Needs a display (skipped without one; run under xvfb-run).
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <cstdlib>

#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_renderer.h"
#include "render_test_support.h"

namespace plat {
namespace {

TEST(WindowPresent, PresentedFrameIsInTheWindowBackBuffer) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run for this check)";
    ASSERT_TRUE(glfwInit());
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(64, 64, "present", nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    glfwMakeContextCurrent(window);
    int w = 0, h = 0;
    glfwGetFramebufferSize(window, &w, &h);
    {
        GlRenderer renderer;
        RenderFrame frame;
        frame.width = w;
        frame.height = h;
        RenderView view;
        view.camera.position = {0, 0, -5};
        view.camera.pixelRect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        view.clearColor = Color::Blue();
        view.items.push_back(test::Item(test::MakeQuad(1.0f), Material::Create(ShaderKind::Unlit, Color::Red())));
        frame.views.push_back(view);
        renderer.Render(frame);
        renderer.Present(w, h);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        std::uint8_t centre[4] = {}, corner[4] = {};
        glReadPixels(w / 2, h / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
        EXPECT_EQ(centre[0], 255);
        EXPECT_EQ(centre[2], 0);
        EXPECT_EQ(corner[0], 0);
        EXPECT_EQ(corner[2], 255);
        glfwSwapBuffers(window);
    }
    glfwDestroyWindow(window);
    // No glfwTerminate: it closes the EGL display, which unloads the Mesa driver and leaves the
    // leak checker a few of its allocations without names. The process ends right after.
}

}  // namespace
}  // namespace plat
