#include "app/page_test_hooks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <algorithm>

#include "app/autoplay_screen.h"
#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/input/touch_relay_web.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <string>

namespace {

plat::Engine* gEngine = nullptr;  // the one engine of the page, alive while its loop runs

EM_JS(void, facetta_install_rect_lookup, (), {
    window.facettaObjectRect = function(name) {
        var n = stringToNewUTF8(String(name));
        var out = _malloc(16);
        var found = _facetta_object_rect(n, out) !== 0;
        var v = [HEAPF32[out >> 2], HEAPF32[(out >> 2) + 1], HEAPF32[(out >> 2) + 2], HEAPF32[(out >> 2) + 3]];
        _free(n);
        _free(out);
        if (!found) return null;
        // Screen pixels (origin lower left) to CSS pixels of the page.
        var c = document.getElementById('canvas');
        var b = c.getBoundingClientRect();
        var sx = b.width / (c.width || 1), sy = b.height / (c.height || 1);
        var left = b.left + v[0] * sx, right = b.left + v[2] * sx;
        var top = b.top + ((c.height || 1) - v[3]) * sy, bottom = b.top + ((c.height || 1) - v[1]) * sy;
        return { left: left, top: top, width: right - left, height: bottom - top,
                 x: (left + right) / 2, y: (top + bottom) / 2 };
    };
    // The text the first shown element of that name reads (null: none shown, or no text).
    window.facettaObjectText = function(name) {
        var n = stringToNewUTF8(String(name));
        var p = _facetta_object_text(n);
        _free(n);
        return p ? UTF8ToString(p) : null;
    };
});

}  // namespace

// The first shown element called `name`: its screen rectangle as min x, min y, max x, max y.
extern "C" EMSCRIPTEN_KEEPALIVE int facetta_object_rect(const char* name, float* out) {
    if (!gEngine || !name || !out) return 0;
    plat::GameObject* found = FindActive(*gEngine, name);
    if (!found) return 0;
    const auto corners = plat::EnsureRectTransform(*found).GetWorldCorners();
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const plat::Vec3& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    out[0] = x0;
    out[1] = y0;
    out[2] = x1;
    out[3] = y1;
    return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* facetta_object_text(const char* name) {
    static std::string last;
    if (!gEngine || !name) return nullptr;
    plat::GameObject* found = FindActive(*gEngine, name);
    plat::UiText* text = found ? found->GetComponent<plat::UiText>() : nullptr;
    if (!text) return nullptr;
    last = text->text;
    return last.c_str();
}

void InstallPageTestHooks(plat::Engine& engine) {
    gEngine = &engine;
    plat::RelayScriptedStepsToPage(engine.Service<plat::ScriptedInput>());
    facetta_install_rect_lookup();
}
#else
void InstallPageTestHooks(plat::Engine&) {}
#endif
