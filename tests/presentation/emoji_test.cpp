// Emoji reactions: the draws of a random play (effect, x, y), placement and play, the explicit
// positions, the single effect case, and one manager at a time.
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/ui/rect_transform.h"
#include "presentation/EmojiParticles_Manager.h"
#include "tests/harness/engine_fixture.h"

namespace {

class EmojiTest : public plat::test::EngineFixture {
protected:
    plat::ParticleSystem* Effect(plat::GameObject* parent, const char* name) {
        auto* ps = engine().CreateObject(name, parent)->AddComponent<plat::ParticleSystem>();
        // Without play on awake, an effect that is playing must have been started by the manager.
        ps->main.playOnAwake = false;
        ps->main.loop = false;
        return ps;
    }
    // Set up inactive, as a scene builder does, then woken.
    plat::Ref<EmojiParticles_Manager> Make(int good, int bad) {
        plat::GameObject* o = engine().CreateObject("Emoji");
        o->SetActive(false);
        auto* m = o->AddComponent<EmojiParticles_Manager>();
        for (int i = 0; i < good; ++i) m->goodEmojiParticles.push_back(Effect(o, "good"));
        for (int i = 0; i < bad; ++i) m->badEmojiParticles.push_back(Effect(o, "bad"));
        // The reference is taken before the object wakes, because a second manager removes its own
        // object on waking. Callers can then test the result, where a raw pointer might be left
        // dangling.
        plat::Ref<EmojiParticles_Manager> ref = m;
        o->SetActive(true);
        return ref;
    }
    static plat::Vec2 Anchored(plat::ParticleSystem& ps) {
        return plat::EnsureRectTransform(ps.gameObject()).anchoredPosition();
    }
};

TEST_F(EmojiTest, RandomPlayDrawsEffectThenXThenY) {
    plat::Ref<EmojiParticles_Manager> m = Make(3, 2);
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        // The test makes the three draws itself, then seeds again so that the manager starts from
        // the same state. Any extra draw in the manager, or a different order, would give another
        // effect or place.
        plat::Random::Seed(seed);
        const int index = plat::Random::Range(0, 3);
        const int x = plat::Random::Range(-350, 350);
        const int y = plat::Random::Range(-400, 500);
        // The effect from the previous seed is cleared, otherwise it could still count as playing
        // and break the check that exactly one is.
        for (auto& e : m->goodEmojiParticles) e->Stop(true, plat::ParticleStopBehavior::StopEmittingAndClear);
        plat::Random::Seed(seed);
        m->PlayRandomGoodParticles();
        for (int i = 0; i < 3; ++i) {
            plat::ParticleSystem& e = *m->goodEmojiParticles[size_t(i)];
            EXPECT_EQ(e.isPlaying(), i == index) << "seed " << seed;
        }
        EXPECT_EQ(Anchored(*m->goodEmojiParticles[size_t(index)]), plat::Vec2(x, y));
        EXPECT_GE(x, -350);
        // The upper end of an integer Range is left out, so Range(-350, 350) gives at most 349 and
        // Range(-400, 500) at most 499.
        EXPECT_LE(x, 349);
        EXPECT_GE(y, -400);
        EXPECT_LE(y, 499);
    }
    EXPECT_FALSE(m->badEmojiParticles[0]->isPlaying());
    m->PlayRandomBadParticles();
    // This draw is not replayed from a seed, so either of the two bad effects may be the one
    // playing.
    EXPECT_TRUE(m->badEmojiParticles[0]->isPlaying() || m->badEmojiParticles[1]->isPlaying());
}

TEST_F(EmojiTest, ASingleEffectIsUsedEveryTimeAtANewPlace) {
    plat::Ref<EmojiParticles_Manager> m = Make(1, 1);
    std::set<std::pair<float, float>> places;
    for (int i = 0; i < 20; ++i) {
        m->goodEmojiParticles[0]->Stop(true, plat::ParticleStopBehavior::StopEmittingAndClear);
        m->PlayRandomGoodParticles();
        EXPECT_TRUE(m->goodEmojiParticles[0]->isPlaying());
        plat::Vec2 p = Anchored(*m->goodEmojiParticles[0]);
        places.insert({p.x, p.y});
    }
    // There are 700 x 900 = 630000 possible places, so 20 plays hardly ever repeat one. Asking for
    // more than 15 leaves room for chance but still fails if the place stays fixed.
    EXPECT_GT(places.size(), 15u);
}

TEST_F(EmojiTest, ExplicitPositionsMoveAndPlayAndABadIdIsRefused) {
    plat::Ref<EmojiParticles_Manager> m = Make(2, 1);
    m->PlayGoodParticles(1, {1, 2, 3});
    EXPECT_TRUE(m->goodEmojiParticles[1]->isPlaying());
    // The explicit position is a world position, unlike the random plays, which are checked
    // through the anchored position.
    EXPECT_NEAR(glm::distance(m->goodEmojiParticles[1]->transform().position(), plat::Vec3(1, 2, 3)), 0, 1e-5f);
    m->PlayBadParticles(0, {4, 5, 6});
    EXPECT_TRUE(m->badEmojiParticles[0]->isPlaying());
    // The bad list holds one effect, so index 3 is past its end. It must give exactly one error,
    // which also shows that the two valid calls before it logged none.
    m->PlayBadParticles(3, {0, 0, 0});
    EXPECT_EQ(log.CountAtLevel(plat::LogLevel::Error), 1);
}

TEST_F(EmojiTest, ASecondManagerRemovesItsOwnObject) {
    // Built with a scene, as the game does (a destroy from Awake waits for the build's end).
    plat::Ref<EmojiParticles_Manager> first, second;
    engine().RegisterScene(0, [&](plat::Engine&) {
        first = Make(1, 1);
        second = Make(1, 1);
    });
    engine().LoadScene(0);
    RunFrames(1);
    EXPECT_TRUE(first);
    // The instance must still be the first manager, so removing the second may neither replace nor
    // clear it.
    EXPECT_EQ(EmojiParticles_Manager::instance.get(), first.get());
    EXPECT_FALSE(second);
    EXPECT_EQ(engine().FindObjectsOfType<EmojiParticles_Manager>().size(), 1u);
}

}  // namespace
