// The order's item pictures are drawn in the metal of the piece the player mounts.
#include <gtest/gtest.h>

#include "art/pictures/game_pictures.h"

namespace {

TEST(ItemMetal, EachOrderPictureHasThePiecesMetalAndTheTwoRingsDiffer) {
    // The four reference metals come from ItemMetal itself, so the table below checks that
    // pictures agree with one another, not that they match fixed colours.
    const plat::Color gold = art::ItemMetal("item_ring_solitaire");
    const plat::Color silver = art::ItemMetal("item_ring_halo");
    const plat::Color rose = art::ItemMetal("item_watch_rose");
    const plat::Color steel = art::ItemMetal("item_watch_steel");
    EXPECT_GT(gold.r - gold.b, 0.4f) << "gold is warm";
    // Gold's red must lead its blue by over 0.4, while silver's may lead by less than 0.01, so the
    // two cannot pass as one colour.
    EXPECT_LT(silver.b - silver.r, 0.1f) << "silver is neutral";
    EXPECT_GT(silver.b, silver.r - 0.01f);
    const struct {
        const char* picture;
        plat::Color metal;
    } cases[] = {
        {"item_earings_drop", gold},     {"item_earings_hoop", silver},   {"item_belly_ring", rose},
        {"item_necklace_chain", gold},   {"item_necklace_pendant", silver}, {"item_watch_steel", steel},
        {"item_watch_rose", rose},       {"item_ring_solitaire", gold},   {"item_ring_halo", silver},
        {"item_bracelet_tennis", gold},  {"hand_ring_gold", gold},        {"hand_signet_silver", silver},
        {"hand_charm_bracelet", rose},   {"hand_watch_steel", steel},     {"hand_ring_rose", rose},
        {"hand_bangle", gold},
    };
    for (const auto& c : cases) {
        // Names the picture in a failure message, since the rows share one check.
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(art::ItemMetal(c.picture), c.metal);
    }
}

}  // namespace
