/*
 * Reads the current engine's clock for callers that hold no engine. With no current engine, the
 * clock getters return the values of a default-constructed clock, the fixed step reads 0.02 and
 * setting the time scale does nothing.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace plat {
namespace {
const Engine::Clock& C() {
    static const Engine::Clock none{};
    Engine* e = Engine::CurrentOrNull();
    return e ? e->clock() : none;
}
}  // namespace

float Time::deltaTime() { return C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::time() { return float(C().time); }
float Time::unscaledTime() { return float(C().unscaledTime); }
// Past 131072 seconds a float moves in steps of 1/64 second; the double stays fine.
double Time::timeAsDouble() { return C().time; }
double Time::unscaledTimeAsDouble() { return C().unscaledTime; }
float Time::fixedDeltaTime() {
    Engine* e = Engine::CurrentOrNull();
    return e ? float(e->config().fixedStep) : 0.02f;
}
int Time::frameCount() { return C().frameCount; }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) {
    if (Engine* e = Engine::CurrentOrNull()) e->SetTimeScale(scale);
}

}  // namespace plat
