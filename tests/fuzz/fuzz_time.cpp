// The time service's answer, as the daily rewards use it: parse the body (and a stored claim
// time), then the arithmetic on the two; a time that parses must print back the same way.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/date_time.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    // Bytes before a newline are the stored claim, the rest the service's answer.
    const std::size_t split = all.find('\n');
    const std::string_view stored = split == std::string_view::npos ? std::string_view{} : all.substr(0, split);
    const std::string_view answer = split == std::string_view::npos ? all : all.substr(split + 1);

    const auto now = plat::ParseServiceTime(answer);
    const auto claimed = plat::ParseServiceTime(stored);
    for (const auto& t : {now, claimed}) {
        if (!t) continue;
        if (!plat::IsValidDateTime(*t)) std::abort();
        const auto back = plat::ParseServiceTime(plat::FormatServiceTime(*t));
        if (!back || !(*back == *t)) std::abort();
    }
    if (now && claimed) {
        const plat::TimeSpan travel = *now - *claimed;
        (void)travel.Days();
        (void)now->AddDays(1);
    }
    return 0;
}
