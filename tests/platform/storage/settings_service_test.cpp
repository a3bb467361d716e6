// The engine's stored settings live in the data folder and outlast the engine.
#include "platform/storage/settings_service.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/harness/engine_fixture.h"

namespace {

class SettingsServiceTest : public plat::test::EngineFixture {};

TEST_F(SettingsServiceTest, OneStorePerEngineInTheDataFolderThatOutlastsTheEngine) {
    plat::Settings& settings = engine().Service<plat::SettingsService>().settings();
    // Comparing addresses shows that both calls return the same object, not two stores with equal
    // values.
    EXPECT_EQ(&settings, &engine().Service<plat::SettingsService>().settings());
    // canonical resolves symbolic links, so the store must report its folder in resolved form.
    EXPECT_EQ(std::filesystem::path(settings.folder()), std::filesystem::canonical(dataDir.path()));
    settings.SetInt("coinSaveId", 250);
    ASSERT_TRUE(settings.Save());

    // The store is fetched again through engine() instead of through the earlier reference.
    Relaunch();
    EXPECT_EQ(engine().Service<plat::SettingsService>().settings().GetInt("coinSaveId"), 250);
}

}  // namespace
