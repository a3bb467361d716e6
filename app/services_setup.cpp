#include "app/services_setup.h"

#include "platform/audio/audio_service.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/platform_services.h"
#include "platform/services/service_settings.h"
#include "platform/storage/assets_folder.h"
#include "platform/storage/file_io.h"

void SetUpServices(plat::Engine& engine) {
    std::string path = plat::AssetPath("config.json");
    plat::ServiceSettings settings;
    if (auto text = plat::ReadTextFile(path)) {
        settings = plat::ParseServiceSettings(*text, path);
    } else {
        plat::LogWarning("No " + path + ": the services use their defaults");
    }
    engine.Service<plat::PlatformServices>().SetSettings(std::move(settings));
    engine.Service<plat::AudioService>();
}
