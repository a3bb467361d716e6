#pragma once
// Puts the platform's services into a new engine before the game's scene loads: the settings
// of the services from the assets' config.json, the service hub (its frame hook pumps the
// main-thread queue and the ads), and the audio output.
namespace plat {
class Engine;
}

void SetUpServices(plat::Engine& engine);
