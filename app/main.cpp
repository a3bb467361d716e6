// The game binary: parses the options, picks the display and runs the workshop.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/app/app_loop.h"
#include "platform/app/app_options.h"
#include "app/autoplay.h"
#include "app/services_setup.h"
#include "core/PlayerPrefs.h"
#include "scene/game_scenes.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// A run that failed (broken content) says so in the page too, where a phone player reads it
// best: the page's own text, above the canvas, announced to screen readers.
void ShowFailureInPage(plat::Engine& engine) {
    engine.AddHook(plat::FramePhase::Update, [&engine, shown = false]() mutable {
        if (shown || engine.runFailure().empty()) return;
        shown = true;
        EM_ASM(
            {
                var box = document.getElementById('facetta-error') || document.createElement('div');
                box.id = 'facetta-error';
                box.setAttribute('role', 'alert');
                box.textContent = 'The game cannot start: ' + UTF8ToString($0);
                box.style.cssText = 'position:fixed;left:0;right:0;top:0;padding:1em;z-index:10;' +
                                    'background:#fff5ee;color:#784650;font:16px sans-serif;' +
                                    'white-space:pre-wrap';
                document.body.appendChild(box);
            },
            engine.runFailure().c_str());
    });
}
}  // namespace
#endif

int main(int argc, char** argv) {
    plat::AppOptions options;
    // Without a choice on the command line: a window where there is a display, else headless.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display && *display) || (wayland && *wayland)) options.mode = plat::RunMode::Window;
    std::string error;
    // --autoplay N plays N levels through scripted touches; --autoplay-sloppy picks at random;
    // --autoplay-level N starts from stored level N.
    const std::vector<plat::ExtraOption> extra = {
        {"autoplay", true}, {"autoplay-sloppy", false}, {"autoplay-level", true}};
    if (!plat::ParseAppOptions(argc, argv, options, error, extra)) {
        std::fprintf(stderr, "facetta: %s\n%s\n", error.c_str(), plat::AppUsage().c_str());
        return 2;
    }
    return plat::RunApp(options, [&options](plat::Engine& engine) {
        SetUpServices(engine);
#ifdef __EMSCRIPTEN__
        ShowFailureInPage(engine);
#endif
        scene::RegisterGameScenes(engine);
        if (options.Has("autoplay-level")) {
            PlayerPrefs::SetInt("levelSaveId", std::max(1, std::atoi(options.Extra("autoplay-level").c_str())));
            PlayerPrefs::Save();
        }
        if (options.Has("autoplay")) {
            AutoplayOptions autoplay;
            autoplay.levels = std::max(1, std::atoi(options.Extra("autoplay", "1").c_str()));
            autoplay.sloppy = options.Has("autoplay-sloppy");
            autoplay.playCutting = true;
            InstallAutoplay(engine, autoplay);
        }
    });
}
