#pragma once
// The game scene's surroundings as a fresh install meets them: no sound device; a fake
// publisher, analytics and haptics; stored settings read afresh; the content from the source
// tree. Undone when the test ends.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "core/ContentLoader.h"
#include "core/PlayerPrefs.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/services/platform_services.h"
#include "tests/harness/engine_fixture.h"

namespace game_test {

class GameServicesFixture : public plat::test::EngineFixture {
protected:
    GameServicesFixture() {
        engine().Service<plat::AudioService>().UseDevice(std::make_unique<plat::NullAudioDevice>());
        auto& services = engine().Service<plat::PlatformServices>();
        auto publisher = std::make_unique<plat::FakePublisher>();
        publisher_ = publisher.get();
        services.Use(std::move(publisher));
        services.Use(std::make_unique<plat::FakeAnalytics>());
        services.Use(std::make_unique<plat::FakeHaptics>());
        PlayerPrefs::Reload();
        const char* root = std::getenv("FACETTA_TEST_SOURCE");
        setenv("FACETTA_CONTENT_DIR", (std::string(root ? root : ".") + "/assets/content").c_str(), 1);
        GameContentStore::Set(std::nullopt);
    }
    ~GameServicesFixture() override {
        unsetenv("FACETTA_CONTENT_DIR");
        GameContentStore::Set(std::nullopt);
        PlayerPrefs::Reload();
    }

    plat::FakePublisher* publisher_ = nullptr;
};

}  // namespace game_test
