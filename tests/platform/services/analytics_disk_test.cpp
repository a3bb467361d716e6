// The analytics log on a disk that fails: every line in the file is a whole event (a line that
// did not fit is taken back), the failure is logged once, only the events that are in the file
// count as kept, and appending goes on once the disk has room again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "platform/storage/file_io.h"
#include "tests/harness/faulty_disk.h"

namespace plat {
namespace {

// The file's lines; false when one is not a whole JSON event.
bool WholeLines(const std::string& file, int& count) {
    count = 0;
    const std::string text = ReadTextFile(file).value_or("");
    if (!text.empty() && text.back() != '\n') return false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!nlohmann::json::accept(line)) return false;
        ++count;
    }
    return true;
}

TEST(EventLogOnAFailingDisk, UnderAFileSizeLimitKeepsWholeLinesAndSaysItOnce) {
    const std::string folder = testing::TempDir() + "/facetta-events-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/events.jsonl";
    std::filesystem::remove(file);
    EventLog log({file});
    auto analytics = CreateAnalytics(log);
    LogCapture lines;
    {
        faultydisk::FileSizeLimit limit(1000);  // a few lines fit, and then part of one
        for (int i = 0; i < 40; ++i) analytics->ProgressionEvent(ProgressionStatus::Start, "level" + std::to_string(i));
    }
    int inFile = 0;
    EXPECT_TRUE(WholeLines(file, inFile)) << "a torn line is in the log";
    EXPECT_GT(inFile, 0);
    EXPECT_LT(inFile, 40);
    EXPECT_EQ(log.kept(), inFile) << "kept counts events that are not in the file";
    EXPECT_EQ(log.recorded(), 40);
    EXPECT_EQ(lines.CountContaining("Analytics: cannot append to " + file), 1);

    analytics->ProgressionEvent(ProgressionStatus::Complete, "after");
    EXPECT_TRUE(WholeLines(file, inFile));
    EXPECT_EQ(log.kept(), inFile);
    EXPECT_EQ(lines.CountContaining("Analytics: appending to " + file + " again"), 1);
    std::filesystem::remove_all(folder);
}

TEST(EventLogOnAFailingDisk, OnAReadOnlyDiskLeavesTheLogAsItWasAndSaysItOnce) {
    faultydisk::SmallDisk disk(64);
    if (!disk.ok()) GTEST_SKIP() << disk.why();
    const std::string file = disk / "events.jsonl";
    EventLog log({file});
    auto analytics = CreateAnalytics(log);
    analytics->ProgressionEvent(ProgressionStatus::Start, "first");
    const auto before = ReadFile(file);
    ASSERT_TRUE(disk.SetReadOnly(true));
    LogCapture lines;
    for (int i = 0; i < 10; ++i) analytics->ProgressionEvent(ProgressionStatus::Start, "more");
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(log.kept(), 1);
    EXPECT_EQ(lines.CountContaining("Analytics: cannot append"), 1);
    ASSERT_TRUE(disk.SetReadOnly(false));
}

}  // namespace
}  // namespace plat
