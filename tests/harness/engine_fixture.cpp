#include "tests/harness/engine_fixture.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <unistd.h>

#include "platform/storage/background_writes.h"

namespace plat::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        std::random_device rd;
        path_ = base / ("facetta-test-" + std::to_string(getpid()) + "-" +
                        std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
        if (std::filesystem::create_directories(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

namespace {
EngineConfig TestConfig() {
    EngineConfig c;
    c.fixedFrameTime = kFrameTime;
    c.seed = 1234;
    return c;
}


// The cache folder the test run gives this program's cases to share (the scene tests get one:
// the drawn pictures and made sounds are the same in every case, and drawing them is most of a
// case's set-up); empty when each case is to start with an empty cache of its own.
std::string SharedCacheFolder() {
    const char* root = std::getenv("FACETTA_TEST_SHARED_CACHE");
    if (!root || !*root) return {};
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path folder = std::filesystem::path(root) / exe.filename();
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec) ? folder.string() : std::string();
}
}  // namespace

EngineFixture::EngineFixture() {
    setenv("FACETTA_DATA_DIR", dataDir.str().c_str(), 1);
    const std::string shared = SharedCacheFolder();
    setenv("FACETTA_CACHE_DIR", shared.empty() ? cacheDir.str().c_str() : shared.c_str(), 1);
    engine_ = std::make_unique<Engine>(TestConfig());
}

// A launch ends as the game's does: the writes still on their way land (and their failures are
// logged) before the next launch or the next case, whose folders they must not reach.
void EngineFixture::EndLaunch() {
    engine_.reset();
    FlushBackgroundWrites();
}

EngineFixture::~EngineFixture() { EndLaunch(); }

void EngineFixture::Relaunch() {
    EndLaunch();
    engine_ = std::make_unique<Engine>(TestConfig());
}

}  // namespace plat::test
