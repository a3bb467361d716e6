/*
 * Asks the current engine, if there is one, to stop; with none it only logs a warning.
 */
#include "platform/services/quit.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace plat {

void QuitApplication() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        LogWarning("Quit requested with no engine running");
        return;
    }
    LogInfo("Quit requested");
    engine->RequestQuit();
}

}  // namespace plat
