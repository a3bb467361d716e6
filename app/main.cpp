// The game binary: parses the options, picks the display and runs the workshop.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/app/app_loop.h"
#include "platform/app/app_options.h"
#include "app/autoplay.h"
#include "app/frame_report.h"
#include "app/pass_report.h"
#include "app/page_test_hooks.h"
#include "app/services_setup.h"
#include "core/PlayerPrefs.h"
#include "platform/services/platform_services.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/save_journal.h"
#include "scene/game_scenes.h"

int main(int argc, char** argv) {
    plat::AppOptions options;
    // Without a choice on the command line: a window where there is a display, else headless.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display && *display) || (wayland && *wayland)) options.mode = plat::RunMode::Window;
    std::string error;
    // --autoplay N plays N levels through scripted touches (0: only what waits on the home
    // screen, the daily reward, then quit); --autoplay-sloppy picks at random;
    // --autoplay-level N starts from stored level N.
    // --time-service URL points the daily rewards at another time service (else
    // FACETTA_TIME_SERVICE, else the address in assets/config.json).
    // --save-journal FILE appends a line naming each stored-settings text before it is committed
    // (the crash campaign checks what it finds after a kill against it; platform/storage/save_journal.h).
    // --frame-report FILE writes each frame's simulation and drawing times (app/frame_report.h);
    // --pass-report FILE the time of each drawing pass (--pass-report-draws: and of each draw).
    // In the browser, --touch-relay (the page option ?touch-relay) hands the autoplay's touches
    // to the page, whose test makes them as real touches (app/page_test_hooks.h).
    std::vector<plat::ExtraOption> extra = {
        {"autoplay", true}, {"autoplay-sloppy", false}, {"autoplay-level", true}, {"time-service", true},
        {"frame-report", true}, {"save-journal", true}, {"pass-report", true}, {"pass-report-draws", false}};
#ifdef __EMSCRIPTEN__
    extra.push_back({"touch-relay", false});
#endif
    if (!plat::ParseAppOptions(argc, argv, options, error, extra)) {
        std::fprintf(stderr, "facetta: %s\n%s\n", error.c_str(), plat::AppUsage().c_str());
        return plat::EndWithoutRun(2);
    }
    if (options.Has("save-journal") && !plat::OpenSaveJournal(options.Extra("save-journal"), &error)) {
        std::fprintf(stderr, "facetta: --save-journal: %s\n", error.c_str());
        return 2;
    }
    std::string timeService;
    if (options.Has("time-service")) {
        timeService = options.Extra("time-service");
        if (!TimeServiceAddressUsable(timeService, error)) {
            std::fprintf(stderr, "facetta: --time-service: %s\n", error.c_str());
            return 2;
        }
    }
    return plat::RunApp(options, [&options, timeService](plat::Engine& engine) {
        SetUpServices(engine, timeService);
        if (options.Has("frame-report")) InstallFrameReport(engine, options.Extra("frame-report"));
        if (options.Has("pass-report"))
            InstallPassReport(engine, options.Extra("pass-report"), options.Has("pass-report-draws"));
        if (options.mode != plat::RunMode::Window || options.Has("autoplay")) {
            // Unattended runs open no file manager; the autoplay's shares stay in the cache.
            plat::ShareSheetDef share;
            share.openFolder = false;
            if (options.Has("autoplay")) share.picturesFolder = plat::CacheFolder() + "/shared-copies";
            engine.Service<plat::PlatformServices>().Use(plat::CreateShareSheet(share));
        }
        if (options.Has("touch-relay")) InstallPageTestHooks(engine);
        scene::RegisterGameScenes(engine);
        if (options.Has("autoplay-level")) {
            PlayerPrefs::SetInt("levelSaveId", std::max(1, std::atoi(options.Extra("autoplay-level").c_str())));
            PlayerPrefs::Save();
        }
        if (options.Has("autoplay")) {
            AutoplayOptions autoplay;
            autoplay.levels = std::max(0, std::atoi(options.Extra("autoplay", "1").c_str()));
            autoplay.sloppy = options.Has("autoplay-sloppy");
            autoplay.playCutting = true;
            autoplay.playPolishing = true;
            autoplay.playHolder = true;
            autoplay.playHand = true;
            InstallAutoplay(engine, autoplay);
        }
    });
}
