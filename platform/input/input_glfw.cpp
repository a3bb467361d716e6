/*
 * Listens to a window's mouse and key callbacks and feeds them to an input system. GLFW callbacks
 * are plain functions, so a map keyed by window holds the target system and the callbacks that
 * were there before. Each handler looks up its binding, calls the earlier callback, then converts
 * and forwards the event. Detaching puts the earlier callbacks back.
 */
#include "platform/input/input_glfw.h"

#include <GLFW/glfw3.h>

#include <unordered_map>

#include "platform/input/input_system.h"

namespace plat {

namespace {

struct Binding {
    // A plain pointer that is not owned: the input system must live until the window is detached.
    InputSystem* input = nullptr;
    GLFWmousebuttonfun previousButton = nullptr;
    GLFWcursorposfun previousCursor = nullptr;
    GLFWkeyfun previousKey = nullptr;
};

std::unordered_map<GLFWwindow*, Binding>& Bindings() {
    static std::unordered_map<GLFWwindow*, Binding> map;
    return map;
}

Binding* Find(GLFWwindow* w) {
    auto it = Bindings().find(w);
    return it == Bindings().end() ? nullptr : &it->second;
}

Vec2 CursorPixels(GLFWwindow* w, double x, double y) {
    GlfwSizes s;
    glfwGetWindowSize(w, &s.windowWidth, &s.windowHeight);
    glfwGetFramebufferSize(w, &s.framebufferWidth, &s.framebufferHeight);
    Vec2 p;
    GlfwCursorToPixels(s, x, y, p.x, p.y);
    return p;
}

void OnButton(GLFWwindow* w, int button, int action, int mods) {
    Binding* b = Find(w);
    if (!b) return;
    if (b->previousButton) b->previousButton(w, button, action, mods);
    if (button < 0 || button >= kMouseButtonCount || action == GLFW_REPEAT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    // The position goes first, because a left press may start a touch at the last known mouse
    // position.
    b->input->FeedMousePosition(CursorPixels(w, x, y));
    b->input->FeedMouseButton(static_cast<MouseButton>(button), action == GLFW_PRESS);
}

void OnCursor(GLFWwindow* w, double x, double y) {
    Binding* b = Find(w);
    if (!b) return;
    if (b->previousCursor) b->previousCursor(w, x, y);
    b->input->FeedMousePosition(CursorPixels(w, x, y));
}

void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods) {
    Binding* b = Find(w);
    if (!b) return;
    if (b->previousKey) b->previousKey(w, key, scancode, action, mods);
    // Auto-repeat is dropped; otherwise it would be fed as a release, since only GLFW_PRESS counts
    // as down.
    if (action == GLFW_REPEAT) return;
    b->input->FeedKey(KeyFromGlfw(key), action == GLFW_PRESS);
}

}  // namespace

void GlfwCursorToPixels(const GlfwSizes& s, double x, double y, float& outX, float& outY) {
    // The ratio covers high-density screens, and a zero-sized window falls back to 1 instead of
    // dividing by zero. With an 800x600 window on a 1600x1200 framebuffer, cursor (100, 50)
    // becomes (200, 1100).
    double sx = s.windowWidth > 0 ? double(s.framebufferWidth) / s.windowWidth : 1.0;
    double sy = s.windowHeight > 0 ? double(s.framebufferHeight) / s.windowHeight : 1.0;
    outX = float(x * sx);
    outY = float(s.framebufferHeight - y * sy);
}

Key KeyFromGlfw(int k) {
    switch (k) {
        case GLFW_KEY_ESCAPE: return Key::Escape;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER: return Key::Enter;
        case GLFW_KEY_SPACE: return Key::Space;
        case GLFW_KEY_BACKSPACE: return Key::Backspace;
        case GLFW_KEY_TAB: return Key::Tab;
        case GLFW_KEY_LEFT: return Key::Left;
        case GLFW_KEY_RIGHT: return Key::Right;
        case GLFW_KEY_UP: return Key::Up;
        case GLFW_KEY_DOWN: return Key::Down;
        default: return Key::Unknown;
    }
}

void AttachGlfwInput(GLFWwindow* window, InputSystem& input) {
    if (!window) return;
    // Attaching twice without this would save our own handlers as the previous ones, and they
    // would then call themselves without end.
    DetachGlfwInput(window);
    Binding b;
    b.input = &input;
    b.previousButton = glfwSetMouseButtonCallback(window, OnButton);
    b.previousCursor = glfwSetCursorPosCallback(window, OnCursor);
    b.previousKey = glfwSetKeyCallback(window, OnKey);
    Bindings()[window] = b;
}

void DetachGlfwInput(GLFWwindow* window) {
    Binding* b = Find(window);
    if (!b) return;
    glfwSetMouseButtonCallback(window, b->previousButton);
    glfwSetCursorPosCallback(window, b->previousCursor);
    glfwSetKeyCallback(window, b->previousKey);
    // Erasing comes last because b points into the map.
    Bindings().erase(window);
}

}  // namespace plat
