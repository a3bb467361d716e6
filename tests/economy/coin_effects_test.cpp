// The coin fly-ins: the burst of coins into the counter, and the run of icons along a curve.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/CoinsCollectSpawner.h"
#include "economy/CollectCoins.h"
#include "economy/Spawner.h"
#include "platform/core/engine.h"
#include "platform/services/platform_services.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "tests/harness/engine_fixture.h"

namespace {

// Plays two coin effects frame by frame on a canvas that holds only a start and an end element,
// with a fake haptics service that records vibrations. Burst and Run each build a component on an
// inactive object, fill in its fields and hand it back; the test then activates the object, and
// that starts the effect. Progress is read from the canvas's direct children, because both effects
// put what they make there. The timings rest on a fixed frame of 1/60 s, so changing the frame
// length shifts the sampled frames.
class CoinEffectsTest : public plat::test::EngineFixture {
protected:
    CoinEffectsTest() {
        auto haptics = std::make_unique<plat::FakeHaptics>();
        // The raw pointer has to be taken before the move, since ownership passes to the engine's
        // services on the next line.
        haptics_ = haptics.get();
        engine().Service<plat::PlatformServices>().Use(std::move(haptics));
        canvas_ = &plat::CreateCanvas(engine(), "Canvas")->gameObject();
        start_ = plat::CreateElement(*canvas_, "Start", {10, 10}, {-300, -500});
        end_ = plat::CreateElement(*canvas_, "End", {80, 80}, {-400, 800});
    }
    CoinsCollectSpawner* Burst(int coins, float spawning) {
        // The template is not placed on the canvas, so Coins() counts only the copies the burst
        // makes.
        plat::GameObject* coin = engine().CreateTemplate("Coin");
        plat::EnsureRectTransform(*coin).SetSizeDelta({40, 40});
        coin->AddComponent<plat::UiImage>();
        coin->AddComponent<Spawner>();
        plat::GameObject& o = plat::CreateElement(*canvas_, "Burst", {10, 10})->gameObject();
        // The object is inactive before the component is added, so the effect cannot start with
        // its fields still unset. The caller activates it once everything is filled in.
        o.SetActive(false);
        auto* burst = o.AddComponent<CoinsCollectSpawner>();
        burst->pointStart = start_;
        burst->pointEnd = end_;
        burst->parent = canvas_;
        burst->coin = coin;
        burst->numberOfCoins = coins;
        burst->TimeSpwaning = spawning;
        burst->TimeFlying = 0.5f;
        burst->SpawnDistance = 50;
        return burst;
    }
    int Coins() {
        int n = 0;
        for (plat::GameObject* child : canvas_->children()) n += child->GetComponent<Spawner>() ? 1 : 0;
        return n;
    }

    plat::FakeHaptics* haptics_ = nullptr;
    plat::GameObject* canvas_ = nullptr;
    plat::RectTransform* start_ = nullptr;
    plat::RectTransform* end_ = nullptr;
};

TEST_F(CoinEffectsTest, ABurstMakesItsCoinsAtEvenIntervalsThenEachJumpsIntoTheEndAndTheBurstHides) {
    CoinsCollectSpawner* burst = Burst(4, 0.6f);
    burst->gameObject().SetActive(true);
    // Made at 0, 0.15, 0.3 and 0.45 s: the last at spawning * (n - 1) / n.
    std::vector<int> made;
    // Each sample is taken before its frame runs, so made[k] is the count at k / 60 s. With 0.6 /
    // 4 = 0.15 s between coins, launches fall on frames 0, 9, 18 and 27; the checks look beside
    // those frames, not on them, so rounding cannot decide the result.
    for (int frame = 0; frame < 36; ++frame) {
        made.push_back(Coins());
        RunFrames(1);
    }
    EXPECT_EQ(made[0], 1);
    EXPECT_EQ(made[8], 1);   // 0.133 s
    EXPECT_EQ(made[10], 2);  // 0.167 s
    EXPECT_EQ(made[26], 3);  // 0.433 s
    EXPECT_EQ(made[28], 4);  // 0.467 s
    EXPECT_EQ(made[35], 4);
    EXPECT_FALSE(burst->IsInvoking("Transform_pickup"));
    // Each coin waits a second, then jumps for TimeFlying seconds, lands and goes.
    RunSeconds(0.9);  // 1.5 s in
    EXPECT_TRUE(burst->gameObject().activeSelf());
    EXPECT_GT(Coins(), 0);
    // The burst is due to hide at 0.6 + 0.5 + 0.5 = 1.6 s, while its last coin is still on its
    // way. The coins are children of the canvas and not of the burst, so they can finish after it
    // is hidden.
    RunSeconds(0.5);  // the last coin, made at 0.45 s, landed at 1.95 s
    EXPECT_EQ(Coins(), 0) << "every coin landed and went";
    EXPECT_EQ(std::count(haptics_->vibrations().begin(), haptics_->vibrations().end(), 25), 4);
    EXPECT_FALSE(burst->gameObject().activeSelf()) << "hidden spawning + flying + 0.5 s after it was shown";
}

TEST_F(CoinEffectsTest, ABurstOfOneCoinMakesOneAndSchedulesNothing) {
    CoinsCollectSpawner* burst = Burst(1, 0.6f);
    burst->gameObject().SetActive(true);
    EXPECT_EQ(Coins(), 1);
    EXPECT_FALSE(burst->IsInvoking("Transform_pickup"));
    // Half a second is within the one-second wait before a coin jumps, so the first coin is still
    // there and a second one would show.
    RunSeconds(0.5);
    EXPECT_EQ(Coins(), 1);
}

TEST_F(CoinEffectsTest, ACoinFlysToTheEndOfTheBurstThatMadeIt) {
    // A second burst elsewhere with its own end: its coins must not go to the first one's.
    CoinsCollectSpawner* first = Burst(1, 0.2f);
    CoinsCollectSpawner* second = Burst(1, 0.2f);
    plat::RectTransform* otherEnd = plat::CreateElement(*canvas_, "OtherEnd", {10, 10}, {400, -800});
    second->pointEnd = otherEnd;
    first->gameObject().SetActive(true);
    second->gameObject().SetActive(true);
    RunFrames(2);
    std::vector<Spawner*> coins;
    for (plat::GameObject* child : canvas_->children())
        if (auto* s = child->GetComponent<Spawner>()) coins.push_back(s);
    ASSERT_EQ(coins.size(), 2u);
    // The coins are listed in the order they joined the canvas, so index 0 belongs to the burst
    // activated first.
    EXPECT_EQ(coins[0]->PointEnd, end_->transform().position());
    EXPECT_EQ(coins[1]->PointEnd, otherEnd->transform().position());
}

class IconRunTest : public CoinEffectsTest {
protected:
    CollectCoins* Run(int spawns, bool reverse, std::optional<std::vector<plat::Vec3>> path = std::nullopt) {
        plat::GameObject& o = plat::CreateElement(*canvas_, "Collect", {10, 10})->gameObject();
        o.SetActive(false);
        auto* collect = o.AddComponent<CollectCoins>();
        collect->coins.from = start_;
        collect->coins.to = end_;
        collect->coins.parent = canvas_;
        collect->coins.time = 0.5f;
        collect->coins.numberOfSpawns = spawns;
        collect->coins.reverse = reverse;
        collect->coins.path = std::move(path);
        collect->coins.callback = [this] { ++callbacks_; };
        return collect;
    }
    // Icons are recognised by object name alone, so renaming them in the effect would make this
    // list empty.
    std::vector<plat::GameObject*> Icons() {
        std::vector<plat::GameObject*> out;
        for (plat::GameObject* child : canvas_->children())
            if (child->name() == "CollectIcon") out.push_back(child);
        return out;
    }
    int callbacks_ = 0;
};

TEST_F(IconRunTest, IconsFlyOneAfterAnotherFromStartToEndAndTheTargetSettlesBack) {
    CollectCoins* run = Run(3, false);
    run->gameObject().SetActive(true);
    ASSERT_EQ(Icons().size(), 1u);
    EXPECT_EQ(Icons()[0]->transform().position(), start_->transform().position());
    EXPECT_EQ(callbacks_, 0);
    // Launches fall at 0, 0.167 and 0.333 s, so 0.34 s is just past the third.
    RunSeconds(0.34);  // launches every 0.5 / 3 s
    EXPECT_EQ(Icons().size(), 3u);
    EXPECT_EQ(callbacks_, 1) << "when the last icon is launched";
    RunSeconds(0.5);
    // The last icon leaves at 0.333 s and flies for 0.5 s, arriving at about 0.833 s. Running on
    // to 1.34 s leaves time for its punch to finish and the target's scale to return to one.
    RunSeconds(0.5);
    EXPECT_TRUE(Icons().empty()) << "each icon goes after its punch";
    EXPECT_EQ(end_->transform().localScale(), plat::Vec3(1.0f));
}

TEST_F(IconRunTest, ReversedIconsStartAtTheTargetAndNoPathMeansStraightThere) {
    CollectCoins* run = Run(1, true);
    run->gameObject().SetActive(true);
    ASSERT_EQ(Icons().size(), 1u);
    plat::GameObject* icon = Icons()[0];
    EXPECT_EQ(icon->transform().position(), end_->transform().position());
    EXPECT_EQ(callbacks_, 1) << "one spawn: the callback comes with the first launch";
    ASSERT_TRUE(run->coins.path.has_value()) << "an absent path is stored back as an empty one";
    EXPECT_TRUE(run->coins.path->empty());
    // Halfway in time the icon is on the straight line between the two ends.
    RunSeconds(0.25);
    const plat::Vec3 a = end_->transform().position(), b = start_->transform().position();
    const plat::Vec3 p = icon->transform().position();
    const plat::Vec3 ab = b - a, ap = p - a;
    // The cross product equals the length of ab times the icon's distance from the line, so this
    // bound allows the icon to be 2 units off it.
    EXPECT_NEAR(ab.x * ap.y - ab.y * ap.x, 0.0f, glm::length(ab) * 2.0f);
    // Asking for 0.3 of the way at half time, not 0.5, leaves room for easing.
    EXPECT_GT(glm::length(ap), 0.3f * glm::length(ab));
}

}  // namespace
