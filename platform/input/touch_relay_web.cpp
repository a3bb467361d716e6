#include "platform/input/touch_relay_web.h"

#include <emscripten/emscripten.h>

#include "platform/core/log.h"
#include "platform/input/scripted_input.h"

namespace plat {
namespace {

// window.facettaTouchRelay = { steps: [{ action, x, y, finger, mouse, frame }], made: N }.
// The position is where on the page the step lands (CSS pixels from the page's top left), worked
// out from the canvas's place at the moment the step is due; `frame` is the page's count of
// drawn frames then.
EM_JS(void, plat_relay_step, (int action, float x, float y, int finger, int mouse), {
    var r = window.facettaTouchRelay;
    var c = document.getElementById('canvas');
    var b = c.getBoundingClientRect();
    var w = c.width || 1, h = c.height || 1;
    r.steps.push({
        action: ['down', 'move', 'up', 'cancel', 'back'][action] || 'cancel',
        x: b.left + x * b.width / w,
        y: b.top + (h - y) * b.height / h,
        finger: finger,
        mouse: mouse !== 0,
        frame: window.facettaFrames | 0
    });
});

EM_JS(int, plat_relay_idle, (), {
    var r = window.facettaTouchRelay;
    return r.made >= r.steps.length ? 1 : 0;
});

EM_JS(void, plat_relay_open, (), {
    if (!window.facettaTouchRelay) window.facettaTouchRelay = { steps: [], made: 0 };
});

}  // namespace

void RelayScriptedStepsToPage(ScriptedInput& input) {
    plat_relay_open();
    LogInfo("Scripted touches go to the page, which makes them as real touches");
    input.SetOutlet([](const ScriptedPointerStep& s) {
        plat_relay_step(int(s.kind), s.position.x, s.position.y, s.finger,
                        s.device == PointerDevice::Mouse ? 1 : 0);
    });
    input.SetOutletBusy([] { return plat_relay_idle() == 0; });
}

}  // namespace plat
