/*
 * Counts failures in a row and remembers only the latest reason, which decides what gets logged
 * until a success resets both.
 */
#include "platform/storage/failure_streak.h"

namespace plat {

bool FailureStreak::Failed(const std::string& reason, LogLevel level) {
    // Taken before the count and reason change; reasons A, B, A log three lines, A, A only one.
    const bool fresh = failures_ == 0 || reason != lastReason_;
    ++failures_;
    lastReason_ = reason;
    if (!fresh) return false;
    std::string line = failure_ + ": " + reason;
    if (failures_ == 1) line += " (the same failure again is not logged)";
    Log(level, line);
    return true;
}

void FailureStreak::Succeeded() {
    if (failures_ == 0) return;
    LogInfo(recovered_ + " (after " + std::to_string(failures_) + (failures_ == 1 ? " failure)" : " failures)"));
    failures_ = 0;
    lastReason_.clear();
}

}  // namespace plat
