#include "platform/services/haptics.h"

#include <string>

#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace plat {

void Haptics::Vibrate(int milliseconds) {
    if (!enabled_) {
        Ignored(milliseconds);
        return;
    }
    if (milliseconds <= 0) return;
    DoVibrate(milliseconds);
}

namespace {

class PlatformHaptics : public Haptics {
protected:
    void DoVibrate(int milliseconds) override {
#ifdef __EMSCRIPTEN__
        // Phones without a motor, and desktop browsers, take the call and do nothing. A browser
        // without the call at all (or one that refuses it) is told once in the log.
        EM_ASM({
            var say = function(line) {
                if (window.facettaVibrationNoted) return;
                window.facettaVibrationNoted = true;
                console.log(line);
            };
            if (typeof navigator.vibrate !== 'function') {
                say('[info] This browser cannot vibrate; the game plays on without vibration');
                return;
            }
            try {
                navigator.vibrate($0);
            } catch (e) {
                say('[info] The browser refused to vibrate (' + (e && e.name || e) + '); the game plays on without vibration');
            }
        }, milliseconds);
#else
        LogDebug("Vibrate " + std::to_string(milliseconds) + " ms");
#endif
    }
};

}  // namespace

std::unique_ptr<Haptics> CreateHaptics() { return std::make_unique<PlatformHaptics>(); }

}  // namespace plat
