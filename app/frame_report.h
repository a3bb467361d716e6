#pragma once
// The per-frame timing report of the game binary (--frame-report FILE): a CSV with the header
// "frame,step,sim_ms,render_ms" and one row per frame, the step being where the player was when
// the frame began (see FrameReportStep). tools/frame_report/frame_report.py sums it up per step.
#include <string>

namespace plat {
class Engine;
}

class LevelManager;

// "home" before play starts (or with no level), the level manager's game step while the steps
// run ("chossingDiamond", "cuttingDiamond", "polishingDiamond", "selectingHolder"), and "end"
// from the completion sequence on (celebration, end screen, photo, the level change).
const char* FrameReportStep(const LevelManager* level);

// Starts the report; the file is written as the frames go and closed with the engine. Returns
// false (logged) when the file cannot be made; the game then runs without a report.
bool InstallFrameReport(plat::Engine& engine, const std::string& path);
