// The stored settings file: any bytes as settings.json (or as its kept copy behind a damaged
// one) must load without harm, and whatever loads must come back the same after a save.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "platform/storage/file_io.h"
#include "platform/storage/settings_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string folder = fuzz::ScratchFolder() + "/settings";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);

    // An odd first byte puts the bytes in the kept copy, behind a main file that is damaged.
    const bool asBackup = size > 0 && (data[0] & 1);
    const std::span<const std::uint8_t> bytes(data, size);
    if (asBackup) {
        plat::WriteTextFile(folder + "/settings.json", "{\"int\":");
        plat::WriteFile(folder + "/settings.json.bak", bytes.subspan(1));
    } else {
        plat::WriteFile(folder + "/settings.json", bytes);
    }

    std::string loaded;
    {
        plat::Settings settings(folder);
        settings.SetSavedHook({});
        loaded = settings.ToJson();
        if (!settings.savingOffReason().empty()) return 0;
        settings.SetInt("fuzzProbe", 1);
        settings.Delete("fuzzProbe");
        if (!settings.Save()) return 0;
    }
    plat::Settings again(folder);
    again.SetSavedHook({});
    if (again.ToJson() != loaded) std::abort();  // a save followed by a load changed the store
    return 0;
}
