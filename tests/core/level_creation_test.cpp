// The level manager at creation: scenario, order item and wanted diamond, the stored toggles,
// the male customer's item walks, the hand item's place, the walk-in and its timings.
#include <gtest/gtest.h>

#include <climits>

#include "core/PlayerPrefs.h"
#include "platform/core/time.h"
#include "platform/render/render_service.h"
#include "tests/core/level_fixture.h"

namespace leveltest {
namespace {

// Seeds the stored toggle and item indices before the level is loaded, because the level manager
// makes its choices from them at creation.
class LevelCreationTest : public LevelFixture {
protected:
    void Store(const char* key, int value) {
        PlayerPrefs::SetInt(key, value);
        PlayerPrefs::Save();
    }
    // A later level (not the first) in the given scenario with the stored item indices.
    void LoadLevel(LevelRequermentType scenario, int shelfIndex, int handIndex, LevelSetup s) {
        // Any level above 1 avoids the fixed order of the very first level, and 4 is also shown
        // unchanged, unlike 3. Both indices are stored although a scenario uses only one of them.
        Store("levelSaveId", 4);
        Store("lastScinarioSaveID", int(scenario));
        Store("shelfAttachedSaveID", shelfIndex);
        Store("handAttachedSaveID", handIndex);
        Load(s);
    }
};

// On a fresh store the order is fixed and not drawn. The stored shelf index becomes 5 + 1 = 6, and
// the toggle is written as 1, which makes the next level a shelf level again.
TEST_F(LevelCreationTest, VeryFirstLevelOrdersShelfItemFiveAndDiamondSix) {
    Load();
    EXPECT_EQ(level().levelRequermentType, LevelRequermentType::shelfItem);
    EXPECT_EQ(level().attachedItemId, 5);
    EXPECT_EQ(level().shelfAttachedId, 5);
    EXPECT_EQ(level().selectedDiamond, 6);
    EXPECT_EQ(StoredInt("lastScinarioSaveID"), 1);
    EXPECT_EQ(StoredInt("shelfAttachedSaveID"), 6);
    EXPECT_EQ(StoredInt("handAttachedSaveID"), -999);  // the hand list is not touched
    RunFrames(1);
    // These two fields are compared only after a frame has run, because the order is recorded when
    // the bubble is filled and not at creation.
    EXPECT_EQ(level().diamondID, 6);
    EXPECT_EQ(level().optionalItemID, 5);
}

TEST_F(LevelCreationTest, FirstLevelMaleCustomerTakesTheNextSuitableShelfItem) {
    // Item 5, the fixed first order, is marked female here, so a male customer moves on to item 6
    // and the stored index becomes 7, still inside the list of eight.
    LevelSetup s;
    s.customerSexes = {CharcterSex::male};
    s.shelfSexes = {CharcterSex::none,   CharcterSex::none, CharcterSex::none, CharcterSex::none,
                    CharcterSex::none,   CharcterSex::female, CharcterSex::male,
                    CharcterSex::none};
    Load(s);
    EXPECT_EQ(level().attachedItemId, 6);
    EXPECT_EQ(StoredInt("shelfAttachedSaveID"), 7);
}

// Values edited into the file by hand are read into range with a warning (the largest int once
// overflowed the toggle's arithmetic), and what is stored next is a value the game writes.
TEST_F(LevelCreationTest, StoredTogglesAndIndicesOutOfRangeAreReadIntoRange) {
    // storedToggleAfter is the toggle for the following level: a shelf level leaves 0 and a hand
    // level leaves 1. INT_MAX is therefore read as 1, plays the shelf scenario and stores 0.
    struct Case {
        const char* key;
        int stored;
        LevelRequermentType scenario;
        int storedToggleAfter;
    } cases[] = {
        {"lastScinarioSaveID", INT_MAX, LevelRequermentType::shelfItem, 0},
        {"lastScinarioSaveID", 2, LevelRequermentType::shelfItem, 0},
        {"lastScinarioSaveID", INT_MIN, LevelRequermentType::userHandedItem, 1},
        {"lastScinarioSaveID", -1, LevelRequermentType::userHandedItem, 1},
        {"shelfAttachedSaveID", -7, LevelRequermentType::shelfItem, 0},
        {"handAttachedSaveID", INT_MIN, LevelRequermentType::userHandedItem, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // All four settings get good values first and the bad one is written last over its own
        // key. The order matters: otherwise the good value would replace the bad one, and no
        // warning would be logged.
        Store("levelSaveId", 4);
        Store("lastScinarioSaveID", int(c.scenario));
        Store("shelfAttachedSaveID", 0);
        Store("handAttachedSaveID", 0);
        Store(c.key, c.stored);
        log.Clear();
        // The address comparison is true for the first row only, so the scene is loaded once and
        // then reloaded for each later row.
        if (&c == cases) Load();
        else Reload();
        EXPECT_EQ(level().levelRequermentType, c.scenario);
        EXPECT_EQ(StoredInt("lastScinarioSaveID"), c.storedToggleAfter);
        EXPECT_EQ(log.CountContaining("Stored setting \"" + std::string(c.key) + "\" = " +
                                      std::to_string(c.stored) + " is outside"),
                  1);
        EXPECT_GE(level().attachedItemId, 0);
        // Rows that damage the toggle keep a valid item index of 0, so only the index rows say
        // something about how a negative index is read.
        if (std::string(c.key) != "lastScinarioSaveID") {
            EXPECT_EQ(level().attachedItemId, 0) << "a negative index reads as the first item";
        }
    }
}

TEST_F(LevelCreationTest, ScenariosAlternateOverSceneReloads) {
    Load();
    EXPECT_EQ(level().levelRequermentType, LevelRequermentType::shelfItem);  // level 1
    // Completing level 1 moves the game past the fixed first order, so the reloads below follow
    // the stored toggle.
    game().LevelCompleted();
    const LevelRequermentType expected[] = {LevelRequermentType::shelfItem,
                                            LevelRequermentType::userHandedItem,
                                            LevelRequermentType::shelfItem};
    // The first level stored 1, so reload 1 plays the shelf and stores 0, reload 2 plays the hand
    // scenario and stores 1, and reload 3 is a shelf level again.
    const int storedAfter[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("reload " + std::to_string(i + 1));
        Reload();
        EXPECT_EQ(level().levelRequermentType, expected[i]);
        EXPECT_EQ(StoredInt("lastScinarioSaveID"), storedAfter[i]);
        EXPECT_GE(level().selectedDiamond, 0);
        EXPECT_LT(level().selectedDiamond, setup.diamondKinds);
    }
}

// start is the stored index before the load, and chosen is the item the level must end up with.
struct WalkCase {
    const char* name;
    LevelRequermentType scenario;
    CharcterSex customer;
    std::vector<CharcterSex> items;
    int start, chosen;
};

// A male customer keeps the starting item unless it is marked female. From there the two walks
// differ: the shelf walk accepts male or none, the hand walk only male. Other customers keep the
// starting item.
TEST_F(LevelCreationTest, OrderItemWalksForMaleCustomers) {
    using S = CharcterSex;
    // Two rows show the wrapping. Shelf items male, female, female from index 1 pass 1 and 2 and
    // end at 0. A stored 4 in a list of three is read as 4 % 3 = 1 before any walk begins.
    const WalkCase cases[] = {
        {"shelf: female then none takes none", LevelRequermentType::shelfItem, S::male,
         {S::female, S::none, S::male}, 0, 1},
        {"hand: female then none skips none", LevelRequermentType::userHandedItem, S::male,
         {S::female, S::none, S::male}, 0, 2},
        {"hand: a none item at the start stays", LevelRequermentType::userHandedItem, S::male,
         {S::none, S::female, S::male}, 0, 0},
        {"shelf: the walk wraps around", LevelRequermentType::shelfItem, S::male,
         {S::male, S::female, S::female}, 1, 0},
        {"female customers take any item", LevelRequermentType::userHandedItem, S::female,
         {S::female, S::male}, 0, 0},
        {"none customers take any item", LevelRequermentType::shelfItem, S::none,
         {S::male, S::female}, 1, 1},
        {"shelf: no suitable item keeps the start", LevelRequermentType::shelfItem, S::male,
         {S::female, S::female, S::female}, 1, 1},
        {"hand: no male item keeps the start", LevelRequermentType::userHandedItem, S::male,
         {S::female, S::none, S::female}, 2, 2},
        {"a stored index past the end wraps", LevelRequermentType::shelfItem, S::female,
         {S::none, S::none, S::none}, 4, 1},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSetup s;
        s.customerSexes = {c.customer};
        // Only the list that the scenario uses is replaced; the other keeps the fixture's
        // defaults.
        if (c.scenario == LevelRequermentType::shelfItem)
            s.shelfSexes = c.items;
        else
            s.handSexes = c.items;
        FreshEngine();  // a clean engine for each case
        LoadLevel(c.scenario, c.start, c.start, s);
        EXPECT_EQ(level().levelRequermentType, c.scenario);
        EXPECT_EQ(level().attachedItemId, c.chosen);
        const int n = int(c.items.size());
        const char* key = c.scenario == LevelRequermentType::shelfItem ? "shelfAttachedSaveID"
                                                                       : "handAttachedSaveID";
        // The next index counts on from the chosen item and not from the start: a walk from 0 to 2
        // in a list of three stores (2 + 1) % 3 = 0, so skipped items are not offered next.
        EXPECT_EQ(StoredInt(key), (c.chosen + 1) % n);
    }
}

TEST_F(LevelCreationTest, HandItemSitsOnTheHandOrTheFingerOfTheCustomer) {
    LevelSetup s;
    // With all items marked none, no customer's sex makes the walk move on, so the stored index is
    // the item that gets created.
    s.handSexes = {CharcterSex::none, CharcterSex::none, CharcterSex::none};
    s.handPlaces = {BodyAttachmentType::finger, BodyAttachmentType::hand, BodyAttachmentType::none};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE("hand item " + std::to_string(index));
        FreshEngine();
        LoadLevel(LevelRequermentType::userHandedItem, 0, index, s);
        ASSERT_TRUE(level().selectedAttachment);
        AttachmentHolderBase& item = *level().selectedAttachment;
        EXPECT_EQ(item.id, index);
        // Only item 0 is a finger item. Item 2, with no place given, must end up on the hand like
        // item 1. The parent is that of the attachment point, so item and point are siblings.
        plat::GameObject* expectedParent = index == 0 ? customer().fingerPoint->parent()
                                                      : customer().attachPoint->parent();
        EXPECT_EQ(item.gameObject().parent(), expectedParent);
        // The expected x differs per item, 0, 0.01 and 0.02, so an item placed with another one's
        // offset would fail here.
        EXPECT_NEAR(item.transform().localPosition().x, 0.01f * float(index), 1e-5f);
        EXPECT_NEAR(item.transform().localEulerAngles().z, 90.0f, 1e-3f);
    }
}

TEST_F(LevelCreationTest, ShelfScenarioCreatesNoHandItem) {
    Load();
    EXPECT_FALSE(level().selectedAttachment);
}

// Steps through the walk-in on the engine's clock. The RunSeconds calls add up, so changing one of
// them shifts each later check against the move.
TEST_F(LevelCreationTest, CustomerWalksFromTheDoorToTheCounter) {
    Load();
    CharcterHolder& c = customer();
    // Both ends of the walk are read before a frame runs. The customer is already a child of the
    // spawn point but still stands at the door.
    const plat::Vec3 doorStart = door().startPoint->transform().position();
    const plat::Vec3 counter = spawnPoint().transform().position();
    EXPECT_EQ(c.gameObject().parent(), &spawnPoint());
    EXPECT_NEAR(glm::distance(c.transform().position(), doorStart), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(plat::QualitySettings::shadowDistance(), 45.0f);
    EXPECT_FALSE(bubble().gameObject().activeSelf());

    RunFrames(1);  // the bubble is filled one frame in; the order is recorded
    const double filledAt = plat::Time::timeAsDouble();
    EXPECT_EQ(level().diamondID, bubble().selectedDiamondItemID);
    EXPECT_EQ(level().diamondColorID, bubble().selectedcolorID);
    EXPECT_EQ(level().optionalItemID, bubble().selectedOptionalItemID);
    EXPECT_FALSE(c.charcterAnimator->GetBool("walk"));

    RunSeconds(0.25);  // the move starts 0.25 s after the bubble was filled
    const double moveStart = plat::Time::timeAsDouble();
    // The start can only be seen on a frame boundary, so the delay may be off by one frame of 1/60
    // s, plus a little for rounding.
    EXPECT_NEAR(moveStart - filledAt, 0.25, 1.0 / 60.0 + 1e-6);
    EXPECT_TRUE(c.charcterAnimator->GetBool("walk"));

    RunSeconds(0.70);  // the door still open just before 0.75 s
    EXPECT_FLOAT_EQ(door().leftPart->transform().localPosition().x, 6.5f);
    // Takes the move from about 0.70 s to 0.80 s, past the 0.75 s mark, so both door halves must
    // have left their open positions at 6.5 and -6.5.
    RunSeconds(0.10);
    EXPECT_LT(door().leftPart->transform().localPosition().x, 6.5f);
    EXPECT_GT(door().rightPart->transform().localPosition().x, -6.5f);
    // Halfway along the walk the customer is between door and counter.
    EXPECT_GT(glm::distance(c.transform().position(), doorStart), 0.1f);

    RunSeconds(0.35);  // 1.20 s into the 1.25 s move
    EXPECT_TRUE(c.charcterAnimator->GetBool("walk"));
    EXPECT_FALSE(bubble().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(plat::QualitySettings::shadowDistance(), 45.0f);
    // Crosses the end of the move. Arrival changes several things together: the walk animation
    // stops, the bubble appears, the customer stands at the counter and the shadow distance drops
    // from 45 to 20.
    RunSeconds(0.1);
    EXPECT_FALSE(c.charcterAnimator->GetBool("walk"));
    EXPECT_TRUE(bubble().gameObject().activeSelf());
    EXPECT_NEAR(glm::distance(c.transform().position(), counter), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(plat::QualitySettings::shadowDistance(), 20.0f);
    EXPECT_EQ(c.requirmentBubble.get(), &bubble().gameObject());

    // The door goes on closing after the customer has arrived, so its final place is checked
    // later. The halves mirror each other, each travelling 6.5 - 3.55 = 2.95 units towards the
    // middle.
    RunSeconds(0.5);  // the door has closed
    EXPECT_FLOAT_EQ(door().leftPart->transform().localPosition().x, 3.55f);
    EXPECT_FLOAT_EQ(door().rightPart->transform().localPosition().x, -3.55f);
}

}  // namespace
}  // namespace leveltest
