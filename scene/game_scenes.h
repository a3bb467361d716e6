#pragma once
// Registers the game's one scene (index 0) with the engine: the workshop and its templates.
namespace plat {
class Engine;
}

namespace scene {

void RegisterGameScenes(plat::Engine& engine);

}  // namespace scene
