// Stored settings survive a crash at any moment: a child process saves in a loop and is killed
// with SIGKILL at random moments; every time, the store loads to one complete saved state, and
// never to one older than a save that had returned.
#include "platform/storage/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "temp_folder.h"

namespace {

using storage_test::TempFolder;

constexpr int kIntKeys = 40;
constexpr int kStringKeys = 20;
constexpr int kOddOnlyKeys = 10;

// The whole store as a function of the generation. Values alternate between two patterns, the
// strings change length, and some keys exist only in odd generations, so a mix of two saves,
// a cut-off file or a lost key all show up.
void FillGeneration(plat::Settings& settings, int generation) {
    const bool odd = generation % 2 != 0;
    settings.SetInt("generation", generation);
    for (int k = 0; k < kIntKeys; ++k) {
        settings.SetInt("int" + std::to_string(k), odd ? generation * 100 + k : -(generation * 100 + k));
    }
    for (int k = 0; k < kStringKeys; ++k) {
        const std::string unit = odd ? "ödd ✓ " : "even ";
        std::string text;
        for (int r = 0; r < (odd ? 30 : 5) + k; ++r) text += unit;
        settings.SetString("text" + std::to_string(k), text + std::to_string(generation));
    }
    for (int k = 0; k < kOddOnlyKeys; ++k) {
        const std::string key = "odd" + std::to_string(k);
        if (odd) {
            settings.SetInt(key, generation + k);
        } else {
            settings.Delete(key);
        }
    }
}

// Tells the parent after every finished save, and saves until it is killed. The parent reads
// as many of those as it wants to wait for; the pipe holds thousands more than a round needs.
[[noreturn]] void SaveForever(const std::string& folder, int savedPipe) {
    plat::Settings settings(folder);
    int generation = settings.GetInt("generation", 0);
    for (;;) {
        FillGeneration(settings, ++generation);
        if (!settings.Save()) ::_exit(4);
        const char saved = 1;
        if (::write(savedPipe, &saved, 1) != 1) ::_exit(3);
    }
}

std::string ExpectedJson(int generation) {
    plat::Settings expected("/nonexistent-folder-for-expected-state");
    if (generation > 0) FillGeneration(expected, generation);
    return expected.ToJson();
}

TEST(SettingsDurability, KilledSaverAlwaysLeavesOneCompleteState) {
    TempFolder folder;
    std::mt19937 random(20240501);
    // The kill waits for a random number of finished saves and then a random moment within the
    // next ones, so it lands among later saves however slow the disk or the machine is.
    std::uniform_int_distribution<int> savesToWait(1, 4);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    constexpr int kRounds = 250;
    int lastGeneration = 0;
    int roundsKilledAfterMoreSaves = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveForever(folder.path(), pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // A fifth of the rounds kill right after the first save.
        const int wanted = (round % 5 == 0) ? 1 : savesToWait(random);
        ssize_t got = 0;
        for (char saved = 0; got < wanted;) {
            const ssize_t n = ::read(pipeEnds[0], &saved, 1);
            if (n != 1) break;
            ++got;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        ::close(pipeEnds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(got, wanted) << "the saver stopped before its saves were done";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver stopped by itself: " << status;

        plat::LogCapture capture;
        plat::Settings loaded(folder.path());
        EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 0);
        const int generation = loaded.GetInt("generation", 0);
        // The saves the parent heard of had returned before the kill, so they must be there.
        ASSERT_GE(generation, lastGeneration + wanted) << "a finished save was lost";
        ASSERT_EQ(loaded.ToJson(), ExpectedJson(generation)) << "not one complete saved state";
        if (generation > lastGeneration + 1) ++roundsKilledAfterMoreSaves;
        lastGeneration = generation;
    }
    // Most kills must land among later saves, not right after the first one.
    RecordProperty("rounds_killed_after_more_saves", roundsKilledAfterMoreSaves);
    RecordProperty("last_generation", lastGeneration);
    EXPECT_GE(roundsKilledAfterMoreSaves, kRounds / 10);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
    }
}

}  // namespace
