// The game binary: parses the options, picks the display and runs the workshop.
#include <cstdio>
#include <cstdlib>

#include "platform/app/app_loop.h"
#include "platform/app/app_options.h"
#include "app/services_setup.h"
#include "scene/game_scenes.h"

int main(int argc, char** argv) {
    plat::AppOptions options;
    // Without a choice on the command line: a window where there is a display, else headless.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display && *display) || (wayland && *wayland)) options.mode = plat::RunMode::Window;
    std::string error;
    if (!plat::ParseAppOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "facetta: %s\n%s\n", error.c_str(), plat::AppUsage().c_str());
        return 2;
    }
    return plat::RunApp(options, [](plat::Engine& engine) {
        SetUpServices(engine);
        scene::RegisterGameScenes(engine);
    });
}
