#pragma once
// The drawing profile of the game binary (--pass-report FILE, with --pass-report-draws also per
// draw): a CSV with the header "frame,step,pass,ms,draws" and a row per pass of each frame (the
// renderer waits for the GPU between passes, so frames get slower while it runs), the step as
// in the frame report. tools/frame_report/pass_report.py sums it up per step.
#include <string>

namespace plat {
class Engine;
}

// Starts the profile; returns false (logged) when the file cannot be made.
bool InstallPassReport(plat::Engine& engine, const std::string& path, bool perDraw);
