// The economy's content files: the shipped ones load and give clearly different looks; broken
// ones name the file and the field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "scene/economy_content.h"

namespace {

// Checks the economy's JSON from two sides: the shipped files go through the loader and are turned
// into shop items whose textures and prices are compared, and broken strings go through the parser
// for their error text. A result holds either content or an error. Each broken document is paired
// with a good one, so the message can only be about the broken half. Messages are compared whole,
// so rewording one in the parser means changing the table here too.
const char* kGoodShop = R"({"floor": [{"pattern": "marble", "colors": [[1, 2, 3], [4, 5, 6], [7, 8, 9]], "price": 0}],
                           "wallPapers": [{"pattern": "dots", "colors": [[1, 2, 3], [4, 5, 6], [7, 8, 9]], "price": 0}]})";
// Three values give two usable days, because the last entry only closes the table. Day 2 is
// therefore the highest special day accepted, and the table below expects 3 to be refused.
const char* kGoodDaily = R"({"daysValues": [10, 20, 0], "daysSpecialReward": [2]})";

std::string Folder() {
    // Without the variable the path is relative to the working directory, so the test must then be
    // run from the source root.
    const char* root = std::getenv("FACETTA_TEST_SOURCE");
    return std::string(root ? root : ".") + "/assets/content";
}

// Mean colour distance per texel between two textures of the same size.
float MeanDifference(const plat::Texture& a, const plat::Texture& b) {
    // The loop runs over the first texture's texels and uses the same index in the second, so the
    // second must not be smaller.
    auto pa = a.GetPixels32(), pb = b.GetPixels32();
    double sum = 0;
    for (size_t i = 0; i < pa.size(); ++i)
        sum += std::abs(pa[i].r - pb[i].r) + std::abs(pa[i].g - pb[i].g) + std::abs(pa[i].b - pb[i].b);
    // The result is a mean per channel on the 0 to 255 scale, with alpha left out. A single texel
    // that differs by 12, 24 and 0 gives 36 / 1 / 3 = 12.
    return float(sum / double(pa.size()) / 3.0);
}

TEST(EconomyContent, TheShippedFilesLoadWithClearlyDifferentLevelsAndRisingPrices) {
    scene::EconomyLoadResult r = scene::LoadEconomyContent(Folder());
    ASSERT_TRUE(r.content) << r.error;
    const scene::EconomyContent& c = *r.content;
    ASSERT_GE(c.floor.size(), 4u);
    ASSERT_GE(c.wallPapers.size(), 4u);
    ShopItems_Data data = scene::MakeShopItems(c);
    for (const auto* levels : {&data.floor, &data.wallPapers}) {
        for (size_t i = 1; i < levels->size(); ++i) {
            EXPECT_GT((*levels)[i].price, (*levels)[i - 1].price) << "level " << i;
            // Each level is compared with all the earlier ones, not just its neighbour, so four
            // levels give six pairs.
            for (size_t j = 0; j < i; ++j)
                EXPECT_GT(MeanDifference(*(*levels)[i].texture, *(*levels)[j].texture), 12.0f)
                    << "levels " << j << " and " << i << " look alike";
        }
    }
    ASSERT_GE(c.daysValues.size(), 2u);
    // Special days count from 1 and must stay below the table's size, since the closing entry is
    // not a day that can be claimed.
    for (int special : c.daysSpecialReward) {
        EXPECT_GE(special, 1);
        EXPECT_LT(special, int(c.daysValues.size()));
    }
}

TEST(EconomyContent, BrokenFilesNameTheFileAndTheField) {
    struct Case {
        const char* shop;
        const char* daily;
        const char* error;
    };
    // Parsing stops at the first fault, and the floor is read before the wallpapers: several cases
    // leave wallPapers empty, yet expect only the floor's error. Indexes in the messages count
    // from 0.
    const Case cases[] = {
        {"[1]", kGoodDaily, "Content error in shop.json: (file): must hold a JSON object"},
        {"{", kGoodDaily, "Content error in shop.json: (file): is not valid JSON"},
        {R"({"wallPapers": []})", kGoodDaily, "Content error in shop.json: floor: missing"},
        {R"({"floor": [], "wallPapers": []})", kGoodDaily, "Content error in shop.json: floor: needs 1 to 16 entries, found 0"},
        {R"({"floor": [{"pattern": "lava", "colors": [[1, 2, 3], [4, 5, 6], [7, 8, 9]], "price": 0}], "wallPapers": []})",
         kGoodDaily,
         "Content error in shop.json: floor[0].pattern: unknown \"lava\" (one of basket_weave, checker_tiles, "
         "hex_tiles, marble, wood_planks)"},
        {R"({"floor": [{"pattern": "marble", "colors": [[1, 2, 3], [4, 5, 6], [7, 8, 999]], "price": 0}], "wallPapers": []})",
         kGoodDaily, "Content error in shop.json: floor[0].colors[2][2]: must be from 0 to 255, found 999"},
        {R"({"floor": [{"pattern": "marble", "colors": [[1, 2, 3], [4, 5, 6], [7, 8, 9]], "price": -5}], "wallPapers": []})",
         kGoodDaily, "Content error in shop.json: floor[0].price: must be from 0 to 1000000, found -5"},
        {R"({"floor": [{"pattern": "marble", "colors": [[1, 2, 3], [4, 5, 6], [7, 8, 9]], "price": 1.5}], "wallPapers": []})",
         kGoodDaily, "Content error in shop.json: floor[0].price: must be a whole number, found number"},
        {R"({"floor": [{"pattern": "marble", "colors": [[1, 2, 3], [4, 5, 6], [7, 8, 9]]}], "wallPapers": []})",
         kGoodDaily, "Content error in shop.json: floor[0].price: missing"},
        {kGoodShop, R"({"daysValues": [10], "daysSpecialReward": []})",
         "Content error in daily_rewards.json: daysValues: needs 2 to 32 entries, found 1"},
        {kGoodShop, R"({"daysValues": [10, 20, 0], "daysSpecialReward": [3]})",
         "Content error in daily_rewards.json: daysSpecialReward[0]: must be from 1 to 2, found 3"},
        {kGoodShop, R"({"daysValues": [10, "x", 0], "daysSpecialReward": []})",
         "Content error in daily_rewards.json: daysValues[1]: must be a whole number, found string"},
    };
    for (const Case& c : cases) {
        scene::EconomyLoadResult r = scene::ParseEconomyContent(c.shop, c.daily);
        EXPECT_FALSE(r.content) << c.error;
        EXPECT_EQ(r.error, c.error);
    }
    // The two good strings must be accepted together, which shows that the errors above come from
    // the broken halves.
    EXPECT_TRUE(scene::ParseEconomyContent(kGoodShop, kGoodDaily).content);
}

}  // namespace
