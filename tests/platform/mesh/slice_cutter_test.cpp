// The cutter's piece layout, hook and callback order, removal of the cut object, asynchronous
// completion on a later frame's processing on the main thread, and moving pieces apart.
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>

#include "platform/mesh/mesh_access.h"
#include "platform/mesh/mesh_builders.h"
#include "platform/mesh/mesh_slicer.h"
#include "platform/mesh/slicing/slice_cutter.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

// Runs a function once in its next Update, so that the cut happens inside a frame as in play.
class RunOnce : public Component {
    PLAT_COMPONENT(RunOnce)
public:
    std::function<void()> fn;
    void Update() override {
        // std::exchange empties fn before the call, so the function runs once, and one that sets
        // fn again from inside keeps its new value for the next Update.
        if (fn) std::exchange(fn, nullptr)();
    }
};

// The fixture hangs a sphere from a holder object and points a cutter at it. The hook and the
// Recorder callback append to the same events list, so a test can check their order as well as
// whether they ran.
class Cutting : public test::EngineFixture {
protected:
    Cutting() {
        ResetMeshAccess();
        holder = engine().CreateObject("holder");
        holder->transform().SetPosition({1, 2, 3});
        stone = engine().CreateObject("stone", holder);
        stone->SetTag("stone");
        stone->SetLayer(9);
        // With the holder at (1, 2, 3) this puts the stone at (1.5, 2, 3) in the world, the
        // position the missed cut expects to find unchanged.
        stone->transform().SetLocalPosition({0.5f, 0, 0});
        // Scale 2 makes the 0.1 mesh radius 0.2 in the world, so a cut that mixes up mesh and
        // world units shows.
        stone->transform().SetLocalScale(Vec3(2.0f));
        auto* slot = stone->AddComponent<MeshSlot>();
        slot->mesh = std::make_shared<Mesh>(MakeSphere(0.1f, 16, 10));
        slot->materialCount = 1;
        target = stone->AddComponent<SliceTarget>();
        cutter = engine().CreateObject("cutter")->AddComponent<SliceCutter>();
        cutMaterial = std::make_shared<int>(7);
        cutter->cutMaterial = cutMaterial;
        cutter->onPieces = [this](const std::vector<GameObject*>& items) {
            events.push_back("hook");
            hookItems = items;
        };
    }
    GameObject* holder = nullptr;
    GameObject* stone = nullptr;
    SliceTarget* target = nullptr;
    SliceCutter* cutter = nullptr;
    MaterialHandle cutMaterial;
    std::vector<std::string> events;
    std::vector<GameObject*> hookItems;
    CutInfo lastInfo;
    CreatedPieces lastCreated;
    std::thread::id callbackThread;

    // Each completed cut overwrites lastInfo and lastCreated, so a test that cuts twice must take
    // what it needs from the first cut before asking for the second.
    CutCallback Recorder() {
        return [this](const CutInfo& info, const CreatedPieces& created) {
            events.push_back("callback");
            lastInfo = info;
            lastCreated = created;
            callbackThread = std::this_thread::get_id();
        };
    }
};

TEST_F(Cutting, PiecesComeInTheLayoutTheGameRelies) {
    cutter->asynchronous = false;
    // Read before the cut, because the cut moves the stone far away before the hook runs.
    const Vec3 centre = stone->transform().position();
    const double whole = MeshVolume(*stone->GetComponent<MeshSlot>()->mesh);
    // The Ref turns false once the stone is destroyed, while the plain stone pointer would dangle
    // after the frame.
    Ref<GameObject> old(stone);
    Vec3 stoneAtHook(0.0f);
    bool stoneAliveAtHook = false;
    cutter->onPieces = [&](const std::vector<GameObject*>& items) {
        events.push_back("hook");
        hookItems = items;
        stoneAliveAtHook = static_cast<bool>(old);
        if (old) stoneAtHook = old->transform().position();
    };
    auto* runner = engine().CreateObject("runner")->AddComponent<RunOnce>();
    runner->fn = [&] { EXPECT_TRUE(cutter->Cut(*target, centre, {1, 0, 0}, Recorder())); };
    RunFrames(1);
    ASSERT_EQ(events, (std::vector<std::string>{"hook", "callback"}));
    // The cut object was moved away before the hook ran, and is gone after the frame.
    EXPECT_TRUE(stoneAliveAtHook);
    // This is a world position: the stone still hangs from the holder at (1, 2, 3), yet it must
    // read exactly (0, -10000, 0).
    EXPECT_EQ(stoneAtHook, Vec3(0, -10000, 0));
    EXPECT_FALSE(old);
    ASSERT_EQ(hookItems.size(), 2u);
    ASSERT_EQ(lastCreated.objects.size(), 2u);
    double volume = 0.0;
    for (int i = 0; i < 2; ++i) {
        GameObject* root = hookItems[i];
        EXPECT_EQ(lastCreated.objects[i].get(), root);
        EXPECT_EQ(root->parent(), holder) << "the piece stays where the stone was held";
        EXPECT_EQ(root->tag(), "stone");
        EXPECT_EQ(root->layer(), 9);
        ASSERT_FALSE(root->children().empty());
        GameObject* first = root->children()[0];
        auto* slot = first->GetComponent<MeshSlot>();
        ASSERT_NE(slot, nullptr) << "the first child carries the mesh and renderer";
        ASSERT_NE(slot->mesh, nullptr);
        EXPECT_EQ(slot->mesh->subMeshCount(), 2u);
        EXPECT_EQ(slot->materialCount, 2) << "the cut faces get their own slot";
        EXPECT_EQ(slot->materials[1], cutMaterial);
        EXPECT_EQ(first->GetComponent<SliceTarget>(), lastCreated.targets[i].get());
        EXPECT_EQ(first->GetComponent<SliceTarget>()->capSubMesh, 1);
        // The piece sits where the stone was, at its scale.
        EXPECT_NEAR(glm::length(first->transform().position() - centre), 0.0f, 1e-5f);
        EXPECT_NEAR(first->transform().lossyScale().x, 2.0f, 1e-5f);
        volume += MeshVolume(*slot->mesh);
    }
    // Volumes are summed in mesh space on both sides of the comparison, so the stone's scale of 2
    // needs no correction factor.
    EXPECT_NEAR(volume, whole, 1e-6);
    // The normal side comes first.
    const auto* a = hookItems[0]->children()[0]->GetComponent<MeshSlot>();
    // The piece's vertices stay in the stone's mesh space and are not centred again, so the half
    // on the +x side has its bounds centre at a positive x.
    EXPECT_GT(a->mesh->bounds.center.x, 0.0f);
    EXPECT_EQ(lastInfo.cutObject.get(), nullptr);
    EXPECT_NEAR(glm::length(lastInfo.normal - Vec3(1, 0, 0)), 0.0f, 1e-6f);
}

TEST_F(Cutting, PiecesCanBeMadeAtTheSceneRootKeepingTheirWorldPose) {
    cutter->asynchronous = false;
    cutter->piecesAtSceneRoot = true;
    // Set before centre is read, since it also moves the stone to x = 1 + 0.5 * 1.5 = 1.75. The
    // stone's world scale becomes 2 * 1.5 = 3, which the pieces must show without a parent to
    // supply it.
    holder->transform().SetLocalScale(Vec3(1.5f));
    const Vec3 centre = stone->transform().position();
    cutter->Cut(*target, centre, {0, 1, 0}, Recorder());
    ASSERT_EQ(lastCreated.objects.size(), 2u);
    for (const auto& root : lastCreated.objects) {
        EXPECT_EQ(root->parent(), nullptr);
        GameObject* first = root->children()[0];
        EXPECT_NEAR(glm::length(first->transform().position() - centre), 0.0f, 1e-5f);
        EXPECT_NEAR(first->transform().lossyScale().y, 3.0f, 1e-5f);
    }
}

TEST_F(Cutting, APlaneThatMissesChangesNothing) {
    cutter->asynchronous = false;
    // The plane lies 1 unit above the centre of a sphere of world radius 0.2. Cut still returns
    // true: the result tells that the request was accepted, not that anything was divided.
    ASSERT_TRUE(cutter->Cut(*target, stone->transform().position() + Vec3(0, 1, 0), {0, 1, 0},
                            Recorder()));
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(glm::length(stone->transform().position() - Vec3(1.5f, 2, 3)), 0.0f, 1e-6f);
    RunFrames(1);
    EXPECT_FALSE(stone->destroyPending());
}

TEST_F(Cutting, AsynchronousCutsCompleteOnALaterFrameOnTheMainThread) {
    ASSERT_TRUE(cutter->asynchronous);
    ASSERT_TRUE(cutter->Cut(*target, stone->transform().position(), {0, 1, 0}, Recorder()));
    EXPECT_TRUE(events.empty()) << "nothing is built inside Cut";
    // Processing in the same frame the cut was asked for does not complete it.
    cutter->ProcessCuts();
    EXPECT_TRUE(events.empty());
    // The worker needs real time, so each try sleeps before running a frame. The limit of 200
    // tries makes a cut that never completes fail at the check below instead of hanging.
    for (int i = 0; i < 200 && events.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        RunFrames(1);
    }
    ASSERT_EQ(events, (std::vector<std::string>{"hook", "callback"}));
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(cutter->pendingCuts(), 0);
}

TEST_F(Cutting, APieceCutAgainReusesItsCutFaceSlot) {
    cutter->asynchronous = false;
    cutter->Cut(*target, stone->transform().position(), {1, 0, 0}, Recorder());
    // Taken out now because the second cut's callback replaces lastCreated.
    SliceTarget* piece = lastCreated.targets[0].get();
    ASSERT_NE(piece, nullptr);
    RunFrames(1);
    // The offset along x lies within the plane of normal z, so it does not shift the cut. It only
    // puts the point inside this half, which spans 0 to 0.2 in x from the old centre.
    cutter->Cut(*piece, piece->transform().position() + Vec3(0.05f, 0, 0), {0, 0, 1}, Recorder());
    ASSERT_EQ(lastCreated.objects.size(), 2u);
    const auto* slot = lastCreated.objects[0]->children()[0]->GetComponent<MeshSlot>();
    // The piece already has its cut faces in sub-mesh 1, and the new ones join them there. Without
    // that reuse the count would grow to 3 here and by one more with each later cut.
    EXPECT_EQ(slot->mesh->subMeshCount(), 2u);
    EXPECT_EQ(slot->materialCount, 2);
}

TEST_F(Cutting, ATargetDestroyedBeforeCompletionIsDroppedQuietly) {
    cutter->Cut(*target, stone->transform().position(), {0, 1, 0}, Recorder());
    engine().Destroy(stone);
    // There is no early exit, because the test waits for something that must not happen: the
    // worker gets time to finish and the cutter gets frames in which it could wrongly report.
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RunFrames(1);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(Cutting, TranslateMovesMovablePiecesApartAlongTheNormal) {
    cutter->asynchronous = false;
    cutter->Cut(*target, stone->transform().position(), {0, 0, 1}, Recorder());
    const Vec3 a = lastCreated.objects[0]->transform().position();
    const Vec3 b = lastCreated.objects[1]->transform().position();
    // Piece 0 moves along the normal and piece 1 against it, each by the full distance. At 0.02
    // each, the gap between them is 0.04.
    SliceCutter::TranslateCreatedObjects(lastInfo, lastCreated, cutter->separationDistance);
    EXPECT_NEAR(glm::length(lastCreated.objects[0]->transform().position() - (a + Vec3(0, 0, 0.02f))),
                0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(lastCreated.objects[1]->transform().position() - (b - Vec3(0, 0, 0.02f))),
                0.0f, 1e-6f);
    // The second call uses a distance of 1, so any move of the fixed piece would stand out against
    // the 1e-6 tolerance.
    lastCreated.targets[1]->movable = false;
    SliceCutter::TranslateCreatedObjects(lastInfo, lastCreated, 1.0f);
    EXPECT_NEAR(glm::length(lastCreated.objects[1]->transform().position() - (b - Vec3(0, 0, 0.02f))),
                0.0f, 1e-6f);
}

TEST_F(Cutting, AnObjectWithoutMeshIsRefused) {
    auto* bare = engine().CreateObject("bare")->AddComponent<SliceTarget>();
    // A target without a mesh is refused at once with false, unlike a plane that misses, which is
    // accepted and then does nothing.
    EXPECT_FALSE(cutter->Cut(*bare, {0, 0, 0}, {0, 1, 0}, Recorder()));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "SliceCutter: 'bare' has no mesh to cut"));
}

}  // namespace
}  // namespace plat
