#pragma once
// Says a failure that repeats only once. A save that fails for a lasting reason (a read-only or
// full disk, a folder gone) fails again at every later save; logging each would bury the log.
// The first failure of a streak is logged, the same failure again is not, a different one is;
// the first success after failures is logged too, so the log shows when saving came back.
#include <string>

#include "platform/core/log.h"

namespace plat {

class FailureStreak {
public:
    // `failure` starts each failure line (": " and the reason follow); `recovered` is the line
    // logged when a success ends a streak.
    FailureStreak(std::string failure, std::string recovered)
        : failure_(std::move(failure)), recovered_(std::move(recovered)) {}

    // True when this failure was logged (a new streak, or a reason other than the last).
    bool Failed(const std::string& reason, LogLevel level = LogLevel::Error);
    void Succeeded();

    bool failing() const { return failures_ > 0; }
    int failures() const { return failures_; }  // in the current streak

private:
    std::string failure_, recovered_;
    std::string lastReason_;
    int failures_ = 0;
};

}  // namespace plat
