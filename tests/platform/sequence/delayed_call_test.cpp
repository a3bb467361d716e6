/*
 * Checks the named timers of a Behaviour: one-shot and repeating calls, cancelling, and what
 * happens when the owner is deactivated or destroyed. Callbacks note the frame they run on, and
 * the tests compare these with delays converted at 60 frames per second.
 */
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/sequence/behaviour.h"
#include "tests/harness/engine_fixture.h"

namespace plat::test {
namespace {

class Caller : public Behaviour {
    PLAT_COMPONENT(Caller)
public:
    std::vector<int> frames;
};

class DelayedCalls : public EngineFixture {};

TEST_F(DelayedCalls, OnceRepeatingAndCancelByName) {
    auto* c = engine().CreateObject("c")->AddComponent<Caller>();
    std::vector<int> once, rep;
    c->Invoke("Open", 0.5, [&] { once.push_back(Time::frameCount()); });
    c->InvokeRepeating("Tick", 0.1, 0.25, [&] { rep.push_back(Time::frameCount()); });
    EXPECT_TRUE(c->IsInvoking("Open"));
    RunSeconds(1.0);
    EXPECT_EQ(once, std::vector<int>{30});
    EXPECT_FALSE(c->IsInvoking("Open"));
    // 0.1 s is frame 6 and each 0.25 s adds 15 frames; the next call would fall on frame 66, after
    // the second has ended.
    EXPECT_EQ(rep, (std::vector<int>{6, 21, 36, 51}));
    c->CancelInvoke("Tick");
    RunSeconds(1.0);
    EXPECT_EQ(rep.size(), 4u);
}

TEST_F(DelayedCalls, EndWithTheComponentAndSurviveDeactivation) {
    auto* c = engine().CreateObject("c")->AddComponent<Caller>();
    int calls = 0;
    c->Invoke("A", 0.2, [&] { ++calls; });
    c->gameObject().SetActive(false);
    RunSeconds(0.5);
    EXPECT_EQ(calls, 1) << "delayed calls are timers of the component, not of its activity";
    c->gameObject().SetActive(true);
    c->Invoke("B", 0.2, [&] { ++calls; });
    // "B" is still pending here, and the run below passes its 0.2 s, so an unchanged count shows
    // that it was dropped.
    engine().Destroy(&c->gameObject());
    RunSeconds(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCalls, ACallMayScheduleAnother) {
    auto* c = engine().CreateObject("c")->AddComponent<Caller>();
    std::vector<int> frames;
    c->Invoke("First", 0.1, [&] {
        frames.push_back(Time::frameCount());
        // A zero delay set from inside a callback waits for the next frame, 7, and does not run
        // again within frame 6.
        c->Invoke("Second", 0.0, [&] { frames.push_back(Time::frameCount()); });
    });
    RunSeconds(0.5);
    EXPECT_EQ(frames, (std::vector<int>{6, 7}));
}

}  // namespace
}  // namespace plat::test
