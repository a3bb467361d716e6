#include "presentation/effects/DestroyMeAfter.h"

#include "platform/core/engine.h"
#include "presentation/CoinFlightTiming.h"

namespace {
// The spawner's own defaults (0.6 s of spawning, 1 s of flight), for a coin with no spawner.
constexpr double kSecondsWithoutSpawner = 1.6;
}  // namespace

void DestroyMeAfter::Start() {
    double seconds = kSecondsWithoutSpawner;
    if (const CoinFlightTiming* timing = CoinFlightTiming::current.get())
        seconds = timing->CoinLifetime();
    Invoke("DestroyMe", seconds, [this] { engine().Destroy(&gameObject()); });
}
