#pragma once
// GLFW backend of the input service: mouse buttons, cursor and keys of a window. The window
// backend calls AttachGlfwInput once after making the window. Callbacks installed before ours
// keep being called (we chain them). Positions become framebuffer pixels with the origin at the
// lower-left, whatever the window's content scale.
struct GLFWwindow;

namespace plat {

class InputSystem;
enum class Key;

void AttachGlfwInput(GLFWwindow* window, InputSystem& input);
void DetachGlfwInput(GLFWwindow* window);
// GLFW_KEY_* to our keys; Key::Unknown for the rest.
Key KeyFromGlfw(int glfwKey);
// Cursor position in window coordinates (top-left origin) to framebuffer pixels (lower-left).
struct GlfwSizes {
    int windowWidth = 1, windowHeight = 1, framebufferWidth = 1, framebufferHeight = 1;
};
void GlfwCursorToPixels(const GlfwSizes& sizes, double x, double y, float& outX, float& outY);

}  // namespace plat
