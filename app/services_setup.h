#pragma once
// Puts the platform's services into a new engine before the game's scene loads: the settings
// of the services from the assets' config.json, the service hub (its frame hook pumps the
// main-thread queue and the ads), and the audio output.
//
// The time service the daily rewards ask is, first found: `timeService` (the game's
// --time-service option), the environment variable FACETTA_TIME_SERVICE, config.json's
// timeServiceUrl. An unusable address from the environment is logged and passed over.
#include <string>

namespace plat {
class Engine;
}

void SetUpServices(plat::Engine& engine, const std::string& timeService = {});
// An absolute http(s) address, plain http only to this machine; otherwise false and why.
bool TimeServiceAddressUsable(const std::string& url, std::string& why);
