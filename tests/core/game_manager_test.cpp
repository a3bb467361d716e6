// The game state: what a fresh store and each stored level turn on at the first frame, coins and
// level written and saved at once, the second manager's error line, the scene reload.
#include <gtest/gtest.h>

#include <climits>

#include "core/PlayerPrefs.h"
#include "platform/storage/settings_store.h"
#include "tests/core/level_fixture.h"

namespace leveltest {
namespace {

// Tests seed the settings, launch the game through the level fixture and then compare three
// places: the manager's own values, what the recording UI was shown, and the file on disk.
class GameManagerTest : public LevelFixture {
protected:
    // Saves at once, so that the level is already on disk when RelaunchAndLoad starts the game
    // again.
    void StoreLevel(int level) {
        PlayerPrefs::SetInt("levelSaveId", level);
        PlayerPrefs::Save();
    }
    // What a new launch would read from the file on disk.
    int OnDisk(const char* key) { return plat::Settings(dataDir.str()).GetInt(key, -999); }
};

TEST_F(GameManagerTest, FreshStoreStartsAtLevelOneWithEveryFirstLevelAid) {
    Load();
    RunFrames(1);
    EXPECT_EQ(game().GetCoinsAmount(), 0);
    EXPECT_EQ(game().GetCurrentLevel(), 1);
    EXPECT_TRUE(level().showHint);
    // Only the first two steps are guided on level 1; the third is checked to show that guidance
    // does not spread to the rest.
    EXPECT_TRUE(step(0).guided());
    EXPECT_TRUE(step(1).guided());
    EXPECT_FALSE(step(2).guided());
    EXPECT_FALSE(ui().mainUIExtraButtonsHolder->activeSelf());
    // Comparing whole vectors checks the count as well as the value: the level number and the
    // coins must each have been sent to the UI exactly once by the end of the first frame.
    EXPECT_EQ(ui().levelNumbers, std::vector<int>{1});
    EXPECT_EQ(ui().coinTexts, std::vector<int>{0});
    ASSERT_EQ(ui().avatars.size(), 1u);
    EXPECT_EQ(ui().avatars[0], game().GetSelectedAvatar());
    EXPECT_NE(std::find(setup.avatars.begin(), setup.avatars.end(), ui().avatars[0]),
              setup.avatars.end());
    ASSERT_EQ(ui().names.size(), 1u);
    EXPECT_NE(std::find(setup.names.begin(), setup.names.end(), ui().names[0]), setup.names.end());
}

// The expected state for one stored level. The value stored on completion follows the level shown,
// not the one stored: 3 is shown as 4 and then stored as 5.
struct LevelCase {
    int stored;
    bool hints, tutorial, extraHidden;
    int shown, storedAfterCompletion;
};

TEST_F(GameManagerTest, StoredLevelDecidesTheAidsAndTheNumberShown) {
    const LevelCase cases[] = {
        {1, true, true, true, 1, 2},
        {2, true, false, true, 2, 3},
        {3, false, false, false, 4, 5},  // level 3 is played as 4
        {4, false, false, false, 4, 5},
        {7, false, false, false, 7, 8},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE("stored level " + std::to_string(c.stored));
        StoreLevel(c.stored);
        RelaunchAndLoad();
        RunFrames(1);
        EXPECT_EQ(level().showHint, c.hints);
        EXPECT_EQ(step(0).guided(), c.tutorial);
        EXPECT_EQ(step(1).guided(), c.tutorial);
        EXPECT_EQ(!ui().mainUIExtraButtonsHolder->activeSelf(), c.extraHidden);
        EXPECT_EQ(ui().levelNumbers, std::vector<int>{c.shown});
        EXPECT_EQ(game().GetCurrentLevel(), c.shown);
        // Has to be read before LevelCompleted. For stored level 3 the file must still say 3
        // although 4 is shown, so the skip alone writes nothing.
        EXPECT_EQ(OnDisk("levelSaveId"), c.stored);  // nothing is stored before completion
        game().LevelCompleted();
        EXPECT_EQ(OnDisk("levelSaveId"), c.storedAfterCompletion);
    }
}

TEST_F(GameManagerTest, CoinChangesAreStoredSavedAndShownAtOnce) {
    Load();
    RunFrames(1);
    // Drops the amount shown at start, so the list compared at the end holds only the refreshes
    // caused by the calls below.
    ui().coinTexts.clear();
    game().AddCoinsAmount(25);
    EXPECT_EQ(OnDisk("coinSaveId"), 25);
    game().AddCoinsAmountRefresh(5);
    EXPECT_EQ(OnDisk("coinSaveId"), 30);
    game().AddCoinsAmount(0);  // still a write, a save and a refresh
    EXPECT_EQ(OnDisk("coinSaveId"), 30);
    game().CutFromCoins(45);  // the shop checks the balance, not the game state
    EXPECT_EQ(game().GetCoinsAmount(), -15);
    EXPECT_EQ(OnDisk("coinSaveId"), -15);
    // One entry per call, in order: 0 + 25, 25 + 5, 30 + 0 and 30 - 45. The repeated 30 shows that
    // adding zero refreshes the text too.
    EXPECT_EQ(ui().coinTexts, (std::vector<int>{25, 30, 30, -15}));

    // A relaunch shows that a negative balance is read back unchanged and not raised to zero.
    RelaunchAndLoad();
    RunFrames(1);
    EXPECT_EQ(game().GetCoinsAmount(), -15);
}

// Sums stop at the ends of the int range instead of wrapping (signed overflow), in memory, in
// the store and on screen.
TEST_F(GameManagerTest, CoinAndLevelSumsSaturateAtTheEndsOfTheRange) {
    // A zero in add or cut means that the call is not made. The first row would pass INT_MAX by 7,
    // the third would pass INT_MIN by 3 and the fourth by 4, so each has to stop at the limit.
    struct Case {
        int stored, add, cut, expected;
    } cases[] = {
        {INT_MAX - 3, 10, 0, INT_MAX},
        {INT_MAX, INT_MAX, 0, INT_MAX},
        {INT_MIN + 2, 0, 5, INT_MIN},
        {-5, 0, INT_MAX, INT_MIN},
        {100, INT_MIN, 0, INT_MIN + 100},  // no overflow: an ordinary sum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.add) + " - " +
                     std::to_string(c.cut));
        // The balance is placed in the store and read by a new launch, since the manager offers no
        // call here that sets it directly.
        PlayerPrefs::SetInt("coinSaveId", c.stored);
        PlayerPrefs::Save();
        RelaunchAndLoad();
        RunFrames(1);
        // Each row makes a single call. Adding zero would also refresh the text, so skipping it
        // keeps the last coin text tied to the sum under test.
        if (c.add) game().AddCoinsAmount(c.add);
        if (c.cut) game().CutFromCoins(c.cut);
        EXPECT_EQ(game().GetCoinsAmount(), c.expected);
        EXPECT_EQ(OnDisk("coinSaveId"), c.expected);
        EXPECT_EQ(ui().coinTexts.back(), c.expected);
    }
    // The level counter has the same limit: completing level INT_MAX must leave it there, in
    // memory and on disk.
    StoreLevel(INT_MAX);
    RelaunchAndLoad();
    game().LevelCompleted();
    EXPECT_EQ(game().GetCurrentLevel(), INT_MAX);
    EXPECT_EQ(OnDisk("levelSaveId"), INT_MAX);
}

TEST_F(GameManagerTest, AStoredLevelBelowOneIsReadAsOneWithAWarning) {
    for (int stored : {0, -4, INT_MIN}) {
        SCOPED_TRACE(stored);
        StoreLevel(stored);
        // Cleared before the relaunch, so the count of 1 below covers this launch alone and also
        // catches a warning that is logged twice.
        log.Clear();
        RelaunchAndLoad();
        RunFrames(1);
        EXPECT_EQ(game().GetCurrentLevel(), 1);
        EXPECT_TRUE(step(1).guided()) << "played as the first level";
        EXPECT_EQ(log.CountContaining("Stored setting \"levelSaveId\" = " +
                                      std::to_string(stored) + " is outside 1.."),
                  1);
    }
}

TEST_F(GameManagerTest, SecondManagerLogsAndLeavesTheFirstInTheSlot) {
    Load();
    RunFrames(1);
    // Taken before the second manager is added, so there is something to compare the slot with
    // afterwards.
    GameManager* first = &game();
    engine().CreateObject("Second")->AddComponent<GameManager>();
    // No frame is run in between, so the error must be logged while the component is being added.
    EXPECT_TRUE(log.Has(plat::LogLevel::Error, "Game Manager error"));
    EXPECT_EQ(GameManager::instance.get(), first);
}

TEST_F(GameManagerTest, RestartLoadsTheSceneAgainWithANewManager) {
    Load();
    RunFrames(1);
    game().AddCoinsAmount(7);
    // The id is kept instead of a pointer, because the old manager is gone after the reload and a
    // new object could reuse its address.
    const plat::ObjectId before = game().objectId();
    game().OnRestartLevel();
    RunFrames(2);
    ASSERT_NE(GameManager::instance.get(), nullptr);
    EXPECT_NE(game().objectId(), before);
    // The new manager has to get the 7 coins from the settings, as nothing is handed over from the
    // old one.
    EXPECT_EQ(game().GetCoinsAmount(), 7);
    // A manager that finds the slot taken logs this error, so a count of zero shows that the old
    // one had left the slot before the new one started.
    EXPECT_EQ(log.Count("Game Manager error"), 0);
}

}  // namespace
}  // namespace leveltest
