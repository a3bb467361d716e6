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
        // Phones without a motor, and desktop browsers, simply ignore it.
        EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, milliseconds);
#else
        LogDebug("Vibrate " + std::to_string(milliseconds) + " ms");
#endif
    }
};

}  // namespace

std::unique_ptr<Haptics> CreateHaptics() { return std::make_unique<PlatformHaptics>(); }

}  // namespace plat
