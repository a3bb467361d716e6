// The object pool: fixed rings by tag handing out the oldest copy, the reset and particle
// spawns, taking everything back in order, and the duplicate-tag configuration error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/particles/particle_system.h"
#include "presentation/MyObjectPool.h"
#include "tests/harness/engine_fixture.h"

namespace {

// Each test builds a pool object holding copies of one template, spawns from it by tag and
// compares the copies that come out. Make sets the fields while the object is inactive and then
// wakes it, so the rings are normally filled by the time it returns. Ring lists a tag's copies
// front first, and a spawn takes the front copy and moves it to the back, so reading the front
// beforehand tells which copy the next call will use. Resetting sits on the template, so each copy
// keeps its own record of which reset overload reached it.
class Resetting : public plat::Behaviour, public IObjectPoolObjects {
    PLAT_COMPONENT(Resetting)
public:
    // One entry per reset in call order: "plain", or "at 5,6" for a position of (5, 6, 0), whose
    // parts are cut to whole numbers. It stays empty on a copy spawned without a reset.
    std::vector<std::string> resets;
    void ResetBeforeRespawn() override { resets.push_back("plain"); }
    void ResetBeforeRespawn(plat::Vec3 pos) override {
        resets.push_back("at " + std::to_string(int(pos.x)) + "," + std::to_string(int(pos.y)));
        // The rotation is set after the reset: a reset that turns the object is overridden.
        transform().SetEulerAngles({0, 45, 0});
    }
};

class ObjectPoolTest : public plat::test::EngineFixture {
protected:
    // Pools of the given (tag, size) pairs of copies of a template with a reset component.
    MyObjectPool& Make(const std::vector<std::pair<int, int>>& tagsAndSizes, bool automatic = true) {
        plat::GameObject* prefab = engine().CreateTemplate("Spark");
        prefab->AddComponent<Resetting>();
        // With playing on wake switched off, a particle system found playing after a spawn was
        // started by that spawn.
        prefab->AddComponent<plat::ParticleSystem>()->main.playOnAwake = false;
        plat::GameObject* o = engine().CreateObject("Pool");
        o->SetActive(false);  // the designer's fields come before it wakes
        auto* pool = o->AddComponent<MyObjectPool>();
        pool->makeBoolsAuto = automatic;
        // The pools keep the order of the pairs, which decides how far the making gets before a
        // duplicate tag stops it.
        for (auto [tag, size] : tagsAndSizes) pool->pools.push_back({tag, prefab, size});
        o->SetActive(true);
        return *pool;
    }
    // The result is a snapshot that does not follow later spawns, so a test can hold the order
    // from before a call against the order after it.
    std::vector<plat::GameObject*> Ring(MyObjectPool& pool, int tag) {
        std::vector<plat::GameObject*> out;
        for (auto& ref : pool.poolDictionary.at(tag)) out.push_back(ref.get());
        return out;
    }
};

TEST_F(ObjectPoolTest, FourSpawnsFromARingOfThreeShowOneTwoThreeThenTheFirstAgain) {
    MyObjectPool& pool = Make({{7, 3}, {9, 2}});
    ASSERT_TRUE(pool.creatingObjectsDone);
    const std::vector<plat::GameObject*> made = Ring(pool, 7);
    ASSERT_EQ(made.size(), 3u);
    for (plat::GameObject* o : made) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->parent(), &pool.gameObject());
    }
    std::vector<plat::GameObject*> handed;
    // The x position is the number of the spawn, so a copy's place tells which call put it there
    // last.
    for (int i = 0; i < 4; ++i) handed.push_back(pool.SpawnFromPoolAndReturn(7, plat::Vec3(float(i), 1, 0)));
    EXPECT_EQ(handed, (std::vector<plat::GameObject*>{made[0], made[1], made[2], made[0]}));
    // The fourth spawn reuses the first copy while it is still active and moves it from (0, 1, 0)
    // to (3, 1, 0).
    EXPECT_EQ(made[0]->transform().position(), plat::Vec3(3, 1, 0));
    EXPECT_TRUE(made[1]->activeSelf());
    EXPECT_EQ(Ring(pool, 7), (std::vector<plat::GameObject*>{made[1], made[2], made[0]}));
    EXPECT_EQ(Ring(pool, 9).size(), 2u);  // the other ring is untouched
    EXPECT_FALSE(Ring(pool, 9)[0]->activeSelf());
}

TEST_F(ObjectPoolTest, EachSpawnFormPlacesResetsTurnsParentsOrPlaysAsItSays) {
    // Eight copies serve the six spawns below, so no copy comes round twice and each list of
    // resets starts empty.
    MyObjectPool& pool = Make({{1, 8}});
    plat::GameObject* holder = engine().CreateObject("Holder");
    const plat::Quat turned = plat::Euler({0, 90, 0});
    // This looks at the front copy without taking it. It has to be called before the spawn, which
    // sends that copy to the back.
    auto next = [&] { return Ring(pool, 1).front(); };

    plat::GameObject* o = next();
    pool.SpawnResetableFromPool(1, {1, 2, 3});
    EXPECT_EQ(o->GetComponent<Resetting>()->resets, std::vector<std::string>{"plain"});

    o = next();
    pool.SpawnResetableFromPool(1, {1, 2, 3}, plat::Vec3(5, 6, 0));
    EXPECT_EQ(o->GetComponent<Resetting>()->resets, std::vector<std::string>{"at 5,6"});

    o = next();
    pool.SpawnResetableFromPool(1, {0, 0, 0}, turned, plat::Vec3(2, 2, 0));
    EXPECT_EQ(o->GetComponent<Resetting>()->resets, std::vector<std::string>{"at 2,2"});
    // The reset with a position turns the copy to 45 degrees and the spawn asks for 90, so the
    // angle shows which of the two ran last.
    EXPECT_NEAR(o->transform().eulerAngles().y, 90.0f, 1e-3f) << "the rotation comes after the reset";

    o = next();
    pool.SpawnFromPool(1, {4, 0, 0}, &holder->transform());
    EXPECT_EQ(o->parent(), holder);
    EXPECT_EQ(o->transform().position(), plat::Vec3(4, 0, 0));

    o = next();
    pool.SpawnParticleFromPool(1, {0, 1, 0});
    EXPECT_TRUE(o->GetComponent<plat::ParticleSystem>()->isPlaying());

    o = next();
    EXPECT_EQ(pool.ReturnFromPool(1), o);
    EXPECT_TRUE(o->activeSelf());
    // ReturnFromPool activates the copy but calls neither reset.
    EXPECT_EQ(o->GetComponent<Resetting>()->resets.size(), 0u);
}

TEST_F(ObjectPoolTest, ResettingHidesEverythingAndTheNextSpawnTakesTheSameCopy) {
    MyObjectPool& pool = Make({{3, 3}});
    plat::GameObject* holder = engine().CreateObject("Holder");
    // One copy goes under another parent and the next spawn names none, so ResetPool has a moved
    // copy to bring back under the pool.
    pool.SpawnFromPool(3, {0, 0, 0}, &holder->transform());
    pool.SpawnFromPool(3, {0, 0, 0});
    // Two of the three copies are out, so the front is now the third one. Since the reset keeps
    // the ring order, that copy is still next afterwards.
    plat::GameObject* wouldBeNext = Ring(pool, 3).front();
    const auto order = Ring(pool, 3);
    pool.ResetPool();
    EXPECT_EQ(Ring(pool, 3), order);
    for (plat::GameObject* o : order) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->parent(), &pool.gameObject());
    }
    EXPECT_EQ(pool.SpawnFromPoolAndReturn(3, {0, 0, 0}), wouldBeNext);
}

TEST_F(ObjectPoolTest, ADuplicateTagStopsTheMakingAtTheSecondPoolAndUnknownTagsAreRefused) {
    // Tags 1 and 2 get their rings, the second pool with tag 1 stops the making, and tag 5 is
    // never reached. The ring of tag 1 keeps its first two copies and gains none of the four asked
    // for later.
    MyObjectPool& pool = Make({{1, 2}, {2, 2}, {1, 4}, {5, 2}});
    EXPECT_FALSE(pool.creatingObjectsDone);
    EXPECT_EQ(log.CountContaining("two pools have the tag 1"), 1);
    EXPECT_EQ(Ring(pool, 1).size(), 2u);
    EXPECT_EQ(pool.poolDictionary.count(5), 0u);
    EXPECT_EQ(pool.SpawnFromPoolAndReturn(5, {0, 0, 0}), nullptr);
    EXPECT_EQ(log.CountContaining("no pool with the tag 5"), 1);
    EXPECT_NE(pool.SpawnFromPoolAndReturn(2, {0, 0, 0}), nullptr) << "the pools made before it work";
}

TEST_F(ObjectPoolTest, WithoutAutomaticMakingThePoolsWaitForTheCall) {
    MyObjectPool& pool = Make({{4, 2}}, false);
    EXPECT_FALSE(pool.creatingObjectsDone);
    // Before the pools are made a request gives null, the same answer as for an unknown tag.
    EXPECT_EQ(pool.ReturnFromPool(4), nullptr);
    pool.MakePoolsCall();
    EXPECT_TRUE(pool.creatingObjectsDone);
    EXPECT_NE(pool.ReturnFromPool(4), nullptr);
}

}  // namespace
