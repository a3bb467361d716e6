#pragma once
// A notice at the top of the screen when the stored settings cannot be saved this run (the
// saved game cannot be read, or a damaged one could not be moved aside): the player learns that
// progress will not be kept before playing. A tap closes it.
#include <string>

#include "platform/core/engine.h"

namespace scene {

// Builds the notice when `reason` is not empty; returns its root object (nullptr otherwise).
plat::GameObject* BuildSavingOffNotice(plat::Engine& engine, const std::string& reason);

}  // namespace scene
