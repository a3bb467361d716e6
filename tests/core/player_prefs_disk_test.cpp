// The game's stored settings when the data folder goes away while the game runs and cannot be
// made again (its parent is read-only): the game keeps its coins and level, says once that the
// folder is missing (not at every read of a setting), and writes the whole state once the folder
// can be made again.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/PlayerPrefs.h"
#include "platform/core/log.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/background_writes.h"
#include "platform/storage/settings_store.h"
#include "tests/harness/faulty_disk.h"

namespace {

TEST(PlayerPrefsWithoutItsDataFolder, KeepTheStateSayItOnceAndSaveWhenTheFolderIsBack) {
    faultydisk::SmallDisk disk(64);
    if (!disk.ok()) GTEST_SKIP() << disk.why();
    const std::string data = disk / "data";
    plat::SetDataFolder(data);
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("coinSaveId", 420);
    PlayerPrefs::SetInt("levelSaveId", 7);
    PlayerPrefs::Save();
    plat::FlushBackgroundWrites();  // the save lands before the folder goes, not into its removal

    std::filesystem::remove_all(data);
    ASSERT_TRUE(disk.SetReadOnly(true));
    plat::LogCapture log;
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(PlayerPrefs::GetInt("coinSaveId"), 420) << "the coins were read back as the default";
        EXPECT_EQ(PlayerPrefs::GetInt("levelSaveId", 1), 7);
    }
    PlayerPrefs::SetInt("coinSaveId", 450);
    for (int save = 0; save < 5; ++save) PlayerPrefs::Save();
    EXPECT_EQ(log.CountContaining("No data folder"), 1);
    EXPECT_LE(log.CountAtLevel(plat::LogLevel::Error), 2) << "the missing folder and the failed save, each once";

    ASSERT_TRUE(disk.SetReadOnly(false));
    PlayerPrefs::Save();
    EXPECT_EQ(log.CountContaining("The data folder is there again"), 1);
    const plat::Settings back(data);
    EXPECT_EQ(back.GetInt("coinSaveId"), 450);
    EXPECT_EQ(back.GetInt("levelSaveId"), 7);
    plat::SetDataFolder("");
    PlayerPrefs::Reload();
}

}  // namespace
