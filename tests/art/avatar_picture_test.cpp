// A customer's portrait ends at its round backdrop: the shoulders are cut by the circle, not by
// the picture's square edge (a flat line under the round frame).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "art/pictures/game_pictures.h"
#include "core/ContentLoader.h"
#include "platform/render/texture.h"

namespace {

TEST(AvatarPicture, TheShouldersEndAtTheRoundBackdrop) {
    for (const char* name : {"avatar_curls", "avatar_beard", "avatar_glasses", "avatar_braids"}) {
        SCOPED_TRACE(name);
        const plat::TexturePtr t = art::DrawAvatar(name, 128);
        ASSERT_TRUE(t);
        const int s = t->width();
        // Outside the circle the picture is clear, its bottom corners and the bottom edge beside
        // the middle included; the shoulders are there inside it.
        for (const auto& [x, y] : {std::pair{2, 2}, std::pair{s - 3, 2}, std::pair{s / 2 - 30, 1}, std::pair{s / 2 + 30, 1}})
            EXPECT_LT(t->GetPixel(x, y).a, 0.05f) << x << "," << y;
        EXPECT_GT(t->GetPixel(s / 2, 6).a, 0.95f);
        EXPECT_GT(t->GetPixel(s / 2 - 25, 16).a, 0.95f);
    }
}

// The order popup shows the portrait of the customer who walked in: its shoulders wear that
// customer's top, for every customer of the shipped content.
TEST(AvatarPicture, EveryCustomersPortraitWearsTheirTop) {
    const char* root = std::getenv("FACETTA_TEST_SOURCE");
    const ContentLoadResult r = LoadGameContent(root ? std::string(root) + "/assets/content" : ContentFolder());
    ASSERT_TRUE(r.content) << r.error;
    int seen = 0;
    for (const CharcterRecipe& customer : r.content->charcters) {
        if (customer.avatar.empty()) continue;
        SCOPED_TRACE(customer.name + " / " + customer.avatar);
        const plat::TexturePtr t = art::DrawAvatar(customer.avatar, 128);
        ASSERT_TRUE(t);
        const plat::Color shoulder = t->GetPixel(t->width() / 2, 12);
        EXPECT_NEAR(shoulder.r, customer.top.r, 0.04f);
        EXPECT_NEAR(shoulder.g, customer.top.g, 0.04f);
        EXPECT_NEAR(shoulder.b, customer.top.b, 0.04f);
        ++seen;
    }
    EXPECT_GT(seen, 0) << "no customer has a portrait";
}

}  // namespace
