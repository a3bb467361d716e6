// The cutting step in the workshop scene, through scripted touches: the laser cutter's drag,
// protection box and beam; pieces, undo and Done; joystick turns; the first-level tutorial;
// cuts along the guides against clumsy ones; the slicing worker.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "app/autoplay_cutting.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "scene/cutting.h"
#include "steps/cutting/CuttingCaseHider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_service.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "presentation/AudioManagerMain.h"
#include "presentation/SwipeHintImage.h"
#include "tests/steps/cutting/cutting_scene_fixture.h"

namespace {

using cuttingtest::CuttingSceneFixture;

class CuttingStepTest : public CuttingSceneFixture {
protected:
    // A vertical stroke `offsetPx` right of the stone's middle, across the whole stone.
    CutStroke Vertical(float offsetPx) {
        return CrossStroke(camera(), holder(), 0.0f, -offsetPx);
    }
    plat::Vec2 JoystickCentre() {
        plat::GameObject& stick = *hud().joyStickHolder->children().front();
        const auto c = plat::EnsureRectTransform(stick).GetWorldCorners();
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    // The holder's ideal-shape check on the stone's own vertices (the stone may be hidden by
    // then): world boxes within the holder's threshold, and the stone nowhere smaller.
    bool MatchesIdealShape() {
        auto box = [](plat::GameObject& o) {
            plat::Vec3 lo(1e9f), hi(-1e9f);
            for (const plat::Vec3& p : o.GetComponent<plat::MeshFilter>()->sharedMesh()->positions) {
                const plat::Vec3 w = o.transform().TransformPoint(p);
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            return std::make_pair(lo, hi);
        };
        const auto [oLo, oHi] = box(*holder().originalDiamond.get());
        const auto [sLo, sHi] = box(holder().StoneRenderer()->gameObject());
        const float t = holder().checkOriginalThreshold;
        for (int a = 0; a < 3; ++a) {
            if (std::fabs(oHi[a] - sHi[a]) > t || std::fabs(oLo[a] - sLo[a]) > t) return false;
            if (std::fabs((oHi[a] - oLo[a]) - (sHi[a] - sLo[a])) > t) return false;
            if (oHi[a] - oLo[a] > sHi[a] - sLo[a]) return false;
        }
        return true;
    }
    std::pair<plat::Vec3, plat::Vec3> WorldBox(plat::GameObject& o) {
        plat::Vec3 lo(1e9f), hi(-1e9f);
        for (const plat::Vec3& p : o.GetComponent<plat::MeshFilter>()->sharedMesh()->positions) {
            const plat::Vec3 w = o.transform().TransformPoint(p);
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        return {lo, hi};
    }
    // How far the stone's box reaches beyond the ideal's, summed over the six sides.
    float Slack() {
        const auto [oLo, oHi] = WorldBox(*holder().originalDiamond.get());
        const auto [sLo, sHi] = WorldBox(holder().StoneRenderer()->gameObject());
        float sum = 0;
        for (int a = 0; a < 3; ++a) sum += (oLo[a] - sLo[a]) + (sHi[a] - oHi[a]);
        return sum;
    }
    // The stone's box holds the ideal's on every side (no cut went into the ideal shape).
    bool StoneHoldsIdealBox() {
        const auto [oLo, oHi] = WorldBox(*holder().originalDiamond.get());
        const auto [sLo, sHi] = WorldBox(holder().StoneRenderer()->gameObject());
        for (int a = 0; a < 3; ++a)
            if (sLo[a] > oLo[a] + 1e-4f || sHi[a] < oHi[a] - 1e-4f) return false;
        return true;
    }
    // Whether the sound of this name is playing now.
    bool SoundPlaying(const std::string& name) {
        AudioManagerMain* audio = AudioManagerMain::instance.get();
        if (!audio) return false;
        for (const SoundClips& s : audio->soundClips)
            if (s.clipName == name) return s.audioSource && s.audioSource->isPlaying();
        return false;
    }
    // The first level's guide as the player sees it: its two ends on the screen.
    CutStroke GuideOnScreen() {
        plat::LineRenderer* guide = cutting().tutorialGuide.get();
        if (!guide || !guide->enabled() || guide->positionCount() < 2) return {};
        return {Screen(guide->GetPosition(0)), Screen(guide->GetPosition(1))};
    }
    // Frames until a cut's piece is among the cut-off pieces (false when none comes); `each`
    // runs after every frame.
    bool RunUntilAPieceArrives(const std::function<void()>& each = {}) {
        for (int i = 0; i < 3000; ++i) {
            RunFrames(1);
            if (each) each();
            if (!cutting().cuttableHolders->children().empty()) return true;
        }
        return false;
    }
    // Cut-off pieces still in the scene (an undone cut leaves its emptied root behind).
    int CutPiecesCount() {
        int n = 0;
        for (plat::GameObject* root : cutting().cuttableHolders->children())
            for (plat::GameObject* body : root->children()) n += body->destroyPending() ? 0 : 1;
        return n;
    }
};

// ---------------------------------------------------------------- the cutter

TEST_F(CuttingStepTest, AReleaseWithoutAPressDoesNothing) {
    Enter(2);
    ClearVibrations();
    plat::GameObject* stone = holder().stone.get();
    cutter().MouseReleased();
    RunSeconds(0.5);
    EXPECT_FALSE(cutter().cutWaiting());
    EXPECT_TRUE(vibrations().empty());
    EXPECT_EQ(holder().stone.get(), stone);
    EXPECT_EQ(CutPiecesCount(), 0);
}

TEST_F(CuttingStepTest, TheProtectionBoxReachesTwoUnitsEachSideWhateverTheDragLength) {
    Enter(2);
    auto& physics = engine().Service<plat::PhysicsWorld>();
    for (float length : {20.0f, 200.0f}) {
        const plat::Vec2 start = StoneMiddle() + plat::Vec2(-length * 0.5f, -60);
        input().Press(start);
        RunFrames(2);
        input().MoveTo(start + plat::Vec2(length, 0));
        RunFrames(2);
        ASSERT_TRUE(cutter().isDragging);
        plat::BoxCollider& box = *cutter().boxCollider.get();
        const plat::Vec3 mid = (cutter()._from + cutter()._to) * 0.5f;
        EXPECT_LT(glm::distance(box.transform().position(), mid), 1e-4f);
        EXPECT_NEAR(box.size().z, glm::distance(cutter()._from, cutter()._to), 1e-4f);
        EXPECT_FLOAT_EQ(cutter().ProtectionHalfExtents().z, 2.0f);
        // A small diamond-layer marker along the line, just inside and just outside 2 units.
        const plat::Vec3 along = box.transform().forward();
        plat::GameObject* probe = engine().CreateObject("Probe");
        probe->SetLayer(scene::kDiamondLayer);
        probe->AddComponent<plat::BoxCollider>()->SetSize(plat::Vec3(0.01f));
        for (float d : {1.9f, 2.1f}) {
            probe->transform().SetPosition(mid + along * (d + 0.005f * (d > 2 ? 1.0f : -1.0f)));
            const auto found = physics.OverlapBox(box.transform().position(),
                                                  cutter().ProtectionHalfExtents(),
                                                  box.transform().rotation(),
                                                  cutter().diamondLayer);
            EXPECT_EQ(!found.empty(), d < 2) << "length " << length << " at " << d;
        }
        engine().Destroy(probe);
        cutter().StopDragging();
        input().Release(start + plat::Vec2(length, 0));
        RunSeconds(0.5);
    }
}

TEST_F(CuttingStepTest, ADragThroughTheDiamondLogsOverlapAndLeavesTheStone) {
    Enter(2);
    plat::GameObject* stone = holder().stone.get();
    const auto before = StoneMesh();
    const CutStroke s = Vertical(0);
    SwipeAndWait(s.from, s.to);
    EXPECT_TRUE(log.Has("Overlap"));
    EXPECT_EQ(holder().stone.get(), stone);
    EXPECT_EQ(StoneMesh(), before);
    EXPECT_EQ(CutPiecesCount(), 0);
    EXPECT_FALSE(hud().doneButton->activeSelf());
}

TEST_F(CuttingStepTest, TheCutLineRunsToTheLaggingBeamEnd) {
    Enter(2);
    const plat::Vec2 start = StoneMiddle() + plat::Vec2(-150, -40);
    input().Press(start);
    RunFrames(2);
    input().MoveTo(start + plat::Vec2(300, 0));
    RunFrames(2);
    plat::LineRenderer& line = *cutter().LR.get();
    ASSERT_TRUE(line.enabled());
    // Drawn before the beam's end moves on this frame: one frame's lag step behind it.
    EXPECT_EQ(line.GetPosition(0), cutter()._from);
    const float step = cutter().laserDelay * float(plat::test::kFrameTime);
    EXPECT_LE(glm::distance(line.GetPosition(1), cutter().lastHitPoint), step + 1e-5f);
    EXPECT_GT(glm::distance(line.GetPosition(1), cutter()._to), 0.01f);
    EXPECT_TRUE(cutter().hitParticle->isPlaying());
    EXPECT_LT(glm::distance(cutter().hitParticle->transform().position(), cutter().lastHitPoint), 1e-4f);
    // Off the table the beam points 50 units along the cutter's negative right axis. Seen from
    // above the table fills the screen, so the finger leaves it by the table leaving the mask.
    const plat::Vec2 sky(2.0f, float(camera().pixelHeight()) - 2.0f);
    cutter().tableLayer = 0;
    input().MoveTo(sky);
    RunFrames(2);
    EXPECT_LT(glm::distance(cutter().lineRenderer->GetPosition(1),
                            -50.0f * cutter().transform().right()), 1e-3f);
    EXPECT_EQ(cutter().hitParticle->transform().position(), plat::Vec3(0.0f));
    cutter().StopDragging();
    input().Release(sky);
    RunSeconds(0.6);
    EXPECT_FALSE(line.enabled());
    EXPECT_FALSE(cutter().lineRenderer->enabled());
}

// ---------------------------------------------------------------- pieces

TEST_F(CuttingStepTest, ACutMakesTwoPiecesTheNearerStaysAndTheOtherFalls) {
    Enter(2);
    plat::GameObject* stone = holder().stone.get();
    const CutStroke s = Vertical(55);
    input().Drag({s.from, s.to}, 0.3);
    ASSERT_TRUE(RunUntilAPieceArrives());
    ASSERT_FALSE(log.Has("Overlap"));
    ASSERT_EQ(CutPiecesCount(), 1);
    plat::GameObject* kept = holder().stone.get();
    ASSERT_NE(kept, stone);
    plat::GameObject* fallingRoot = cutting().cuttableHolders->children().front();
    plat::GameObject* falling = fallingRoot->children().front();
    EXPECT_TRUE(kept->GetComponent<plat::SliceTarget>());
    EXPECT_FALSE(falling->GetComponent<plat::SliceTarget>());
    ASSERT_TRUE(falling->GetComponent<plat::Rigidbody>());
    EXPECT_FALSE(kept->GetComponent<plat::Rigidbody>());
    // The kept piece is the one nearer the diamond, and it still turns with the holder.
    const plat::Vec3 centre = holder().diamondPos->transform().position();
    const float dKept = glm::distance(centre, kept->GetComponent<plat::MeshCollider>()->ClosestPoint(centre));
    const float dFall = glm::distance(centre, falling->GetComponent<plat::MeshCollider>()->ClosestPoint(centre));
    EXPECT_LE(dKept, dFall);
    EXPECT_TRUE(kept->GetComponentInParent<DiamondHolder>() == &holder());
    EXPECT_EQ(falling->parent()->parent(), cutting().cuttableHolders.get());
    EXPECT_TRUE(hud().doneButton->activeSelf());
    EXPECT_TRUE(hud().restartStepButton->activeSelf());
    EXPECT_EQ(cutting().cuttedRefrencesList.size(), 1u);
}

// A piece knocked off is seen to go: not out of the picture within a few frames (a hard blow),
// not left lying by the stone (a push too weak, or a table it sank through), but hopping off
// outward, landing lower and ending well clear of the stone. Cuts on the screen's short and
// long axes send it across the mat or to the table's edge.
TEST_F(CuttingStepTest, AKnockedOffPieceIsSeenFallingAwayAndEndsClearOfTheStone) {
    struct Case {
        const char* name;
        float degrees, offsetPx;
    };
    for (const Case& c : {Case{"across the mat", 0, 55}, Case{"down the screen", 90, 50},
                          Case{"up the screen", 90, -50}}) {
        SCOPED_TRACE(c.name);
        Enter(2);
        const CutStroke s = CrossStroke(camera(), holder(), c.degrees, -c.offsetPx);
        input().Drag({s.from, s.to}, 0.3);
        ASSERT_TRUE(RunUntilAPieceArrives());
        plat::GameObject* piece = cutting().cuttableHolders->children().front()->children().front();
        auto middle = [&] { return piece->GetComponent<plat::Renderer>()->bounds().center; };
        const plat::Vec3 stoneAt = holder().diamondPos->transform().position();
        const plat::Vec3 arrivedAt = middle();
        plat::Vec3 outward = arrivedAt - stoneAt;
        outward.y = 0;
        outward = glm::normalize(outward);
        auto onScreen = [&](plat::Vec3 p) {
            const plat::Vec2 at = Screen(p);
            return at.x >= 0 && at.y >= 0 && at.x <= float(camera().pixelWidth()) &&
                   at.y <= float(camera().pixelHeight());
        };
        // A fifth of a second later it is still in the picture, and on its way out and down.
        RunSeconds(0.2);
        EXPECT_TRUE(onScreen(middle()));
        plat::Vec3 moved = middle() - arrivedAt;
        EXPECT_LT(moved.y, -0.02f);
        moved.y = 0;
        EXPECT_GT(glm::dot(moved, outward), 0.06f);
        // Two seconds on it lies lower than the stand, well beyond the stone's reach.
        RunSeconds(2.0);
        plat::Vec3 away = middle() - stoneAt;
        EXPECT_LT(away.y, -0.1f);
        away.y = 0;
        EXPECT_GT(glm::dot(away, outward), 0.25f) << away.x << " " << away.z;
    }
}

// After the release the beam runs down the cut line while the cut waits, and is gone when the
// piece falls; the device flies home round the stone, not over it.
TEST_F(CuttingStepTest, TheLaserIsOffTheStoneWhenThePieceFalls) {
    Enter(2);
    // A cut across the screen from its right (where the device rests) to its left: the way
    // straight home would pass over the stone.
    const CutStroke across = CrossStroke(camera(), holder(), 90, 50);
    const CutStroke s = across.from.x < across.to.x ? CutStroke{across.to, across.from} : across;
    input().Drag({s.from, s.to}, 0.3);
    plat::GameObject& device = *cutter().laserDevice.get();
    const plat::Vec3 stone = cutter().diamondPoint->transform().position();
    auto fromStone = [&] {
        const plat::Vec3 d = device.transform().position() - stone;
        return std::hypot(d.x, d.z);
    };
    while (!input().idle()) RunFrames(1);
    const float atRelease = fromStone();
    float nearest = atRelease;
    ASSERT_TRUE(RunUntilAPieceArrives([&] { nearest = std::min(nearest, fromStone()); }));
    EXPECT_FALSE(cutter().lineRenderer->enabled());
    EXPECT_GT(glm::distance(device.transform().position(), cutter()._to), 0.005f);
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        nearest = std::min(nearest, fromStone());
    }
    // Never nearer than it was, nor over the stone: its middle stays off the stone's edge by
    // more than the device's own half width.
    const plat::Bounds b = holder().StoneRenderer()->bounds();
    const float reach = 0.5f * std::max(b.size().x, b.size().z) + 0.05f;
    EXPECT_GE(nearest, std::min(atRelease, reach) - 0.005f);
    EXPECT_LT(glm::distance(device.transform().position(), cutter().laserDeviceStartPos), 1e-3f);
}

TEST_F(CuttingStepTest, PieceArraysOfOtherSizesAreLoggedAndChangeNothing) {
    Enter(2);
    plat::GameObject* stone = holder().stone.get();
    plat::GameObject* diamond = holder().diamond.get();
    struct Case {
        const char* tag;
        int count;
        const char* line;
    };
    for (const Case& c : {Case{"stone", 1, "cuttable length Error 1"}, Case{"stone", 3, "cuttable length Error 3"},
                          Case{"diamond", 1, "Diamond length Error 1"}, Case{"diamond", 3, "Diamond length Error 3"}}) {
        std::vector<plat::Ref<plat::GameObject>> items;
        for (int i = 0; i < c.count; ++i) {
            plat::GameObject* o = engine().CreateObject("Piece");
            o->SetTag(c.tag);
            engine().CreateObject("Body", o);
            items.emplace_back(o);
        }
        level().AddCuttedItems(items);
        EXPECT_TRUE(log.Has(c.line)) << c.line;
    }
    EXPECT_EQ(holder().stone.get(), stone);
    EXPECT_EQ(holder().diamond.get(), diamond);
    EXPECT_TRUE(cutting().cuttedRefrencesList.empty());
    EXPECT_FALSE(cutting().diamondCutted);
    EXPECT_FALSE(hud().doneButton->activeSelf());
}

// ---------------------------------------------------------------- undo and Done

TEST_F(CuttingStepTest, UndoRestoresTheStoneExactlyAndUndoingEveryCutSwitchesDoneOff) {
    Enter(2);
    struct Snapshot {
        std::vector<plat::Vec3> vertices;
        plat::Vec3 position;
        plat::Quat rotation;
    };
    auto snap = [&] {
        plat::Renderer* r = holder().StoneRenderer();
        return Snapshot{StoneMesh()->positions, r->transform().position(), r->transform().rotation()};
    };
    std::vector<Snapshot> before;
    for (float offset : {55.0f, -55.0f}) {
        before.push_back(snap());
        const CutStroke s = Vertical(offset);
        SwipeAndWait(s.from, s.to);
    }
    ASSERT_EQ(cutting().cuttedRefrencesList.size(), 2u);
    ASSERT_TRUE(hud().doneButton->activeSelf());
    for (int i = 1; i >= 0; --i) {
        level().OnRestartStepButtonPressed();
        RunFrames(2);
        const Snapshot now = snap();
        EXPECT_EQ(now.vertices, before[size_t(i)].vertices) << "undo " << i;
        EXPECT_LT(glm::distance(now.position, before[size_t(i)].position), 1e-5f);
        EXPECT_GT(std::fabs(glm::dot(now.rotation, before[size_t(i)].rotation)), 1 - 1e-6f);
        EXPECT_TRUE(holder().stone->activeInHierarchy());
        EXPECT_EQ(hud().doneButton->activeSelf(), i > 0);
    }
    EXPECT_FALSE(cutting().diamondCutted);
    EXPECT_EQ(CutPiecesCount(), 0);  // the knocked-off pieces went with the records
    // Nothing left to undo: a further press changes nothing, and the restored stone cuts again.
    level().OnRestartStepButtonPressed();
    const CutStroke s = Vertical(55);
    SwipeAndWait(s.from, s.to);
    EXPECT_EQ(cutting().cuttedRefrencesList.size(), 1u);
    EXPECT_TRUE(hud().doneButton->activeSelf());
}

TEST_F(CuttingStepTest, DoneIsOffUntilTheFirstCutAndGoesOffWhenPressed) {
    Load(2);
    StartChoosing();
    hud().ActivateDoneButton();  // as choosing leaves it once a colour is picked
    EnterWith(DefaultHolder(2));
    EXPECT_FALSE(hud().doneButton->activeSelf());
    const CutStroke s = Vertical(55);
    SwipeAndWait(s.from, s.to);
    ASSERT_TRUE(hud().doneButton->activeSelf());
    level().OnDoneButtonPressed();
    RunFrames(2);
    EXPECT_FALSE(hud().doneButton->activeSelf());
}

TEST_F(CuttingStepTest, DonePlaysTheBurstInTheDiamondsColourAndHandsOverOnce) {
    Enter(2);
    const CutStroke s = Vertical(55);
    SwipeAndWait(s.from, s.to);
    level().OnDoneButtonPressed();
    level().OnDoneButtonPressed();
    RunFrames(2);
    EXPECT_FALSE(cutting().playing());
    EXPECT_FALSE(cutting().cuttableManagersHolder->activeSelf());
    EXPECT_FALSE(hud().joyStickHolder->activeSelf());
    EXPECT_TRUE(cutting().explosionParticles->isPlaying());
    EXPECT_EQ(cutting().explosionParticles->startColor(), holder().GetCurrentColor());
    RunSeconds(1.2);
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
    EXPECT_FALSE(cutting().cuttableHolders->activeSelf());
    RunFrames(2);
    EXPECT_TRUE(cutting().cuttedRefrencesList.empty());
    cutting().OnStepStopPlaying();  // a second stop is harmless
    RunFrames(2);
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
}

TEST_F(CuttingStepTest, TheCaseIsHiddenUnderTheTopViewUntilTheLevelMovesOn) {
    Enter(2);
    plat::Renderer* caseRenderer =
        holder().transform().Find("Case")->gameObject().GetComponent<plat::Renderer>();
    plat::GameObject* stand = engine().FindObjectOfType<CuttingCaseHider>()->stand.get();
    ASSERT_NE(stand, nullptr);
    EXPECT_FALSE(caseRenderer->enabled());
    EXPECT_FALSE(holder().HolderDoor->activeSelf());
    EXPECT_TRUE(stand->activeInHierarchy());
    EXPECT_TRUE(holder().stone->activeInHierarchy()) << "only the case's own mesh goes";
    const CutStroke s = Vertical(55);
    SwipeAndWait(s.from, s.to);
    level().OnDoneButtonPressed();
    RunFrames(3);
    EXPECT_FALSE(caseRenderer->enabled()) << "the burst is seen from above too";
    RunSeconds(1.2);
    ASSERT_EQ(level().gameStep, GameSteps::polishingDiamond);
    EXPECT_FALSE(caseRenderer->enabled()) << "polishing keeps the view from above";
    level().OnNextButtonPressed();
    RunFrames(2);
    ASSERT_EQ(level().gameStep, GameSteps::selectingHolder);
    EXPECT_TRUE(caseRenderer->enabled());
    EXPECT_TRUE(holder().HolderDoor->activeSelf());
    EXPECT_FALSE(stand->activeInHierarchy());
}

// ---------------------------------------------------------------- joystick

TEST_F(CuttingStepTest, AJoystickTurnComesAtOnceThenAtMostOncePerSecond) {
    Enter(2);
    const plat::Quat start = holder().transform().rotation();
    const plat::Vec3 axis = cutting().transform().forward();
    input().Hold(JoystickCentre() + plat::Vec2(60, 0), 0.0);  // placeholder to sync frames
    while (!input().idle()) RunFrames(1);
    RunSeconds(0.5);
    const plat::Quat afterTap = holder().transform().rotation();
    // The tap at the joystick's side reads a direction for one frame: one quarter turn.
    EXPECT_GT(std::fabs(glm::dot(afterTap, glm::angleAxis(glm::radians(90.0f), axis) * start)), 1 - 1e-4f);
    EXPECT_FALSE(cutter().isDragging);
    // Held to the right for 2.5 s: turns at once is not possible (the last was < 1 s ago)...
    RunSeconds(1.0);
    const plat::Vec2 c = JoystickCentre();
    input().Drag({c, c + plat::Vec2(60, 0), c + plat::Vec2(60, 0)}, 2.2);
    bool everDragging = false;
    while (!input().idle()) {
        RunFrames(1);
        everDragging = everDragging || cutter().isDragging;
    }
    RunSeconds(0.8);
    EXPECT_FALSE(everDragging);
    // ... one at once and then one a second: three more in 2.2 s.
    const plat::Quat expected = glm::angleAxis(glm::radians(360.0f), axis) * start;
    EXPECT_GT(std::fabs(glm::dot(holder().transform().rotation(), expected)), 1 - 1e-4f);
}

TEST_F(CuttingStepTest, ATouchOffTheJoystickGreysItUntilReleased) {
    Enter(2);
    plat::CanvasGroup& group = *cutting().joyStickCV.get();
    const plat::Vec2 start = StoneMiddle() + plat::Vec2(-200, 150);  // beside the stone
    input().Press(start);
    RunFrames(3);
    EXPECT_TRUE(cutter().isDragging);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(cutting().canRotate);
    input().Release(start + plat::Vec2(30, 0));
    RunFrames(2);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable);
    RunSeconds(0.5);
    EXPECT_EQ(CutPiecesCount(), 0);  // the line missed the stone
}

// ---------------------------------------------------------------- first level

// The tolerance is 10 pixels of the 1080 x 1920 reference screen, scaled as the hint line's
// canvas (which follows the screen's height): the same release is judged alike on a small
// phone, the reference and a pixel-ratio-3 phone.
class CuttingToleranceTest : public CuttingStepTest,
                             public ::testing::WithParamInterface<plat::Vec2> {};

TEST_P(CuttingToleranceTest, LevelOneCancelsAVerticalCutReleasedBesideTheHintLine) {
    const plat::Vec2 screen = GetParam();
    engine().Service<plat::RenderService>().SetScreenSize(int(screen.x), int(screen.y));
    Enter(1);
    ASSERT_TRUE(cutting().guided());
    EXPECT_FALSE(hud().joyStickHolder->activeSelf());
    ASSERT_EQ(cutting().currentTutorialStep, 1);
    const CutStroke hint = HintStroke();
    ASSERT_NE(hint.from, hint.to);
    const float tolerance = 10.0f * screen.y / 1920.0f;
    plat::GameObject* stone = holder().stone.get();
    for (float beside : {1.15f * tolerance, -1.4f * tolerance}) {
        SwipeAndWait(hint.from, hint.to + plat::Vec2(beside, 0));
        EXPECT_FALSE(cutter().cutWaiting());
        EXPECT_EQ(holder().stone.get(), stone) << beside;
        EXPECT_EQ(cutting().currentTutorialStep, 1);
    }
    // Within the tolerance the cut goes through.
    SwipeAndWait(hint.from, hint.to + plat::Vec2(0.85f * tolerance, 0));
    EXPECT_NE(holder().stone.get(), stone);
    EXPECT_EQ(cutting().currentTutorialStep, 2);
}

// A missed tutorial cut is not silent: the hint line pops along its length and the hand shows
// the swipe again; the next release is judged against the line as before.
TEST_F(CuttingStepTest, LevelOneShowsTheHintAgainAfterAMissedCut) {
    Enter(1);
    SwipeHintImage* hand = SwipeHintImage::instance.get();
    ASSERT_NE(hand, nullptr);
    plat::GameObject& arrows = *hand->cutArrows.get();
    const CutStroke hint = HintStroke();
    input().Drag({hint.from, hint.to + plat::Vec2(40, 0)}, 0.3);
    while (!input().idle()) RunFrames(1);
    RunFrames(4);
    EXPECT_GT(std::fabs(arrows.transform().localScale().x - 1.0f), 0.01f) << "the line pops";
    EXPECT_FLOAT_EQ(arrows.transform().localScale().y, 1.0f) << "its thickness stays";
    RunSeconds(0.6);
    EXPECT_NEAR(arrows.transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(cutting().currentTutorialStep, 1);
    plat::GameObject* stone = holder().stone.get();
    SwipeAndWait(hint.from, hint.to);
    EXPECT_NE(holder().stone.get(), stone);
}

// What the eye follows is what the tutorial accepts: on the first level the green guide lies
// on the hint's cut line (the holder's own guides, drawn for its ideal shape, stay hidden), and
// a swipe along the guide alone (not the hint) makes every cut of the script.
TEST_P(CuttingToleranceTest, LevelOneGuideLiesOnTheHintLineAndFollowingItCuts) {
    const plat::Vec2 screen = GetParam();
    engine().Service<plat::RenderService>().SetScreenSize(int(screen.x), int(screen.y));
    Enter(1);
    const size_t entries = cutting().cuttingStepIntructions.cuttingTutorialSteps.size();
    ASSERT_GT(entries, 0u);
    for (size_t i = 0; i < entries && cutting().playing(); ++i) {
        for (plat::GameObject* g : {holder().topGuid.get(), holder().sideGuid.get(), holder().upperGuid.get()})
            EXPECT_FALSE(g && g->activeInHierarchy()) << "entry " << i << ": " << g->name();
        const CutStroke guide = GuideOnScreen();
        ASSERT_GT(glm::distance(guide.from, guide.to), 20.0f) << "entry " << i;
        const CutStroke hint = HintStroke();
        // Both ends of the guide on the hint line's edge, within a pixel.
        const plat::Vec2 dir = glm::normalize(hint.to - hint.from);
        for (plat::Vec2 end : {guide.from, guide.to}) {
            const plat::Vec2 d = end - hint.from;
            EXPECT_LT(std::fabs(d.x * dir.y - d.y * dir.x), 1.0f) << "entry " << i;
        }
        const size_t cutsBefore = cutting().cuttedRefrencesList.size();
        // The middle part of the guide (its ends may lie under the interface).
        SwipeAndWait(guide.from + (guide.to - guide.from) * 0.25f, guide.from + (guide.to - guide.from) * 0.75f);
        EXPECT_EQ(cutting().cuttedRefrencesList.size(), cutsBefore + 1) << "entry " << i;
        EXPECT_FALSE(cutter().missShown()) << "entry " << i;
        RunSeconds(0.7);  // the turn some entries ask for
    }
    EXPECT_EQ(cutting().cuttedRefrencesList.size(), entries);
    EXPECT_FALSE(cutting().tutorialGuide->enabled());
}

// A swipe that cuts nothing says so: its line stays a moment in the miss colour and fades,
// and the soft "miss" sound plays; a swipe that cuts shows neither.
struct MissCase {
    const char* name;
    int level;
    // The stroke, from the stone's middle on the screen and the hint line (level 1).
    std::function<CutStroke(CuttingStepTest&)> stroke;
    bool cuts;
};

class CuttingMissTest : public CuttingStepTest, public ::testing::WithParamInterface<MissCase> {
public:
    CutStroke VerticalStroke(float offset) { return Vertical(offset); }
    plat::Vec2 Middle() { return StoneMiddle(); }
};

TEST_P(CuttingMissTest, ASwipeThatCutsNothingShowsAFadingLineAndASoftSound) {
    const MissCase& c = GetParam();
    Enter(c.level);
    const CutStroke s = c.stroke(*this);
    input().Drag({s.from, s.to}, 0.3);
    while (!input().idle()) RunFrames(1);
    RunSeconds(0.15);  // past the 0.125 s cut wait
    plat::LineRenderer& line = *cutter().LR.get();
    EXPECT_EQ(cutter().missShown(), !c.cuts);
    EXPECT_EQ(SoundPlaying("miss"), !c.cuts);
    if (!c.cuts) {
        ASSERT_TRUE(line.enabled());
        EXPECT_EQ(line.GetPosition(0), cutter()._from);
        EXPECT_EQ(line.GetPosition(1), cutter()._to);
        const float early = line.startColor().a;
        EXPECT_GT(line.startColor().r, line.startColor().g) << "a soft red, not the white cut line";
        RunSeconds(0.15);
        EXPECT_LT(line.startColor().a, early) << "it fades";
    }
    RunSeconds(0.5);
    EXPECT_FALSE(line.enabled());
    EXPECT_FALSE(cutter().missShown());
    // The next drag draws the cut line in its own colours again.
    input().Press(StoneMiddle() + plat::Vec2(-300, 200));
    RunFrames(3);
    EXPECT_FLOAT_EQ(line.startColor().g, 1.0f);
    cutter().StopDragging();
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, CuttingMissTest,
    ::testing::Values(
        MissCase{"BesideTheStone", 2, [](CuttingStepTest& self) {
                     auto& m = static_cast<CuttingMissTest&>(self);
                     return m.VerticalStroke(-400);
                 }, false},
        MissCase{"ThroughTheDiamond", 2, [](CuttingStepTest& self) {
                     return static_cast<CuttingMissTest&>(self).VerticalStroke(0);
                 }, false},
        MissCase{"OffTheTutorialLine", 1, [](CuttingStepTest&) {
                     const CutStroke h = HintStroke();
                     return CutStroke{h.from, h.to + plat::Vec2(60, 0)};
                 }, false},
        MissCase{"AGoodCut", 2, [](CuttingStepTest& self) {
                     return static_cast<CuttingMissTest&>(self).VerticalStroke(55);
                 }, true}),
    [](const ::testing::TestParamInfo<MissCase>& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(PhoneAndReferenceScreens, CuttingToleranceTest,
                         ::testing::Values(plat::Vec2(540, 1170), plat::Vec2(1080, 1920),
                                           plat::Vec2(1170, 2532)),
                         [](const ::testing::TestParamInfo<plat::Vec2>& p) {
                             return std::to_string(int(p.param.x)) + "x" +
                                    std::to_string(int(p.param.y));
                         });

TEST_F(CuttingStepTest, LevelOneFollowingTheScriptEndsTheStepWithTheRealStone) {
    Enter(1);
    const size_t entries = cutting().cuttingStepIntructions.cuttingTutorialSteps.size();
    for (size_t i = 0; i < entries && cutting().playing(); ++i) {
        const CutStroke hint = HintStroke();
        ASSERT_NE(hint.from, hint.to) << i;
        SwipeAndWait(hint.from, hint.to);
        RunSeconds(0.7);  // the turn some entries ask for
        EXPECT_FALSE(log.Has("Overlap")) << i;
    }
    EXPECT_EQ(cutting().cuttedRefrencesList.size(), entries);
    EXPECT_TRUE(holder().isRealStoneSelected);
    EXPECT_TRUE(MatchesIdealShape()) << "the script's cuts must leave the ideal shape";
    RunSeconds(1.5);
    EXPECT_EQ(level().gameStep, GameSteps::polishingDiamond);
}

// ---------------------------------------------------------------- the judgement

// Every kind of stone on the shelves, cut on level 2: six cuts along the guides (with the
// joystick turns that bring each guide up) give the ideal shape; three clumsy ones do not.
class CuttingJudgementTest : public CuttingStepTest, public ::testing::WithParamInterface<int> {};

TEST_P(CuttingJudgementTest, SixCutsAlongTheGuidesGiveTheIdealShape) {
    EnterWithKind(2, GetParam());
    const float threshold = holder().checkOriginalThreshold;
    ASSERT_FALSE(holder().CheckOriginalDiamondAppear(threshold)) << "the raw stone passes uncut";
    const float before = Slack();
    CuttingAutoplay player(engine(), false);
    for (int i = 0; i < 60 * 40 && !player.Tick(input(), level()); ++i) {
        ASSERT_EQ(player.failure(), nullptr) << player.failure();
        RunFrames(1);
    }
    EXPECT_EQ(player.cutsMade(), 6);
    EXPECT_EQ(cutting().cuttedRefrencesList.size(), 6u) << "every swipe made a cut";
    EXPECT_FALSE(log.Has("Overlap"));
    EXPECT_TRUE(StoneHoldsIdealBox());
    EXPECT_LT(Slack(), before * 0.5f);
    EXPECT_TRUE(holder().CheckOriginalDiamondAppear(threshold));
    RunSeconds(0.2);  // Done was pressed: the ideal shape takes the stone's place
    EXPECT_TRUE(holder().isRealStoneSelected);
}

TEST_P(CuttingJudgementTest, ThreeClumsyCutsDoNotGiveTheIdealShape) {
    EnterWithKind(2, GetParam());
    // Deep into the ideal shape, though clear of the diamond's core.
    for (float offset : {32.0f, -32.0f}) {
        const CutStroke s = CrossStroke(camera(), holder(), 20.0f, offset);
        SwipeAndWait(s.from, s.to);
    }
    const CutStroke s = CrossStroke(camera(), holder(), 90.0f, 30.0f);
    SwipeAndWait(s.from, s.to);
    EXPECT_FALSE(log.Has("Overlap"));
    ASSERT_EQ(cutting().cuttedRefrencesList.size(), 3u);
    EXPECT_FALSE(holder().CheckOriginalDiamondAppear(holder().checkOriginalThreshold));
    EXPECT_FALSE(MatchesIdealShape());
    level().OnDoneButtonPressed();
    RunFrames(2);
    EXPECT_FALSE(holder().isRealStoneSelected);
}

INSTANTIATE_TEST_SUITE_P(EveryStoneKind, CuttingJudgementTest, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "kind" + std::to_string(p.param);
                         });

// ---------------------------------------------------------------- threads

TEST_F(CuttingStepTest, TheCutRunsOnTheWorkerAndThePiecesArriveOnTheMainThread) {
    Enter(2);
    ASSERT_TRUE(cutter().asynchronous);
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> seen;
    auto original = cutter().onPieces;
    int frameOfPieces = -1;
    cutter().onPieces = [&](const std::vector<plat::GameObject*>& roots) {
        seen.push_back(std::this_thread::get_id());
        frameOfPieces = engine().clock().frameCount;
        original(roots);
    };
    const CutStroke s = Vertical(55);
    input().Drag({s.from, s.to}, 0.3);
    while (!input().idle()) RunFrames(1);
    int frameOfCut = -1;
    for (int i = 0; i < 30 && frameOfCut < 0; ++i) {
        RunFrames(1);
        if (cutter().pendingCuts() > 0 && seen.empty()) frameOfCut = engine().clock().frameCount;
    }
    for (int i = 0; i < 3000 && seen.empty(); ++i) RunFrames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], main);
    ASSERT_GE(frameOfCut, 0) << "the cut was never pending: it did not go through the worker";
    EXPECT_GT(frameOfPieces, frameOfCut - 1);
    EXPECT_EQ(CutPiecesCount(), 1);
}

}  // namespace

// A new cut face shows the stone opened up: the chosen colour, lighter than the stone's skin,
// and it follows a colour picked anew.
TEST_F(CuttingStepTest, NewCutFacesTakeTheChosenColourLightened) {
    Enter(2);
    const std::vector<ColorComponent>& colours = step().colorData.colorComponents;
    ASSERT_GE(colours.size(), 3u);
    auto cutFace = [&]() -> plat::Color {
        plat::Renderer* r = holder().StoneRenderer();
        if (!r || r->sharedMaterials().size() < 2 || !r->sharedMaterials()[1]) return plat::Color::Black();
        return r->sharedMaterials()[1]->color();
    };
    auto lighterThan = [](plat::Color face, plat::Color swatch) {
        return face.r >= swatch.r && face.g >= swatch.g && face.b >= swatch.b &&
               face.r + face.g + face.b > swatch.r + swatch.g + swatch.b + 0.2f;
    };
    const int firstColour = 1;
    holder().ChangeColor(firstColour, colours[firstColour]);
    SwipeAndWait(Vertical(55).from, Vertical(55).to);
    const plat::Color first = cutFace(), swatch = colours[firstColour].color;
    EXPECT_TRUE(lighterThan(first, swatch)) << first.r << " " << first.g << " " << first.b;
    // Still the stone's hue: red stays the strongest channel of a red stone's face.
    EXPECT_GT(first.r, first.g + 0.2f);
    EXPECT_LT(first.r + first.g + first.b, 2.9f) << "not plain white";

    // The next cut's faces, after a colour picked anew.
    holder().ChangeColor(2, colours[2]);
    RunFrames(2);
    ASSERT_TRUE(cutter().cutMaterial);
    const plat::Color second = std::static_pointer_cast<plat::Material>(cutter().cutMaterial)->color();
    EXPECT_TRUE(lighterThan(second, colours[2].color));
    EXPECT_GT(second.b, second.r + 0.2f);
}
