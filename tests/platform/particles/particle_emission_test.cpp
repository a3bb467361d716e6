// Emission and playback: bursts, rates, lifetimes, stop and clear, play-on-awake, children.
#include <gtest/gtest.h>

#include "platform/particles/particle_system_service.h"
#include "tests/platform/particles/particle_test_support.h"

namespace plat::test {
namespace {

// These tests drive particle systems through emission and playback and judge them by live counts
// and state flags. Each one configures a system through MakeSystem, starts it with Play, Emit or
// play-on-awake, advances engine time and then reads the result. Emission and life are separate: a
// system can be done emitting and still play while old particles live, and Stop ends playing at
// once but leaves particles unless told to clear. ParticleChildrenTest repeats the playback calls
// on a three-level hierarchy, where they reach the descendants unless the caller opts out.
class ParticleEmissionTest : public ParticleFixture {};

TEST_F(ParticleEmissionTest, BurstsEmitTheirCountAtTheirTime) {
    struct Case {
        ParticleBurst burst;
        double runFor;
        int min, max;
    };
    // The last two numbers are inclusive bounds on the live count. A burst of 10 with three cycles
    // 0.1 s apart has fired at 0 and 0.1 by 0.15 s, giving 20, and the third brings it to 30. The
    // final case has a random size, so any count from 5 to 8 passes.
    const Case cases[] = {
        {{0, 30, 30, 1, 0.01f}, 0.5, 30, 30},
        {{0.25f, 12, 12, 1, 0.01f}, 0.2, 0, 0},      // not yet
        {{0.25f, 12, 12, 1, 0.01f}, 0.3, 12, 12},
        {{0, 10, 10, 3, 0.1f}, 0.15, 20, 20},        // two of three cycles so far
        {{0, 10, 10, 3, 0.1f}, 0.5, 30, 30},
        {{0, 5, 8, 1, 0.01f}, 0.1, 5, 8},
    };
    for (const auto& c : cases) {
        ParticleSystem* ps = MakeSystem([&](ParticleSystem& s) {
            Burst(s, 0);
            // This assignment replaces the whole burst list, so only the case's own burst can add
            // particles.
            s.emission.bursts = {c.burst};
        });
        ps->Play();
        RunSeconds(c.runFor);
        EXPECT_GE(ps->particleCount(), c.min) << "burst at " << c.burst.time << " after " << c.runFor;
        EXPECT_LE(ps->particleCount(), c.max) << "burst at " << c.burst.time << " after " << c.runFor;
        engine().Destroy(&ps->gameObject());
        RunFrames(1);
    }
}

TEST_F(ParticleEmissionTest, LoopingBurstRepeatsEveryCycle) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 4);
        s.main.loop = true;
        s.main.duration = 0.5f;
    });
    ps->Play();
    RunSeconds(1.2);  // bursts at 0, 0.5 and 1.0
    // Three bursts of 4 make 12, which also requires the first four to be alive still at 1.2 s.
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleEmissionTest, RateEmitsItsShareOfTime) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        // A lifetime far beyond the 3 s run means nothing dies, so the live count equals the
        // number emitted: 20 per second gives 40 after 2 s and 60 after 3 s. The tolerance of 1
        // allows for a particle due right at the boundary.
        s.main.startLifetime = 100;
        s.emission.rateOverTime = 20;
    });
    ps->Play();
    RunSeconds(2);
    EXPECT_NEAR(ps->particleCount(), 40, 1);
    RunSeconds(1);
    EXPECT_NEAR(ps->particleCount(), 60, 1);
}

TEST_F(ParticleEmissionTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 10);
        s.main.duration = 0.2f;
        s.main.startLifetime = 0.5f;
    });
    ps->Play();
    // At 0.45 s the 0.2 s emission period is over but the particles, born at 0 with 0.5 s to live,
    // remain. The next 0.1 s passes their end, and the system must then stop by itself.
    RunSeconds(0.45);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying()) << "a one-shot system plays while its particles live";
    EXPECT_FALSE(ps->isEmitting());
    RunSeconds(0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleEmissionTest, LifetimeRangeSpreadsDeaths) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 200);
        s.main.startLifetime = MinMaxFloat(0.2f, 1.0f);
    });
    ps->Play();
    // Lifetimes spread evenly over 0.2 to 1.0 s have their midpoint at 0.6 s, so about 100 of the
    // 200 should be left. The wide bounds leave room for chance, and at 1.05 s even the longest
    // life is over.
    RunSeconds(0.6);
    EXPECT_GT(ps->particleCount(), 50);
    EXPECT_LT(ps->particleCount(), 150);
    RunSeconds(0.45);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleEmissionTest, StopKeepsLiveParticlesAndClearRemovesThem) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        s.main.startLifetime = 0.6f;
        s.emission.rateOverTime = 60;
    });
    ps->Play();
    // Half a second at 60 per second gives about 30 particles, none yet at the 0.6 s limit. After
    // Stop and another 0.3 s, those born in the first 0.2 s have died and roughly 18 remain.
    RunSeconds(0.5);
    const int live = ps->particleCount();
    ASSERT_GT(live, 20);

    ps->Stop();
    EXPECT_EQ(ps->particleCount(), live);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    RunSeconds(0.3);
    EXPECT_LT(ps->particleCount(), live) << "no new ones, old ones still die";
    EXPECT_GT(ps->particleCount(), 0);
    RunSeconds(1);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    RunSeconds(0.5);
    ASSERT_GT(ps->particleCount(), 20);
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    // Time runs on after the clear to show that emission has ended too, and not just that the list
    // was emptied once.
    RunSeconds(0.2);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleEmissionTest, ClearEmptiesButKeepsPlaying) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) { s.emission.rateOverTime = 60; });
    ps->Play();
    RunSeconds(0.3);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    // Unlike Stop, Clear leaves emission running, so the count climbs again without another Play.
    RunSeconds(0.3);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleEmissionTest, PlayWhileEmittingChangesNothingPlayAfterwardsStartsAgain) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 5);
        s.main.duration = 0.5f;
        s.main.startLifetime = 5;
    });
    ps->Play();
    RunSeconds(0.1);
    // This Play comes during emission and must neither restart the clock nor fire the burst again:
    // the count stays 5 and time reads 0.2, not 0.1.
    ps->Play();
    RunSeconds(0.1);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_NEAR(ps->time(), 0.2f, 1e-3f);

    RunSeconds(0.5);  // emission over, particles alive
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    // At 0.7 s the 0.5 s cycle has ended but the particles have 5 s to live. Play now starts a
    // fresh cycle and its burst adds 5 to the 5 still alive.
    ps->Play();
    RunFrames(1);
    EXPECT_EQ(ps->particleCount(), 10) << "a new cycle, the old particles live on";
}

TEST_F(ParticleEmissionTest, StartDelayHoldsEmissionBack) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 6);
        s.main.startDelay = 0.5f;
    });
    ps->Play();
    RunSeconds(0.45);
    EXPECT_EQ(ps->particleCount(), 0);
    // Waiting out the delay counts as playing, although nothing has been emitted yet.
    EXPECT_TRUE(ps->isPlaying());
    RunSeconds(0.1);
    EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(ParticleEmissionTest, MaxParticlesCapsTheCount) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 50);
        s.main.maxParticles = 16;
    });
    ps->Play();
    RunFrames(2);
    EXPECT_EQ(ps->particleCount(), 16);
    // The cap holds for manual emission as well as bursts: with 16 alive there is no room, so none
    // of the 5 are added.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 16);
}

TEST_F(ParticleEmissionTest, EmitAddsParticlesWithoutPlaying) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) { Burst(s, 0); });
    ps->Emit(7);
    // Emit takes effect within the call, since no frame has run before this count.
    EXPECT_EQ(ps->particleCount(), 7);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleEmissionTest, PlayOnAwakePlaysWhenActivatedAndDeactivationClears) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) {
        Burst(s, 3);
        s.main.playOnAwake = true;
    });
    // Nothing here calls Play; the system is already playing when MakeSystem returns.
    EXPECT_TRUE(ps->isPlaying());
    RunFrames(1);
    EXPECT_EQ(ps->particleCount(), 3);

    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject().SetActive(true);
    RunFrames(1);
    // Deactivation removed the first 3, so a single new burst gives 3 again rather than 6.
    EXPECT_EQ(ps->particleCount(), 3) << "played again from the start";
}

TEST_F(ParticleEmissionTest, InactiveSystemDoesNotSimulate) {
    ParticleSystem* ps = MakeSystem([](ParticleSystem& s) { s.emission.rateOverTime = 60; });
    ps->Play();
    RunFrames(1);
    EXPECT_EQ(engine().Service<ParticleSystemService>().systemCount(), 1u);
    ps->gameObject().SetActive(false);
    RunFrames(10);
    EXPECT_EQ(ps->particleCount(), 0);
    // The service counts only systems that are active, so switching the object off takes it out of
    // the simulation.
    EXPECT_EQ(engine().Service<ParticleSystemService>().systemCount(), 0u);
}

class ParticleChildrenTest : public ParticleFixture {
protected:
    void SetUp() override {
        // The burst sizes 2, 3 and 4 add up to 9 only if all three systems fire; leaving any out
        // gives a smaller sum.
        parent = MakeSystem([](ParticleSystem& s) { Burst(s, 2); }, nullptr, "explosion");
        child = MakeSystem([](ParticleSystem& s) { Burst(s, 3); }, &parent->gameObject(), "sparks");
        grandchild =
            MakeSystem([](ParticleSystem& s) { Burst(s, 4); }, &child->gameObject(), "smoke");
    }
    ParticleSystem* parent = nullptr;
    ParticleSystem* child = nullptr;
    ParticleSystem* grandchild = nullptr;
};

TEST_F(ParticleChildrenTest, ChildrenPlayAndStopWithTheParent) {
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    RunFrames(1);
    EXPECT_EQ(parent->particleCount() + child->particleCount() + grandchild->particleCount(), 9);

    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(grandchild->isPlaying());
    EXPECT_EQ(grandchild->particleCount(), 4) << "stop leaves particles";
    EXPECT_TRUE(parent->IsAlive(true));

    parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->particleCount() + grandchild->particleCount(), 0);
    EXPECT_FALSE(parent->IsAlive(true));
}

TEST_F(ParticleChildrenTest, WithoutChildrenOnlyTheSystemItself) {
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    // No frame runs in this test, so the bursts have not fired and this one particle is all the
    // hierarchy holds. Clearing the parent alone must leave it, which is why the parent counts as
    // alive with children included and not without them.
    child->Emit(1);
    parent->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 1);
    EXPECT_TRUE(parent->IsAlive(true));
    EXPECT_FALSE(parent->IsAlive(false));
}

TEST_F(ParticleChildrenTest, InactiveChildIsLeftOut) {
    child->gameObject().SetActive(false);
    parent->Play();
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // The grandchild's own object was not switched off, but it sits below an inactive one and so
    // is skipped too.
    EXPECT_FALSE(grandchild->isPlaying());
}

}  // namespace
}  // namespace plat::test
