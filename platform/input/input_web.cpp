/*
 * Translates browser touch, mouse, key and back events into Feed calls on one InputSystem. The
 * callbacks are plain functions, so the service they feed and the canvas selector live in
 * file-level globals, set by AttachWebInput before it registers anything. While gInput is null,
 * the handlers return without feeding. Touch and mouse positions go through ToPixels on the way.
 * The back gesture takes its own path: a popstate listener in page script calls the exported
 * plat_web_back.
 */
#include "platform/input/input_web.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string>

#include "platform/input/input_system.h"

namespace plat {

namespace {

InputSystem* gInput = nullptr;
// Kept as a copy because ToPixels looks the canvas up again for each event and detaching needs the
// same selector to remove the callbacks.
std::string gCanvas;

// CSS pixels relative to the canvas to drawing-buffer pixels, y up.
Vec2 ToPixels(double cssX, double cssY) {
    // The drawing buffer can be larger than the element: with an 800x600 buffer shown at 400x300
    // CSS pixels, (100, 50) scales to (200, 100) and flips to (200, 500). The sizes are read on
    // each call, so a resize needs no handling here.
    double cssW = 1, cssH = 1;
    int w = 1, h = 1;
    emscripten_get_element_css_size(gCanvas.c_str(), &cssW, &cssH);
    emscripten_get_canvas_element_size(gCanvas.c_str(), &w, &h);
    double sx = cssW > 0 ? w / cssW : 1.0, sy = cssH > 0 ? h / cssH : 1.0;
    return Vec2(float(cssX * sx), float(h - cssY * sy));
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!gInput) return EM_FALSE;
    gInput->SetTouchScreen(true);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that merely rest on the screen. Without this test a second
        // finger coming down would feed another down for the first.
        if (!t.isChanged) continue;
        Vec2 p = ToPixels(double(t.targetX), double(t.targetY));
        int id = int(t.identifier);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: gInput->FeedTouchDown(id, p); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: gInput->FeedTouchMove(id, p); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: gInput->FeedTouchUp(id, p); break;
            case EMSCRIPTEN_EVENT_TOUCHCANCEL: gInput->FeedTouchCancel(id); break;
            default: break;
        }
    }
    return EM_TRUE;  // no emulated mouse events after touches
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!gInput) return EM_FALSE;
    // The position goes in before the button, so a press is queued after the pointer has reached
    // its place.
    gInput->FeedMousePosition(ToPixels(double(e->targetX), double(e->targetY)));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // DOM buttons: 0 left, 1 middle, 2 right.
        MouseButton b = e->button == 1 ? MouseButton::Middle
                        : e->button == 2 ? MouseButton::Right
                                         : MouseButton::Left;
        gInput->FeedMouseButton(b, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    }
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    if (!gInput) return EM_FALSE;
    // Returning EM_FALSE leaves other keys to the browser's default handling.
    if (std::strcmp(e->key, "Escape") != 0) return EM_FALSE;
    gInput->FeedKey(Key::Escape, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

// The back gesture pops the history entry we pushed; push a new one so the page stays.
EM_JS(void, plat_web_watch_back, (), {
    if (window.__facettaBack) return;
    window.__facettaBack = true;
    history.pushState({facetta: 1}, "");
    window.addEventListener("popstate", function() {
        history.pushState({facetta: 1}, "");
        if (typeof _plat_web_back === "function") _plat_web_back();
    });
});

}  // namespace

// Page script calls this by its C name, hence the C linkage and the keepalive. The popstate
// listener stays installed after DetachWebInput, and the null test then makes the call do nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void plat_web_back() {
    if (gInput) gInput->FeedBack();
}

namespace {
// Installs (on) or removes (off) every page callback; attach and detach share one list.
void SetPageCallbacks(bool on) {
    const char* c = gCanvas.c_str();
    const auto* doc = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    em_touch_callback_func touch = on ? OnTouch : nullptr;
    em_mouse_callback_func mouse = on ? OnMouse : nullptr;
    em_key_callback_func key = on ? OnKey : nullptr;
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, touch);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, touch);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, touch);
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(c, nullptr, EM_TRUE, mouse);
    // Releases outside the canvas still end the press.
    emscripten_set_mouseup_callback(doc, nullptr, EM_TRUE, mouse);
    emscripten_set_keydown_callback(doc, nullptr, EM_TRUE, key);
    emscripten_set_keyup_callback(doc, nullptr, EM_TRUE, key);
}
}  // namespace

void AttachWebInput(const char* canvasSelector, InputSystem& input) {
    gInput = &input;
    gCanvas = canvasSelector ? canvasSelector : "#canvas";
    SetPageCallbacks(true);
    plat_web_watch_back();
}

void DetachWebInput() {
    if (!gInput) return;
    // The callbacks come off while gCanvas still names the canvas they were set on.
    SetPageCallbacks(false);
    gInput = nullptr;
}

}  // namespace plat
