// The CPU-made mipmap levels: their sizes down to 1x1, box-filtered values, and updates of a
// changed region that end exactly where a full rebuild would.
#include <gtest/gtest.h>

#include <random>

#include "platform/render/mip_chain.h"

namespace plat {
namespace {

// Checks the mipmap levels that MipChain computes on the CPU from raw texel bytes. Build makes
// every level from the full picture, while Update is given the same picture with a changed
// rectangle and must end with the same bytes. The chain holds only the reduced levels, so
// levels()[0] is already half the size of the picture. Flat colours, hand-computed means and
// seeded random pictures are used in turn.
TEST(MipChain, LevelSizesHalveDownToOneTexel) {
    struct Case {
        int width, height, levels;
    };
    // The level count leaves out the picture itself, so MipLevelCount is one higher. Sides are
    // halved rounding down and never go below 1: 5x3 gives 2x1 and 1x1, which is two levels, and
    // 1x7 gives 1x3 and 1x1.
    for (const Case c : {Case{8, 8, 3}, Case{5, 3, 2}, Case{1, 7, 2}, Case{256, 64, 8}, Case{1, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<std::uint8_t> texels(std::size_t(c.width) * c.height * 4, 7);
        MipChain chain;
        chain.Build(texels.data(), c.width, c.height, 4);
        ASSERT_EQ(int(chain.levels().size()), c.levels);
        EXPECT_EQ(MipLevelCount(c.width, c.height), c.levels + 1);
        int w = c.width, h = c.height;
        for (const MipChain::Level& level : chain.levels()) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            EXPECT_EQ(level.width, w);
            EXPECT_EQ(level.height, h);
            for (std::uint8_t v : level.texels) ASSERT_EQ(v, 7);  // a flat colour stays flat
        }
        if (c.levels > 0) {
            EXPECT_EQ(chain.levels().back().width, 1);
            EXPECT_EQ(chain.levels().back().height, 1);
        }
    }
}

TEST(MipChain, EachTexelIsTheRoundedMeanOfTheFourBelow) {
    // 4x2, one channel: level 1 is 2x1, level 2 is 1x1.
    const std::vector<std::uint8_t> texels = {0, 10, 100, 201,   // bottom row
                                              20, 31, 255, 255};
    MipChain chain;
    chain.Build(texels.data(), 4, 2, 1);
    ASSERT_EQ(chain.levels().size(), 2u);
    // The first block sums to 61, and 15.25 goes down to 15. The second sums to 811, and 202.75
    // goes up to 203, where plain integer division would give 202.
    EXPECT_EQ(chain.levels()[0].texels, (std::vector<std::uint8_t>{15, 203}));  // 61/4, 811/4
    EXPECT_EQ(chain.levels()[1].texels, (std::vector<std::uint8_t>{109}));      // (15+203)/2 rounded
}

TEST(MipChain, RegionUpdatesEndWhereAFullRebuildWould) {
    struct Case {
        int width, height, channels;
    };
    // The fixed seed gives the same pictures and regions on every run, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    for (const Case c : {Case{64, 64, 4}, Case{37, 20, 3}, Case{1, 33, 4}, Case{50, 1, 3}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::vector<std::uint8_t> texels(std::size_t(c.width) * c.height * c.channels);
        for (auto& v : texels) v = std::uint8_t(random());
        MipChain chain;
        chain.Build(texels.data(), c.width, c.height, c.channels);
        for (int round = 0; round < 40; ++round) {
            // Regions anywhere, some hanging over an edge (they are clamped).
            std::uniform_int_distribution<int> px(-3, c.width + 2), py(-3, c.height + 2);
            // The start may lie up to 3 texels before the picture or 2 past its last valid start
            // plus one, and sides run from 1 to 12. A region can therefore miss the picture
            // altogether, for example x = -3 with width 2, and the update must then change
            // nothing.
            const int x0 = px(random), y0 = py(random);
            const RectInt region{x0, y0, std::uniform_int_distribution<int>(1, 12)(random),
                                 std::uniform_int_distribution<int>(1, 12)(random)};
            // Update changes the chain's own levels, so a copy is needed to tell afterwards which
            // texels moved.
            const std::vector<MipChain::Level> before = chain.levels();
            // Only texels inside the clamped region are rewritten. Update is told of this region
            // alone, so a change outside it would rightly be missing from the chain.
            for (int y = std::max(0, region.y); y < std::min(c.height, region.y + region.height); ++y)
                for (int x = std::max(0, region.x); x < std::min(c.width, region.x + region.width); ++x)
                    for (int k = 0; k < c.channels; ++k)
                        texels[(std::size_t(y) * c.width + x) * c.channels + k] = std::uint8_t(random());
            chain.Update(texels.data(), c.width, c.height, c.channels, region);
            MipChain fresh;
            fresh.Build(texels.data(), c.width, c.height, c.channels);
            ASSERT_EQ(chain.levels().size(), fresh.levels().size());
            for (std::size_t l = 0; l < fresh.levels().size(); ++l) {
                const MipChain::Level& got = chain.levels()[l];
                ASSERT_EQ(got.texels, fresh.levels()[l].texels) << "level " << l + 1 << " round " << round;
                // Whatever moved lies inside the rectangle said to have changed (what is uploaded).
                for (int y = 0; y < got.height; ++y)
                    for (int x = 0; x < got.width; ++x) {
                        const std::size_t at = (std::size_t(y) * got.width + x) * c.channels;
                        // Texels whose channels all kept their bytes are skipped. The check runs
                        // one way: `changed` may cover more than what moved, but a moved texel
                        // outside it fails, since its new value would not be uploaded.
                        if (std::equal(got.texels.begin() + at, got.texels.begin() + at + c.channels,
                                       before[l].texels.begin() + at))
                            continue;
                        const RectInt& r = got.changed;
                        ASSERT_TRUE(x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
                            << "level " << l + 1 << " texel " << x << "," << y << " changed outside";
                    }
            }
        }
    }
}

TEST(MipChain, UpdateWithoutABuildOrAfterAResizeBuildsEverything) {
    std::vector<std::uint8_t> texels(16 * 8 * 4, 40);
    MipChain chain;
    // Nothing has been built yet, so the one-texel region must not limit the work: 16x8 gives 8x4,
    // 4x2, 2x1 and 1x1.
    chain.Update(texels.data(), 16, 8, 4, {0, 0, 1, 1});
    ASSERT_EQ(chain.levels().size(), 4u);
    EXPECT_EQ(chain.levels()[0].texels.size(), 8u * 4 * 4);
    std::vector<std::uint8_t> bigger(32 * 8 * 4, 90);
    // The width no longer matches the built levels. Had only the region been updated, old values
    // of 40 would still be mixed into the last level; a flat 90 there shows that all of it was
    // made anew.
    chain.Update(bigger.data(), 32, 8, 4, {0, 0, 1, 1});
    ASSERT_EQ(chain.levels().size(), 5u);
    EXPECT_EQ(chain.levels().back().texels, (std::vector<std::uint8_t>{90, 90, 90, 90}));
}

}  // namespace
}  // namespace plat
