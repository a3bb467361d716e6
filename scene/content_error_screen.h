#pragma once
// What the player sees when the game's content cannot be loaded: a plain screen that says the
// game cannot start and why, instead of the workshop. Fails the run, so the game binary ends
// with a non-zero code once the screen has been seen.
#include <string>

#include "platform/core/engine.h"

namespace scene {

// Builds the screen into the scene being built and fails the run with `message` (which the
// caller has logged). Nothing else is created, so no component runs and no setting is stored.
void BuildContentErrorScreen(plat::Engine& engine, const std::string& message);

}  // namespace scene
