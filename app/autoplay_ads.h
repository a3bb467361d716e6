#pragma once
// The autoplay's part for test advertisements: while one covers the game it waits, as a player
// would, for its close button (and for a rewarded one, for the reward) and then taps it.
namespace plat {
class Engine;
class ScriptedInput;
}  // namespace plat

// True while an advertisement is on screen: the rest of the driver waits for it to go.
bool AutoplayAdvertisement(plat::Engine& engine, plat::ScriptedInput& input);
