/*
 * Builds the service settings in layers and hands them to the engine. Defaults come first,
 * config.json replaces them if it can be read, and a time service address from the argument or the
 * environment goes on top. The settings are moved into the service hub, so every override must
 * come before that call.
 */
#include "app/services_setup.h"

#include <cstdlib>

#include "platform/audio/audio_service.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/platform_services.h"
#include "platform/services/service_settings.h"
#include "platform/services/web_request.h"
#include "platform/storage/assets_folder.h"
#include "platform/storage/file_io.h"

// Sorts the result of CheckRequestUrl into usable or not; `why` is written only when the answer is
// false.
bool TimeServiceAddressUsable(const std::string& url, std::string& why) {
    switch (plat::CheckRequestUrl(url)) {
        case plat::WebError::None: return true;
        case plat::WebError::InsecureUrl: why = "plain http is only allowed to this machine: " + url; return false;
        default: why = "not an absolute http(s) address: " + url; return false;
    }
}

void SetUpServices(plat::Engine& engine, const std::string& timeService) {
    std::string path = plat::AssetPath("config.json");
    plat::ServiceSettings settings;
    if (auto text = plat::ReadTextFile(path)) {
        settings = plat::ParseServiceSettings(*text, path);
    } else {
        plat::LogWarning("No " + path + ": the services use their defaults");
    }
    std::string why;
    // The argument is taken as it is, without the check the environment's address gets, and the
    // environment is then not looked at.
    if (!timeService.empty()) {
        // A variable set to empty text counts as unset.
        settings.timeServiceUrl = timeService;
    } else if (const char* env = std::getenv("FACETTA_TIME_SERVICE"); env && *env) {
        // When the check fails, the address from config.json or the defaults stays in force.
        if (TimeServiceAddressUsable(env, why))
            settings.timeServiceUrl = env;
        else
            plat::LogWarning("FACETTA_TIME_SERVICE is passed over: " + why);
    }
    engine.Service<plat::PlatformServices>().SetSettings(std::move(settings));
    engine.Service<plat::AudioService>();
}
