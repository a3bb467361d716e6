/*
 * Writes a CSV of render pass timings through three frame hooks that live in the engine after this
 * function returns. The Input hook notes the current step, the Render hook keeps pass timing
 * switched on, and the EndOfFrame hook turns the measured passes into rows. They share the open
 * file, step and frame counter through shared pointers, so the file closes when the last holder
 * lets go.
 */
#include "app/pass_report.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/frame_report.h"
#include "core/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/render_service.h"

bool InstallPassReport(plat::Engine& engine, const std::string& path, bool perDraw) {
    std::FILE* opened = std::fopen(path.c_str(), "w");
    if (!opened) {
        plat::LogError("Pass report: cannot write " + path + " (" + std::strerror(errno) + ")");
        return false;
    }
    // ferror has to be read before fclose, which ends the stream. It tells of earlier failed
    // writes, while fclose's own result covers the last flush.
    auto file = std::shared_ptr<std::FILE>(opened, [path](std::FILE* f) {
        const bool failed = std::ferror(f) != 0;
        if (std::fclose(f) != 0 || failed)
            plat::LogError("Pass report: writing " + path + " failed; the report is incomplete");
    });
    std::fputs("frame,step,pass,ms,draws\n", file.get());
    // Holds only a pointer, so the text FrameReportStep returns must stay valid until the rows are
    // written.
    auto step = std::make_shared<const char*>("home");
    auto frame = std::make_shared<int>(0);
    engine.AddHook(plat::FramePhase::Input, [step] { *step = FrameReportStep(LevelManager::instance.get()); },
                   INT_MIN);
    // The backend may be replaced while the game starts: switch timing on at every frame.
    engine.AddHook(plat::FramePhase::Render, [&engine, perDraw] {
        engine.Service<plat::RenderService>().backend().SetPassTiming(true, perDraw);
    }, INT_MIN + 1);
    engine.AddHook(plat::FramePhase::EndOfFrame, [&engine, file, step, frame] {
        // Counts before writing, so the first frame is 1, and a frame without passes still uses up
        // its number.
        ++*frame;
        for (const plat::PassTime& t : engine.Service<plat::RenderService>().backend().lastPassTimes()) {
            std::string name = t.name;
            // Fields are written unquoted, so a pass called "a,b" becomes "a b" and the row keeps
            // its five columns.
            for (char& c : name)
                if (c == ',' || c == '"' || c == '\n') c = ' ';
            std::fprintf(file.get(), "%d,%s,%s,%.3f,%d\n", *frame, *step, name.c_str(), t.ms, t.draws);
        }
    });
    return true;
}
