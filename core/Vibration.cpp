/*
 * Passes a vibration on to the current engine's haptics, or does nothing without an engine.
 */
#include "core/Vibration.h"

#include "platform/core/engine.h"
#include "platform/services/platform_services.h"

void Vibration::Vibrate(int milliseconds) {
    if (plat::Engine* engine = plat::Engine::CurrentOrNull())
        engine->Service<plat::PlatformServices>().haptics().Vibrate(milliseconds);
}
