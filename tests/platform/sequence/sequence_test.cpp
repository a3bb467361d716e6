/*
 * Checks how coroutine sequences start, wait, nest and stop. Stepper's coroutines mark labels with
 * the current frame, a test starts them through StartSequence and advances the engine, and FrameOf
 * then tells when each step was passed. Frames last 1/60 s, so a wait converts directly into an
 * expected frame number. The later tests cover the owner's life cycle and a sequence that stops
 * itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/sequence/behaviour.h"
#include "tests/harness/engine_fixture.h"

namespace plat::test {
namespace {

// Records (frame, label) as its sequences pass their steps.
class Stepper : public Behaviour {
    PLAT_COMPONENT(Stepper)
public:
    std::vector<std::pair<int, std::string>> marks;
    void Mark(std::string s) { marks.push_back({Time::frameCount(), std::move(s)}); }
    // Gives the first frame with this label, or -1 if the step was never reached. Repeated labels
    // such as "tick" have to be counted through marks instead.
    int FrameOf(const std::string& s) const {
        for (auto& [f, l] : marks)
            if (l == s) return f;
        return -1;
    }

    Sequence WaitSeconds(double s) {
        Mark("begin");
        co_await Seconds(s);
        Mark("end");
    }
    Sequence Frames() {
        Mark("f0");
        co_await NextFrame();
        Mark("f1");
        co_await NextFrame();
        Mark("f2");
    }
    // The name is taken by value, so the coroutine keeps its own copy for the mark after the wait.
    Sequence Child(std::string name, double s) {
        Mark(name + ".in");
        co_await Seconds(s);
        Mark(name + ".out");
    }
    Sequence Parent() {
        Mark("parent.in");
        co_await Child("a", 0.5);
        co_await Child("b", 0.25);
        Mark("parent.out");
    }
    Sequence Real(double s) {
        co_await RealSeconds(s);
        Mark("real");
    }
    bool flag = false;
    Sequence WaitFlag() {
        // The flag is read through `this` at each poll, so a test can change it between frames.
        co_await Until([this] { return flag; });
        Mark("flag");
    }
    // Never finishes by itself; it adds one tick per frame until it is stopped from outside.
    Sequence Endless() {
        for (;;) {
            Mark("tick");
            co_await NextFrame();
        }
    }
    Sequence Immediate() {
        Mark("done");
        // Without any wait, co_return is what makes this function a coroutine.
        co_return;
    }
    // Children that end without waiting, and a chain three deep.
    Sequence Quick(std::string name) {
        Mark(name);
        co_return;
    }
    // Descends to depth 0, waits one frame there, then unwinds: Deep(3) marks bottom, up1, up2,
    // up3, all on the frame after the wait.
    Sequence Deep(int depth) {
        if (depth > 0) {
            co_await Deep(depth - 1);
            co_await Quick("up" + std::to_string(depth));
        } else {
            co_await NextFrame();
            Mark("bottom");
        }
    }
    Sequence Chain() {
        co_await Quick("q1");
        co_await Quick("q2");
        co_await Deep(3);
        Mark("chain.end");
    }
};

class SequenceTest : public EngineFixture {
protected:
    Stepper* MakeStepper() { return engine().CreateObject("s")->AddComponent<Stepper>(); }
};

TEST_F(SequenceTest, StartRunsToTheFirstWait) {
    Stepper* s = MakeStepper();
    // The body runs inside StartSequence up to its first wait, so "begin" is marked although no
    // frame has been run.
    s->StartSequence(s->WaitSeconds(1));
    ASSERT_EQ(s->marks.size(), 1u);
    EXPECT_EQ(s->marks[0].first, 0);
    EXPECT_FALSE(s->StartSequence(s->Immediate())) << "a finished sequence leaves no handle";
    EXPECT_EQ(s->FrameOf("done"), 0);
}

// A wait of s seconds resumes on the first frame whose accumulated time reaches s.
TEST_F(SequenceTest, SecondsResumeOnTheFirstFrameThatReachesThem) {
    struct Case {
        double seconds;
        int frame;
    } cases[] = {{0.5, 30}, {1.0 / 60.0, 1}, {0.01, 1}, {0.02, 2}, {1.25, 75}, {0.0, 1}};
    for (const Case& c : cases) {
        // A fresh engine per case starts the frame count at zero again, so the expected frames
        // need no offset.
        Relaunch();
        Stepper* s = MakeStepper();
        s->StartSequence(s->WaitSeconds(c.seconds));
        RunFrames(100);
        EXPECT_EQ(s->FrameOf("end"), c.frame) << "wait of " << c.seconds << " s";
    }
}

TEST_F(SequenceTest, WaitsStartedMidGameCountFromTheirStart) {
    RunFrames(10);
    Stepper* s = MakeStepper();
    s->StartSequence(s->WaitSeconds(0.5));
    RunFrames(40);
    // Started on frame 10, plus 30 frames for half a second.
    EXPECT_EQ(s->FrameOf("end"), 40);
}

TEST_F(SequenceTest, NextFrameAndNesting) {
    Stepper* s = MakeStepper();
    s->StartSequence(s->Frames());
    s->StartSequence(s->Parent());
    RunFrames(60);
    EXPECT_EQ(s->FrameOf("f0"), 0);
    EXPECT_EQ(s->FrameOf("f1"), 1);
    EXPECT_EQ(s->FrameOf("f2"), 2);
    EXPECT_EQ(s->FrameOf("a.in"), 0);
    EXPECT_EQ(s->FrameOf("a.out"), 30);
    // The parent goes on in the frame in which its child ends, so the second child starts on frame
    // 30 and ends 15 frames later.
    EXPECT_EQ(s->FrameOf("b.in"), 30);
    EXPECT_EQ(s->FrameOf("b.out"), 45);
    EXPECT_EQ(s->FrameOf("parent.out"), 45);
}

TEST_F(SequenceTest, ChildrenThatEndAtOnceAndDeepChainsHandControlBack) {
    Stepper* s = MakeStepper();
    SequenceHandle h = s->StartSequence(s->Chain());
    EXPECT_EQ(s->FrameOf("q1"), 0);
    EXPECT_EQ(s->FrameOf("q2"), 0);
    // Both quick children have ended inside StartSequence, while the deepest call is still waiting
    // for the next frame.
    EXPECT_EQ(s->FrameOf("bottom"), -1);
    EXPECT_TRUE(s->IsRunning(h));
    RunFrames(1);
    std::vector<std::string> order;
    for (auto& [f, l] : s->marks) order.push_back(l);
    EXPECT_EQ(order, (std::vector<std::string>{"q1", "q2", "bottom", "up1", "up2", "up3",
                                               "chain.end"}));
    EXPECT_EQ(s->FrameOf("chain.end"), 1);
    EXPECT_FALSE(s->IsRunning(h));
}

TEST_F(SequenceTest, EndOfFrameResumesAfterTheRenderHook) {
    std::vector<std::string> order;
    engine().AddHook(FramePhase::Render, [&] { order.push_back("render"); });
    engine().AddHook(FramePhase::Update, [&] { order.push_back("update"); });
    struct Reader : Behaviour {
        PLAT_COMPONENT(Reader)
    public:
        std::vector<std::string>* order = nullptr;
        Sequence Capture() {
            co_await EndOfFrame();
            order->push_back("capture");
            // Awaited when the end of the frame has already come, this waits for the end of the
            // next one, so "capture2" follows the second render.
            co_await EndOfFrame();
            order->push_back("capture2");
        }
        bool begun = false;
        void Update() override {
            // Update runs on every frame; the flag keeps it from starting a second sequence.
            if (!begun) {
                begun = true;
                StartSequence(Capture());
            }
        }
    };
    auto* r = engine().CreateObject("r")->AddComponent<Reader>();
    // Must be set before the first frame, since the sequence writes through this pointer.
    r->order = &order;
    RunFrames(3);
    std::vector<std::string> expected = {"update", "render", "capture", "update",
                                         "render", "capture2", "update", "render"};
    EXPECT_EQ(order, expected);
}

TEST_F(SequenceTest, RealSecondsIgnoreTimeScaleAndUntilPolls) {
    Stepper* s = MakeStepper();
    engine().SetTimeScale(0.0f);
    s->StartSequence(s->Real(0.5));
    s->StartSequence(s->WaitSeconds(0.5));
    s->StartSequence(s->WaitFlag());
    // Frames and real time go on at time scale 0, so the real wait ends on frame 30. The flag is
    // raised after frame 31 and noticed by the poll on frame 32.
    RunFrames(31);
    EXPECT_EQ(s->FrameOf("real"), 30);
    EXPECT_EQ(s->FrameOf("end"), -1) << "game time is frozen";
    EXPECT_EQ(s->FrameOf("flag"), -1);
    s->flag = true;
    RunFrames(1);
    EXPECT_EQ(s->FrameOf("flag"), 32);
}

TEST_F(SequenceTest, StopAbandonsTheRemainingSteps) {
    Stepper* s = MakeStepper();
    SequenceHandle h = s->StartSequence(s->Parent());
    RunFrames(10);
    EXPECT_TRUE(s->IsRunning(h));
    // Stopping the parent also abandons the child it is waiting for: "a.out" was due on frame 30
    // and never comes.
    s->StopSequence(h);
    EXPECT_FALSE(s->IsRunning(h));
    RunFrames(60);
    EXPECT_EQ(s->FrameOf("a.out"), -1);
    EXPECT_EQ(s->FrameOf("parent.out"), -1);
}

TEST_F(SequenceTest, DeactivationAndDestructionStopSequencesButDisablingDoesNot) {
    Stepper* s = MakeStepper();
    s->StartSequence(s->Endless());
    RunFrames(3);
    // Counted rather than assumed: one tick at the start and one for each of three frames. The
    // three frames while disabled add three more; the six around the deactivation add none.
    int ticks = int(s->marks.size());
    s->SetEnabled(false);
    RunFrames(3);
    EXPECT_EQ(int(s->marks.size()), ticks + 3) << "a disabled component keeps its sequences";
    s->SetEnabled(true);
    s->gameObject().SetActive(false);
    RunFrames(3);
    s->gameObject().SetActive(true);
    RunFrames(3);
    EXPECT_EQ(int(s->marks.size()), ticks + 3) << "deactivation stopped it for good";

    s->StartSequence(s->Endless());
    auto& runner = engine().Service<SequenceRunner>();
    // A count of one shows that the deactivated sequence has left the runner and only the new one
    // remains.
    EXPECT_EQ(runner.runningCount(), 1u);
    engine().Destroy(&s->gameObject());
    RunFrames(2);
    EXPECT_EQ(runner.runningCount(), 0u);
}

TEST_F(SequenceTest, InactiveOwnerCannotStartASequence) {
    Stepper* s = MakeStepper();
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->StartSequence(s->Frames()));
    // Frames() has already been called to make the Sequence, so the absence of "f0" shows that its
    // body does not run until it is started.
    EXPECT_TRUE(s->marks.empty());
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 1);
}

TEST_F(SequenceTest, ASequenceMayStopItself) {
    struct SelfStop : Behaviour {
        PLAT_COMPONENT(SelfStop)
    public:
        SequenceHandle me;
        int after = 0;
        Sequence Body() {
            // This wait lets StartSequence return and its handle be stored in `me` before the body
            // uses it.
            co_await NextFrame();
            StopSequence(me);
            // The body runs on after stopping itself until it reaches this wait, and is not
            // resumed from there.
            co_await NextFrame();
            ++after;
        }
    };
    auto* c = engine().CreateObject("c")->AddComponent<SelfStop>();
    c->me = c->StartSequence(c->Body());
    RunFrames(5);
    EXPECT_EQ(c->after, 0);
    EXPECT_FALSE(c->IsRunning(c->me));
}

}  // namespace
}  // namespace plat::test
