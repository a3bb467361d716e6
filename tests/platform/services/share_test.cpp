/*
 * Checks sharing a picture through two ShareSheet implementations, the desktop one and a scripted
 * fake. Desktop cases use temporary folders and compare what lands on disk with what the callback
 * reports. Results travel through the process-wide main queue, so the sharing tests clear it first
 * and then go through one helper that shares, checks that nothing has come back yet, and pumps. A
 * separate case redirects HOME to find out where the pictures folder is looked up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/core/log.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/share.h"
#include "platform/storage/file_io.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    ShareResult result;
    std::string target;
};

// The callback writes into a local by reference, which works because the queue is pumped before
// this function returns. An empty return means that one pump delivered no result, so callers check
// it before reading the fields.
std::optional<Outcome> ShareAndPump(ShareSheet& sheet, const ShareRequest& request) {
    std::optional<Outcome> outcome;
    sheet.Share(request, [&](ShareResult r, const std::string& t) { outcome = Outcome{r, t}; });
    EXPECT_FALSE(outcome) << "the result must not arrive inside Share";
    MainQueue().Pump();
    return outcome;
}

TEST(DesktopShare, SavesACompleteCopyUnderFacettaAndReportsShared) {
    MainQueue().Clear();
    test::TempDir source, pictures;
    const std::string picture = source.str() + "/shared img.png";
    const std::string bytes = "\x89PNG\r\n\x1a\n-picture-bytes-";
    ASSERT_TRUE(WriteTextFile(picture, bytes));
    auto sheet = CreateShareSheet({pictures.str(), /*openFolder=*/false});
    for (int i = 0; i < 2; ++i) {  // a second share in the same second gets its own name
        auto outcome = ShareAndPump(*sheet, {picture, "Facetta", "Lets Create"});
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->result, ShareResult::Shared);
    }
    // Two shares of the same picture must leave two files. If the second had overwritten the
    // first, the listing would hold one path and the size check would stop the test.
    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(pictures.path() / "Facetta")) saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 2u);
    for (const auto& path : saved) {
        EXPECT_EQ(path.extension(), ".png");
        EXPECT_EQ(ReadTextFile(path.string()).value_or(""), bytes);
    }
}

TEST(DesktopShare, MissingPictureIsNotShared) {
    MainQueue().Clear();
    test::TempDir pictures;
    LogCapture log;
    auto sheet = CreateShareSheet({pictures.str(), /*openFolder=*/false});
    auto outcome = ShareAndPump(*sheet, {pictures.str() + "/none.png", "Facetta", "Lets Create"});
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->result, ShareResult::NotShared);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 1);
    // A failed share must not leave an empty subject folder behind, so the source has to be found
    // unusable before the folder is made.
    EXPECT_FALSE(fs::exists(pictures.path() / "Facetta"));
}

TEST(DesktopShare, PicturesFolderComesFromUserDirs) {
    test::TempDir home;
    const char* oldHome = std::getenv("HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // The values are copied because setenv and unsetenv may invalidate the pointers getenv
    // returned.
    const std::string savedHome = oldHome ? oldHome : "";
    const std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("HOME", home.str().c_str(), 1);
    // With XDG_CONFIG_HOME unset, the lookup falls back to .config under the temporary HOME, where
    // the file is written below.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserPicturesFolder(), home.str() + "/Pictures");
    fs::create_directories(home.path() / ".config");
    ASSERT_TRUE(WriteTextFile(home.str() + "/.config/user-dirs.dirs",
                              "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"));
    EXPECT_EQ(UserPicturesFolder(), home.str() + "/Bilder");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    if (oldConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
}

TEST(FakeShare, ScriptedResultsThenTheStandingOne) {
    MainQueue().Clear();
    FakeShareSheet fake;
    // The queued result is used up by the first share, although SetResult is called after it. The
    // second share finds the queue empty and gets the standing result.
    fake.QueueResult(ShareResult::NotShared, "cancelled");
    fake.SetResult(ShareResult::Shared, "Mail");
    auto first = ShareAndPump(fake, {"a.png", "Facetta", "Lets Create"});
    auto second = ShareAndPump(fake, {"a.png", "Facetta", "Lets Create"});
    EXPECT_EQ(first->result, ShareResult::NotShared);
    EXPECT_EQ(second->result, ShareResult::Shared);
    EXPECT_EQ(second->target, "Mail");
    ASSERT_EQ(fake.requests().size(), 2u);
    EXPECT_EQ(fake.requests()[0].subject, "Facetta");
    EXPECT_EQ(fake.requests()[0].text, "Lets Create");
}

}  // namespace
}  // namespace plat
