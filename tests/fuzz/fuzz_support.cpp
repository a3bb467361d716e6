#include "tests/fuzz/fuzz_support.h"

#include <filesystem>
#include <unistd.h>

#include "platform/core/log.h"

namespace fuzz {

void QuietLog() {
    static const bool once = [] {
        // Errors are expected for every bad input: keep standard error for the fuzzer's own report.
        plat::SetConsoleLogLevel(static_cast<plat::LogLevel>(int(plat::LogLevel::Error) + 1));
        return true;
    }();
    (void)once;
}

namespace {

struct Scratch {
    Scratch() {
        // Memory-backed when there is one: the settings store syncs every save to the disk.
        std::error_code none;
        const std::filesystem::path root =
            std::filesystem::is_directory("/dev/shm", none) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
        const std::filesystem::path base = root / ("facetta-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(base);
        folder = base.string();
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

}  // namespace

const std::string& ScratchFolder() {
    static const Scratch scratch;
    return scratch.folder;
}

}  // namespace fuzz
