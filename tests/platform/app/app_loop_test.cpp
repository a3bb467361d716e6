/*
 * Runs whole application loops through RunApp and checks their exit codes: 0 for a finished run, 2
 * when the display cannot start, 1 when the game fails the run. The set-up callback receives the
 * engine before the first frame; there the tests register scene 0 and hook the Update phase to
 * watch the frames go by.
 */
#include "platform/app/app_loop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/time.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

TEST(AppLoop, RunsTheFramesAskedAndWritesTheDump) {
    test::TempDir dir;
    AppOptions o;
    o.frames = 7;
    o.dataDir = dir.str() + "/data";
    o.dumpScene = dir.str() + "/scene.json";
    int builds = 0, lastFrame = -1;
    int rc = RunApp(o, [&](Engine& e) {
        e.RegisterScene(0, [&](Engine& en) {
            ++builds;
            en.CreateObject("Probe")->SetTag("Player");
        });
        // Frames are numbered from 1, so the last of seven reads 7, the same number the dump
        // carries.
        e.AddHook(FramePhase::Update, [&] { lastFrame = Time::frameCount(); });
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(lastFrame, 7);
    std::ifstream in(o.dumpScene);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"Probe\""), std::string::npos);
    EXPECT_NE(text.str().find("\"frame\": 7"), std::string::npos);
}

TEST(AppLoop, ADisplayThatCannotStartFailsCleanly) {
    LogCapture log;
    AppOptions o;
    o.mode = RunMode::Offscreen;
    o.frames = 1;
    bool setup = false;
    // A factory that returns null plays the display that cannot start. RunApp then returns before
    // it calls the set-up callback.
    RegisterFrameDriver(RunMode::Offscreen, [](const AppOptions&) { return nullptr; });
    EXPECT_EQ(RunApp(o, [&](Engine&) { setup = true; }), 2);
    EXPECT_FALSE(setup);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
}

// A run the game fails (say, on broken content) ends with a non-zero code, after the frame that
// shows its screen, and the log says why.
TEST(AppLoop, AFailedRunEndsAfterItsFrameWithANonZeroCode) {
    test::TempDir dir;
    LogCapture log;
    AppOptions o;  // headless, no frame limit
    o.dataDir = dir.str() + "/data";
    int frames = 0;
    const int rc = RunApp(o, [&](Engine& e) {
        // The run fails while the scene is being built, yet one Update still follows. With no
        // frame limit, the failure is what ends the loop.
        e.RegisterScene(0, [](Engine& en) { en.FailRun("Content error in words.json: goodWords"); });
        e.AddHook(FramePhase::Update, [&] { ++frames; });
    });
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(log.CountContaining("The run failed: Content error in words.json: goodWords"), 1);
}

}  // namespace
}  // namespace plat
