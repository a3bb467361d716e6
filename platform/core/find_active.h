#pragma once
// Finding what is shown by name: the first object of a name that is active in the hierarchy, as
// a player (or a driver playing like one) sees only what is shown.
#include <string>

namespace plat {
class Engine;
class GameObject;

// The first object called `name` below `node` (depth first, `node` included) that is active in
// the hierarchy; null when none is.
GameObject* FindActive(GameObject* node, const std::string& name);
// The same below every root of the engine's scene.
GameObject* FindActive(Engine& engine, const std::string& name);

}  // namespace plat
