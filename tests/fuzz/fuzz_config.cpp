// assets/config.json: any text gives settings, keeping the defaults for what is unusable.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/service_settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const plat::ServiceSettings settings = plat::ParseServiceSettings(text, "config.json");
    (void)settings;
    return 0;
}
