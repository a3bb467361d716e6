// The autoplay driver's fitting part on the workshop scene, from a prepared diamond: it places
// every diamond through scripted touches, and played sloppily it drops one beside the piece
// (which comes back) and presses Done before the last.
#include "app/autoplay_hand.h"
#include "tests/steps/hand/hand_scene_fixture.h"

namespace {

using handtest::HandSceneFixture;

class HandAutoplayTest : public HandSceneFixture {
protected:
    // Plays the step to its end (or the driver's failure); returns the driver.
    HandAutoplay Play(int item, bool sloppy) {
        LoadWorn(item);
        StartChoosing();
        Prepare(true);
        HandAutoplay driver(engine(), sloppy);
        for (int frame = 0; frame < 60 * 30 && !driver.failure(); ++frame) {
            if (driver.Tick(input(), level())) break;
            RunFrames(1);
        }
        return driver;
    }
};

TEST_F(HandAutoplayTest, PlacesEveryDiamondOnARingAndOnABracelet) {
    struct Case {
        int item;
        const char* name;
    };
    for (const Case c : {Case{handtest::kGoldRing, "ring"}, Case{handtest::kCharmBracelet, "bracelet"}}) {
        SCOPED_TRACE(c.name);
        if (c.item != handtest::kGoldRing) Relaunch();
        HandAutoplay driver = Play(c.item, false);
        ASSERT_EQ(driver.failure(), nullptr) << driver.failure();
        EXPECT_TRUE(level().levelCompletionStarted());
        EXPECT_EQ(driver.diamondsPlaced(), int(piece().attachPositions.size()));
        EXPECT_FALSE(driver.doneWasPressed());
    }
}

TEST_F(HandAutoplayTest, SloppyPlayDropsOneBesideThePieceAndPressesDoneEarly) {
    HandAutoplay driver = Play(handtest::kCharmBracelet, true);
    ASSERT_EQ(driver.failure(), nullptr) << driver.failure();
    EXPECT_TRUE(level().levelCompletionStarted());
    EXPECT_TRUE(driver.doneWasPressed());
    EXPECT_EQ(driver.diamondsPlaced(), 1);
    EXPECT_FALSE(fitting().tempHolder->activeInHierarchy());
}

}  // namespace
