/*
 * Runs small scenes through the engine and checks when component hooks fire, when destroyed things
 * vanish, and what loading, cloning, searching and dumping do to objects. Recorder components
 * write lines such as "a.Awake" into a Journal, and the tests compare those lines, or their
 * counts, after a direct call or after RunFrames. Much depends on whether a call comes from inside
 * a frame: Destroy and LoadScene take effect at once outside one, but wait for its end when called
 * from Update. Ref handles are how the tests ask whether an object still lives, since raw pointers
 * dangle after destruction.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/instance_slot.h"
#include "platform/core/scene_dump.h"
#include "tests/harness/engine_fixture.h"
#include "tests/platform/core/recorder.h"

namespace plat::test {
namespace {

class Lifecycle : public EngineFixture {};

// Reads another component in Awake: the scene's order guarantee is what makes this safe.
class Reader : public Component {
    PLAT_COMPONENT(Reader)
public:
    explicit Reader(Journal* j = nullptr) : journal(j) {}
    Journal* journal;
    void Start() override { journal->lines.push_back("Reader.Start"); }
};

TEST_F(Lifecycle, SceneLoadRunsEveryAwakeThenEveryEnableThenStartsNextFrame) {
    Journal j;
    // The builder only assembles objects here. "built" comes first in the journal because waking
    // is held back until the builder returns, so an Awake can already find the whole scene.
    engine().RegisterScene(0, [&](Engine& e) {
        GameObject* a = e.CreateObject("a");
        a->AddComponent<Recorder>(&j, "a");
        GameObject* b = e.CreateObject("b", a);
        b->AddComponent<Recorder>(&j, "b");
        GameObject* c = e.CreateObject("c");
        c->AddComponent<Recorder>(&j, "c");
        j.lines.push_back("built");
    });
    engine().LoadScene(0);
    std::vector<std::string> expected = {"built",      "a.Awake",    "b.Awake",   "c.Awake",
                                         "a.OnEnable", "b.OnEnable", "c.OnEnable"};
    EXPECT_EQ(j.lines, expected);
    RunFrames(1);
    // Every Start before any Update, then updates, then late updates.
    std::vector<std::string> frame1 = {"a.Start",      "b.Start",      "c.Start",
                                       "a.Update",     "b.Update",     "c.Update",
                                       "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"};
    // Skips the seven lines the load wrote: "built", three Awakes and three OnEnables.
    EXPECT_EQ(std::vector<std::string>(j.lines.begin() + 7, j.lines.end()), frame1);
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Journal j;
    struct Spawner : Component {
        PLAT_COMPONENT(Spawner)
    public:
        Journal* j = nullptr;
        bool done = false;
        void Update() override {
            // Without this guard a further Recorder would be added every frame, and the exact
            // journal below would no longer hold.
            if (done) return;
            done = true;
            gameObject().AddComponent<Recorder>(j, "late");
        }
    };
    GameObject* o = engine().CreateObject("o");
    o->AddComponent<Spawner>()->j = &j;
    RunFrames(1);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    RunFrames(1);
    // The first frame left two lines, at 0 and 1. Start at 2 and Update at 3 show that both come
    // in the next frame, in that order.
    EXPECT_EQ(j.IndexOf("late.Start"), 2);
    EXPECT_EQ(j.IndexOf("late.Update"), 3);
}

TEST_F(Lifecycle, ActivationPropagatesDownAndRespectsOwnFlags) {
    Journal j;
    GameObject* root = engine().CreateObject("root");
    GameObject* mid = engine().CreateObject("mid", root);
    GameObject* leaf = engine().CreateObject("leaf", mid);
    GameObject* off = engine().CreateObject("off", mid);
    // Switched off before its Recorder is added, so that Recorder stays asleep until the object is
    // first activated near the end of the test.
    off->SetActive(false);
    mid->AddComponent<Recorder>(&j, "mid");
    leaf->AddComponent<Recorder>(&j, "leaf");
    off->AddComponent<Recorder>(&j, "off");
    EXPECT_EQ(j.Count("off.Awake"), 0) << "an inactive object is not woken";
    j.lines.clear();

    root->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(leaf->activeSelf());
    // Parents are told before their children. "off" writes nothing, as it was inactive already,
    // and leaf keeps its own flag although its parent chain is now off.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"mid.OnDisable", "leaf.OnDisable"}));
    j.lines.clear();

    root->SetActive(true);
    // Coming back brings OnEnable but no second Awake. "off" stays out because its own flag is
    // still false, whatever root does.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"mid.OnEnable", "leaf.OnEnable"}));
    EXPECT_FALSE(off->activeInHierarchy());
    j.lines.clear();

    off->SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(j.Count("off.Start"), 1);
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    Journal j;
    GameObject* o = engine().CreateObject("o");
    auto* r = o->AddComponent<Recorder>(&j, "r");
    // Adding to an active object has already woken the component; disabling it before the first
    // frame holds back its Start as well as its updates.
    r->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(j.Count("r.Start"), 0);
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(j.Count("r.Start"), 1);
    // Start and the first Update share the frame after enabling, so one frame is enough to reach a
    // count of 1.
    EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameThenHandlesReadEmpty) {
    Journal j;
    GameObject* parent = engine().CreateObject("parent");
    GameObject* child = engine().CreateObject("child", parent);
    auto* rc = child->AddComponent<Recorder>(&j, "child");
    // Handles to the parent, the child and the child's component show that one Destroy on the
    // parent empties all three.
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> recRef(rc);
    RunFrames(1);

    struct Killer : Component {
        PLAT_COMPONENT(Killer)
    public:
        Ref<GameObject> victim;
        bool seenAfter = false;
        void Update() override {
            // Once the victim is gone the Ref reads null, so a later Update leaves seenAfter as it
            // was set in the frame of the Destroy call.
            if (GameObject* v = victim.get()) {
                engine().Destroy(v);
                seenAfter = victim.get() != nullptr;  // still there until the frame ends
            }
        }
    };
    auto* k = engine().CreateObject("killer")->AddComponent<Killer>();
    k->victim = parentRef;
    RunFrames(2);  // Start, then the Update that destroys
    EXPECT_TRUE(k->seenAfter);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recRef);
    EXPECT_LT(j.IndexOf("child.OnDisable"), j.IndexOf("child.OnDestroy"));
    EXPECT_EQ(engine().Find("child"), nullptr);
}

// Destroys itself (and optionally another object) from a lifecycle hook.
struct SelfDestroyer : Component {
    PLAT_COMPONENT(SelfDestroyer)
public:
    Ref<GameObject> alsoDestroy;
    void Awake() override {
        engine().Destroy(&gameObject());
        if (GameObject* o = alsoDestroy.get()) engine().Destroy(o);
    }
    // Unlike Awake, this passes the pointer on unchecked, so the hook relies on Destroy taking
    // null when the Ref is empty.
    void OnDestroy() override { engine().Destroy(alsoDestroy.get()); }
};

TEST_F(Lifecycle, HooksMayDestroyTheObjectBeingActivatedOutsideAFrame) {
    Journal j;
    GameObject* o = engine().CreateObject("o");
    // Inactive from the start, so adding SelfDestroyer does not run its Awake yet and alsoDestroy
    // can be filled in first.
    o->SetActive(false);
    o->AddComponent<SelfDestroyer>();
    o->AddComponent<Recorder>(&j, "after");
    GameObject* child = engine().CreateObject("child", o);
    child->AddComponent<Recorder>(&j, "child");
    GameObject* other = engine().CreateObject("other");
    o->GetComponent<SelfDestroyer>()->alsoDestroy = Ref<GameObject>(other);
    // After SetActive returns, o, child and other point to destroyed objects; only these handles
    // may be used to ask about them.
    Ref<GameObject> ref(o), childRef(child), otherRef(other);
    o->SetActive(true);  // Awake destroys the object while its activation is being walked
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(j.Count("after.Awake"), 0) << "a component of a destroyed object is not woken";
    // Nothing is checked afterwards: the frame itself is the test that no list still holds the
    // destroyed objects.
    RunFrames(1);
}

TEST_F(Lifecycle, DestroyedComponentLeavesItsObject) {
    GameObject* o = engine().CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    // No frame is running, so the handle and the lookup are empty right after this call, without
    // waiting for a frame's end.
    engine().Destroy(r);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    RunFrames(1);  // the update list no longer holds it
}

TEST_F(Lifecycle, ReloadEmptiesHandlesKeepsSurvivorsAndRebuilds) {
    Journal j;
    int builds = 0;
    engine().RegisterScene(0, [&](Engine& e) {
        ++builds;
        // The build number goes into the journal name, so "level1.OnDestroy" can only come from
        // the first build and is not confused with the level that replaces it.
        e.CreateObject("level")->AddComponent<Recorder>(&j, "level" + std::to_string(builds));
    });
    engine().LoadScene(0);
    GameObject* keep = engine().CreateObject("keeper");
    keep->AddComponent<Recorder>(&j, "keeper");
    engine().DontDestroyOnLoad(keep);
    Ref<GameObject> oldLevel(engine().Find("level"));
    Ref<GameObject> keepRef(keep);
    RunFrames(1);

    engine().LoadScene(0);  // outside a frame: at once
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(oldLevel);
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(j.Count("keeper.OnDestroy"), 0);
    EXPECT_EQ(j.Count("level1.OnDestroy"), 1);
    ASSERT_NE(engine().Find("level"), nullptr);

    // From inside a frame the load waits for the end of it.
    struct Loader : Component {
        PLAT_COMPONENT(Loader)
    public:
        int* builds = nullptr;
        int seen = -1;
        void Update() override {
            // Lets the load be asked for once only; otherwise the second frame would ask again and
            // builds would pass 3.
            if (seen >= 0) return;
            engine().LoadScene(0);
            seen = *builds;  // the load waits for the end of this frame
        }
    };
    // The loader sits on the keeper, which survives the load, so its fields can still be read
    // afterwards. It sees 2 because the third build has not run when LoadScene returns.
    auto* loader = keep->AddComponent<Loader>();
    loader->builds = &builds;
    RunFrames(2);
    EXPECT_EQ(loader->seen, 2);
    EXPECT_EQ(builds, 3);
}

struct Central : Component {
    PLAT_COMPONENT(Central)
public:
    // Static, so it outlives each scene and engine. A claim must therefore lapse with its
    // component, or the "one" of the reloaded scene could not win.
    static inline InstanceSlot<Central> instance;
    bool won = false;
    void Awake() override { won = instance.Claim(this); }
};

TEST_F(Lifecycle, InstanceSlotFirstLiveClaimWinsAndFreesWithItsScene) {
    engine().RegisterScene(0, [](Engine& e) {
        e.CreateObject("one")->AddComponent<Central>();
        e.CreateObject("two")->AddComponent<Central>();
    });
    engine().LoadScene(0);
    Central* first = engine().Find("one")->GetComponent<Central>();
    EXPECT_TRUE(first->won);
    EXPECT_FALSE(engine().Find("two")->GetComponent<Central>()->won);
    EXPECT_EQ(Central::instance.get(), first);
    engine().LoadScene(0);
    EXPECT_TRUE(engine().Find("one")->GetComponent<Central>()->won);
    // The old pointer in first is dangling by now, and a new component might even get the same
    // address, so the test asks only for a live holder.
    EXPECT_NE(Central::instance.get(), nullptr);
}

TEST_F(Lifecycle, InstantiateRepointsInnerRefsAndKeepsOuterOnes) {
    GameObject* outside = engine().CreateObject("outside");
    GameObject* tmpl = engine().CreateTemplate("Piece");
    GameObject* inner = engine().CreateObject("inner", tmpl);
    auto* rootRec = tmpl->AddComponent<Recorder>();
    auto* innerRec = inner->AddComponent<Recorder>();
    rootRec->target = Ref<GameObject>(inner);
    rootRec->peer = Ref<Recorder>(innerRec);
    // One entry of each kind: the template itself, which must become the copy; an object outside
    // it, which must stay; and an empty handle, which must stay empty.
    rootRec->list = {Ref<GameObject>(tmpl), Ref<GameObject>(outside), {}};
    innerRec->target = Ref<GameObject>(outside);
    EXPECT_FALSE(rootRec->awoken()) << "templates are never woken";

    GameObject* copy = engine().Instantiate(*tmpl, outside);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Piece(Clone)");
    EXPECT_TRUE(copy->activeInHierarchy());
    auto* copyRec = copy->GetComponent<Recorder>();
    GameObject* copyInner = copy->transform().Find("inner") ? &copy->transform().Find("inner")->gameObject() : nullptr;
    ASSERT_NE(copyInner, nullptr);
    EXPECT_TRUE(copyRec->awoken());
    EXPECT_EQ(copyRec->target.get(), copyInner);
    EXPECT_EQ(copyRec->peer.get(), copyInner->GetComponent<Recorder>());
    EXPECT_EQ(copyRec->list[0].get(), copy);
    EXPECT_EQ(copyRec->list[1].get(), outside);
    EXPECT_FALSE(copyRec->list[2]);
    EXPECT_EQ(copyInner->GetComponent<Recorder>()->target.get(), outside);
    // The template itself is untouched.
    EXPECT_EQ(rootRec->target.get(), inner);
}

TEST_F(Lifecycle, InstantiateKeepsLocalPoseUnderTheNewParent) {
    GameObject* parent = engine().CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* tmpl = engine().CreateTemplate("t");
    tmpl->transform().SetLocalPosition({1, 2, 3});
    GameObject* copy = engine().Instantiate(*tmpl, parent);
    // The template's local x of 1 is kept under a parent at 10, giving 11 in the world.
    EXPECT_NEAR(copy->transform().position().x, 11, 1e-5);
    // This overload takes the pose from the caller, so y reads 5 and not the template's own 2.
    GameObject* placed = engine().Instantiate(*tmpl, Vec3(5, 5, 5), Euler(0, 90, 0));
    EXPECT_NEAR(placed->transform().position().y, 5, 1e-5);
    EXPECT_NEAR(placed->transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(Lifecycle, FindByNamePathAndTagSeesActiveObjectsOnly) {
    GameObject* a = engine().CreateObject("Room");
    GameObject* b = engine().CreateObject("Shelf", a);
    b->SetTag("diamond");
    GameObject* hidden = engine().CreateObject("Hidden", a);
    hidden->SetTag("diamond");
    // Shares the tag and the parent with Shelf, so being inactive is the only reason the searches
    // leave it out.
    hidden->SetActive(false);
    EXPECT_EQ(engine().Find("Shelf"), b);
    EXPECT_EQ(engine().Find("Room/Shelf"), b);
    EXPECT_EQ(engine().Find("Room/Nope"), nullptr);
    EXPECT_EQ(engine().Find("Hidden"), nullptr);
    EXPECT_EQ(engine().FindWithTag("diamond"), b);
    EXPECT_EQ(engine().FindGameObjectsWithTag("diamond").size(), 1u);
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, SceneDumpListsTreeComponentsAndFields) {
    GameObject* a = engine().CreateObject("Room");
    a->SetTag("Player");
    GameObject* b = engine().CreateObject("Shelf", a);
    b->transform().SetPosition({1, 2, 3});
    auto* r = b->AddComponent<Recorder>();
    r->target = Ref<GameObject>(a);
    r->updates = 7;
    std::string json = DumpSceneJson(engine());
    EXPECT_NE(json.find("\"Shelf\""), std::string::npos);
    EXPECT_NE(json.find("\"Recorder\""), std::string::npos);
    // A handle is dumped as the name of the object it points to. The match includes the space
    // after the colon, so a change in JSON layout fails here too.
    EXPECT_NE(json.find("\"target\": \"Room\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"updates\": 7"), std::string::npos);
    EXPECT_NE(json.find("\"Player\""), std::string::npos);
}

TEST_F(Lifecycle, HooksRunInFrameOrder) {
    std::vector<std::string> order;
    Journal j;
    engine().CreateObject("o")->AddComponent<Recorder>(&j, "r");
    RunFrames(1);
    // Drops the lines of the first frame, among them r.Start, so that only full repeating frames
    // are compared.
    j.lines.clear();
    // Listed out of frame order on purpose: the sequence checked below must then come from the
    // phase and not from the order of registration.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Cleanup, "cleanup"},   {FramePhase::Render, "render"},
        {FramePhase::Input, "input"},       {FramePhase::Tweens, "tweens"},
        {FramePhase::EndOfFrame, "end"},    {FramePhase::Sequences, "sequences"},
        {FramePhase::FixedStep, "fixed"},
    };
    for (auto [phase, name] : phases) {
        std::string n = name;
        engine().AddHook(phase, [&order, &j, n] {
            order.push_back(n);
            j.lines.push_back(n);
        });
    }
    RunFrames(1);
    // 1/60 s per frame against 0.02 s physics steps: the second frame (already run) was short of
    // a step; this one and the next reach one each.
    RunFrames(1);
    // Time adds up across frames: 0.0167 s is short of one 0.02 s step, 0.0333 s gives a step and
    // leaves 0.0133 s, and the next frame brings that to 0.03 s, enough for another. So "fixed"
    // appears once in each recorded frame.
    std::vector<std::string> expected = {"input",  "fixed", "r.Update", "sequences", "tweens", "r.LateUpdate",
                                         "render", "end",      "cleanup",   "input",  "fixed",
                                         "r.Update", "sequences", "tweens", "r.LateUpdate",
                                         "render", "end",      "cleanup"};
    EXPECT_EQ(j.lines, expected);
}

}  // namespace
}  // namespace plat::test
