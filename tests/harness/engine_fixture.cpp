#include "tests/harness/engine_fixture.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <unistd.h>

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
}  // namespace

EngineFixture::EngineFixture() {
    setenv("FACETTA_DATA_DIR", dataDir.str().c_str(), 1);
    setenv("FACETTA_CACHE_DIR", cacheDir.str().c_str(), 1);
    engine_ = std::make_unique<Engine>(TestConfig());
}

EngineFixture::~EngineFixture() { engine_.reset(); }

void EngineFixture::Relaunch() {
    engine_.reset();
    engine_ = std::make_unique<Engine>(TestConfig());
}

}  // namespace plat::test
