#pragma once
// A headless engine for tests: fixed frame time of 1/60 s, a seeded random source, temporary
// data and cache folders (FACETTA_DATA_DIR / FACETTA_CACHE_DIR point at them) and log capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace plat::test {

constexpr double kFrameTime = 1.0 / 60.0;

// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    Engine& engine() { return *engine_; }
    void RunFrames(int n) { engine_->RunFrames(n); }
    void RunSeconds(double s) { engine_->RunSeconds(s); }
    // Throws the engine away and makes a new one with the same folders (a fresh launch).
    void Relaunch();

    TempDir dataDir;
    TempDir cacheDir;
    LogCapture log;

private:
    void EndLaunch();

    std::unique_ptr<Engine> engine_;
};

}  // namespace plat::test
