/*
 * Writes one CSV row per frame, pairing the frame timer's figures with a step label. An
 * input-phase hook stores the label in a shared cell, and the timer's listener reads that cell
 * when it writes the row.
 */
#include "app/frame_report.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/LevelManager.h"
#include "platform/app/frame_timer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

// Returns only string literals, so the pointer kept between hook and listener stays valid.
const char* StepName(GameSteps step) {
    switch (step) {
        case GameSteps::chossingDiamond: return "chossingDiamond";
        case GameSteps::cuttingDiamond: return "cuttingDiamond";
        case GameSteps::polishingDiamond: return "polishingDiamond";
        case GameSteps::selectingHolder: return "selectingHolder";
    }
    return "unknown";
}

// The open report; closed (and its write errors logged) when the frame timer lets it go.
class ReportFile {
public:
    ReportFile(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    ~ReportFile() {
        // Read before fclose, which ends the stream; fclose can itself fail while flushing
        // buffered rows, so both results count.
        const bool failed = std::ferror(file_) != 0;
        if (std::fclose(file_) != 0 || failed)
            plat::LogError("Frame report: writing " + path_ + " failed; the report is incomplete");
    }
    // A copy would close the same file twice.
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    void Row(const plat::FrameTimes& t, const char* step) {
        std::fprintf(file_, "%d,%s,%.3f,%.3f\n", t.frame, step, t.simMs, t.renderMs);
    }

private:
    std::FILE* file_;
    std::string path_;
};

}  // namespace

const char* FrameReportStep(const LevelManager* level) {
    if (!level) return "home";
    // Tested before isPlaying, so a level whose completion has begun reads "end" whatever that
    // flag says.
    if (level->levelCompletionStarted()) return "end";
    if (!level->isPlaying) return "home";
    return StepName(level->gameStep);
}

bool InstallFrameReport(plat::Engine& engine, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        plat::LogError("Frame report: cannot write " + path + " (" + std::strerror(errno) + ")");
        return false;
    }
    // Shared so that copies of the listener own one file, closed when the last copy goes.
    auto report = std::make_shared<ReportFile>(file, path);
    std::fputs("frame,step,sim_ms,render_ms\n", file);
    // The step is read as the frame begins: a frame that ends a level belongs to that level.
    auto step = std::make_shared<const char*>("home");
    // Captures the label alone, so this hook does not keep the file open.
    engine.AddHook(plat::FramePhase::Input, [step] { *step = FrameReportStep(LevelManager::instance.get()); },
                   INT_MIN);
    engine.Service<plat::FrameTimer>().SetListener(
        [report, step](const plat::FrameTimes& t) { report->Row(t, *step); });
    return true;
}
