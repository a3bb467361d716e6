// Stored settings on a disk that fails: read-only, full, a file-size limit, the folder removed.
// The old file stays as it was, the failure is logged once however often the game saves, a
// save that fails says false, and the first save that works again writes the whole state.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/file_io.h"
#include "platform/storage/settings_store.h"
#include "temp_folder.h"
#include "tests/harness/faulty_disk.h"

namespace {

using faultydisk::FileSizeLimit;
using faultydisk::SmallDisk;

enum class Fault { ReadOnly, Full, FileSizeLimit };

struct FaultCase {
    const char* name;
    Fault fault;
};

// A folder on which the fault can be switched on and off.
class FaultyFolder {
public:
    explicit FaultyFolder(Fault fault) : fault_(fault) {
        if (fault == Fault::FileSizeLimit) {
            temp_ = std::make_unique<storage_test::TempFolder>();
            path_ = temp_->path();
        } else {
            disk_ = std::make_unique<SmallDisk>(256);
            path_ = disk_->ok() ? disk_->path() : std::string();
        }
    }
    // Empty with the reason when this fault cannot be made here.
    std::string unavailable() const { return path_.empty() ? disk_->why() : std::string(); }
    const std::string& path() const { return path_; }

    void Break() {
        switch (fault_) {
            case Fault::ReadOnly: ASSERT_TRUE(disk_->SetReadOnly(true)); break;
            case Fault::Full: disk_->Fill(); break;
            case Fault::FileSizeLimit: limit_ = std::make_unique<FileSizeLimit>(2048); break;
        }
    }
    void Mend() {
        switch (fault_) {
            case Fault::ReadOnly: ASSERT_TRUE(disk_->SetReadOnly(false)); break;
            case Fault::Full: disk_->Unfill(); break;
            case Fault::FileSizeLimit: limit_.reset(); break;
        }
    }

private:
    Fault fault_;
    std::string path_;
    std::unique_ptr<storage_test::TempFolder> temp_;
    std::unique_ptr<SmallDisk> disk_;
    std::unique_ptr<FileSizeLimit> limit_;
};

class SettingsOnAFailingDisk : public testing::TestWithParam<FaultCase> {};

TEST_P(SettingsOnAFailingDisk, KeepTheOldFileSayTheFailureOnceAndSaveAgainWhenMended) {
    FaultyFolder folder(GetParam().fault);
    if (!folder.unavailable().empty()) GTEST_SKIP() << folder.unavailable();
    plat::Settings store(folder.path());
    // Larger than the file-size limit, and than what a full tmpfs has left.
    store.SetString("note", std::string(6000, 'n'));
    store.SetInt("coinSaveId", 5);
    ASSERT_TRUE(store.Save());
    const std::string file = store.filePath();
    const auto before = plat::ReadFile(file);
    ASSERT_TRUE(before);

    folder.Break();
    plat::LogCapture log;
    for (int coins = 6; coins <= 15; ++coins) {
        store.SetInt("coinSaveId", coins);
        EXPECT_FALSE(store.Save()) << "a save on the broken disk said it worked";
    }
    EXPECT_EQ(log.CountAtLevel(plat::LogLevel::Error), 1) << "one line for ten failed saves";
    EXPECT_EQ(log.CountContaining("Stored settings not saved to " + file), 1);
    EXPECT_EQ(plat::ReadFile(file), before) << "the old file changed";
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp")) << "a part-written file was left";

    folder.Mend();
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(log.CountContaining("Stored settings saved to " + file + " again"), 1);
    EXPECT_EQ(plat::Settings(folder.path()).GetInt("coinSaveId"), 15);
    // Broken again: said again, once. (A save of what the file already holds writes nothing,
    // so there is something new to save.)
    folder.Break();
    store.SetInt("coinSaveId", 16);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.CountContaining("Stored settings not saved to " + file), 2);
    folder.Mend();
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsOnAFailingDisk,
                         testing::Values(FaultCase{"ReadOnly", Fault::ReadOnly},
                                         FaultCase{"Full", Fault::Full},
                                         FaultCase{"FileSizeLimit", Fault::FileSizeLimit}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(SettingsWhoseFolderIsRemoved, SayItOnceAndWriteTheWholeStateWhenTheFolderIsBack) {
    storage_test::TempFolder temp;
    const std::string folder = temp / "data";
    std::filesystem::create_directories(folder);
    plat::Settings store(folder);
    store.SetInt("levelSaveId", 4);
    store.SetInt("coinSaveId", 300);
    ASSERT_TRUE(store.Save());

    std::filesystem::remove_all(folder);
    plat::LogCapture log;
    store.SetInt("coinSaveId", 310);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.CountAtLevel(plat::LogLevel::Error), 1);
    EXPECT_FALSE(std::filesystem::exists(folder)) << "a failed save made files somewhere";

    std::filesystem::create_directories(folder);
    EXPECT_TRUE(store.Save());
    const plat::Settings back(folder);
    EXPECT_EQ(back.GetInt("levelSaveId"), 4);
    EXPECT_EQ(back.GetInt("coinSaveId"), 310);
}

// The same for any durable write asked to describe its failure: nothing logged, the reason in
// the text, the old file whole.
TEST(DurableWriteOnAFullDisk, DescribesTheFailureInsteadOfLoggingIt) {
    storage_test::TempFolder temp;
    const std::string file = temp / "photo.png";
    ASSERT_TRUE(plat::WriteTextFile(file, "old"));
    plat::LogCapture log;
    std::string why;
    {
        FileSizeLimit limit(1024);
        EXPECT_FALSE(plat::WriteTextFile(file, std::string(4096, 'p'), &why));
    }
    EXPECT_NE(why.find("Cannot write " + file + ".tmp"), std::string::npos) << why;
    EXPECT_EQ(log.CountAtLevel(plat::LogLevel::Error), 0);
    EXPECT_EQ(plat::ReadTextFile(file), "old");
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
}

}  // namespace
