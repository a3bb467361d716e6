#pragma once
// What the development time service answers: GET /MobileGames/time.php gives the current
// date and time in the game's service format ("YYYY-MM-DD HH:MM:SS", UTC), from the real
// clock, a fixed time, or the real clock moved by an offset (for trying the daily rewards).
#include <cstdint>
#include <optional>

#include "platform/services/date_time.h"
#include "tools/time_service/http_server.h"

namespace devserver {

inline constexpr const char* kTimePath = "/MobileGames/time.php";

struct TimeSourceDef {
    std::optional<plat::DateTime> fixed;  // always answer this time
    std::int64_t offsetSeconds = 0;       // added to the real (or fixed) time
};

plat::DateTime TimeNow(const TimeSourceDef& def);
HttpHandler MakeTimeHandler(TimeSourceDef def);

}  // namespace devserver
