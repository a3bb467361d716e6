// The fitting step in the workshop scene, through scripted touches: the customer wearing the
// piece, the entry onto the work table, dragging diamonds onto the piece, the satisfaction bar,
// Done, the rings going onto every finger and the bracelet staying on the table.
#include <cmath>
#include <map>

#include "platform/animation/animator.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_service.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "presentation/CameraRig.h"
#include "tests/steps/hand/hand_scene_fixture.h"

namespace {

using handtest::HandSceneFixture;

class HandStepTest : public HandSceneFixture {
protected:
    // Placed diamonds: the piece's children that are copies of the polished diamond.
    int DiamondsOn(const plat::GameObject& piece) {
        int n = 0;
        const std::string name = fitting().diamondHolder->diamond->name();
        for (const plat::GameObject* child : piece.children())
            if (child->name().rfind(name, 0) == 0) ++n;
        return n;
    }
    float BarFill() { return bar().sliderImage->fillAmount; }
    // The level's completion has celebrated, once.
    bool CompletedOnce() { return !level().isPlaying && audio().CountStarts("win") == 1; }
    void TapDone() {
        ASSERT_TRUE(hud().doneButton->activeInHierarchy());
        input().Tap(ScreenOfUi(*hud().doneButton));
    }
    plat::Vec2 ScreenOfUi(plat::GameObject& element) {
        const auto c = plat::EnsureRectTransform(element).GetWorldCorners();
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
};

TEST_F(HandStepTest, TheCustomerHoldsOutTheRingAndTheEntryLiftsItOntoTheTable) {
    LoadWorn(handtest::kGoldRing);
    // At the counter the ring is on the main finger, held out above the counter in view.
    AttachmentHolder* ring = dynamic_cast<AttachmentHolder*>(level().selectedAttachment.get());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->transform().parent(), customer().fingerPoint->transform().parent());
    EXPECT_TRUE(customer().charcterAnimator->GetCurrentAnimatorStateInfo(0).IsName("Hold"));
    EXPECT_GT(ring->transform().position().y, 1.05f);  // the counter top
    const plat::Vec3 seen = camera().WorldToViewportPoint(ring->transform().position());
    EXPECT_TRUE(seen.z > 0 && seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1);
    EXPECT_FALSE(ring->attachmentsHolder->activeSelf());
    const float wornScale = ring->transform().lossyScale().x;

    StartChoosing();
    Prepare(true);
    // Input and Done are ignored while the entry runs.
    RunSeconds(1.0);
    EXPECT_FALSE(fitting().playing());
    level().OnDoneButtonPressed();
    input().Drag({Nowhere(), Nowhere() + plat::Vec2(200, 300)}, 0.3);
    RunSeconds(kEntrySeconds - 1.0);
    ASSERT_TRUE(fitting().playing());
    EXPECT_FALSE(level().levelCompletionStarted());
    EXPECT_FALSE(fitting().dragging());
    EXPECT_LT(glm::distance(fitting().currentDiamond->transform().position(),
                            fitting().diamondWaitPoint->transform().position()), 1e-3f);

    // On the table, turned to the camera, at four times the size it was worn at (a quarter of
    // the table size back on the fingers, below, is the size it came in with).
    EXPECT_EQ(ring->transform().parent(), &fitting().transform());
    EXPECT_LT(glm::distance(ring->transform().position(),
                            fitting().holderAttachPos->transform().position() + ring->attachTableOfsset), 1e-3f);
    EXPECT_LT(plat::Angle(ring->transform().rotation(), plat::Euler(ring->attachTableRotationOfsset)), 0.1f);
    EXPECT_NEAR(ring->transform().lossyScale().x, 4 * wornScale, 1e-4f);
    EXPECT_TRUE(ring->attachmentsHolder->activeInHierarchy());
    EXPECT_TRUE(customer().charcterAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // One diamond per attach position, waiting under tempHolder; the bar shown and empty.
    ASSERT_EQ(fitting().diamonds.size(), ring->attachPositions.size());
    EXPECT_EQ(fitting().currentDiamond->transform().parent(), &fitting().tempHolder->transform());
    EXPECT_EQ(fitting().totalDiamonds, 1);
    EXPECT_TRUE(bar().gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(BarFill(), 0.0f);
    EXPECT_FLOAT_EQ(plat::QualitySettings::shadowDistance(), 5.0f);
    EXPECT_NEAR(fitting().castDistance,
                glm::distance(camera().transform().position(), ring->transform().position()), 1e-3f);
    RunSeconds(0.3);
    EXPECT_NEAR(camera().fieldOfView(), ring->FieldOfView(), 0.01f);
}

// The diamond's size and its turn when picked up, after a good cut (the ideal shape) and a poor
// one (the cut stone).
TEST_F(HandStepTest, AfterARealStoneTheDiamondIsSmallerAndTurnsTheOtherWay) {
    struct Case {
        bool realStone;
        float scale;
        float turn;
    };
    for (const Case c : {Case{true, 0.4f, -30.0f}, Case{false, 1.0f, 30.0f}}) {
        SCOPED_TRACE(c.realStone ? "real stone" : "cut stone");
        if (c.realStone == false) Relaunch();
        Enter(handtest::kBangle, c.realStone);
        plat::GameObject& gem = *fitting().currentDiamond;
        // The chain of parents above the diamond has scale 1: its world scale is its own.
        EXPECT_NEAR(gem.transform().lossyScale().x, piece().targetScale.x * c.scale, 1e-4f);
        piece().attachDiamondRotation = {0, 30, 0};
        const plat::Quat before = gem.transform().rotation();
        input().Press(ScreenOfCurrent());
        RunFrames(2);
        EXPECT_LT(plat::Angle(gem.transform().rotation(), before * plat::Euler(0, c.turn, 0)), 0.1f);
        input().Release(ScreenOfCurrent());
        RunFrames(2);
    }
}

TEST_F(HandStepTest, ThreeDiamondsFillTheBarByHalvesAndTheBraceletStaysOnTheTable) {
    Enter(handtest::kCharmBracelet);
    ASSERT_EQ(piece().attachPositions.size(), 3u);
    ASSERT_EQ(fitting().diamonds.size(), 3u);
    ClearVibrations();
    piece().attachDiamondRotation = {0, 0, 40};

    // Let go on nothing: back where it was picked up, with its rotation.
    plat::GameObject* first = fitting().currentDiamond.get();
    const plat::Vec3 at = first->transform().position();
    const plat::Quat turned = first->transform().rotation();
    DragTo(Nowhere());
    EXPECT_LT(glm::distance(first->transform().position(), at), 1e-5f);
    EXPECT_LT(plat::Angle(first->transform().rotation(), turned), 0.01f);
    EXPECT_EQ(vibrations(), (std::vector<int>{40, 40}));
    EXPECT_FALSE(hud().doneButton->activeSelf());
    EXPECT_EQ(audio().CountStarts("attach"), 0);

    // A drag that begins on the interface carries nothing, wherever it ends.
    const plat::Vec2 onBar = ScreenOfUi(bar().gameObject());
    ASSERT_NE(engine().FindService<plat::EventSystem>()->TopElementAt(onBar), nullptr);
    input().Drag({onBar, ScreenOfAttach(0)}, 0.3);
    while (!input().idle()) RunFrames(1);
    RunFrames(1);
    EXPECT_LT(glm::distance(first->transform().position(), at), 1e-5f);
    EXPECT_EQ(fitting().diamonds.size(), 3u);

    // The first two on the piece (the second on the same position: any position takes one).
    const plat::GameObject& bracelet = piece().gameObject();
    DragTo(ScreenOfAttach(0));
    EXPECT_EQ(first->transform().parent(), &bracelet.transform());
    EXPECT_EQ(audio().CountStarts("attach"), 1);
    EXPECT_TRUE(hud().doneButton->activeSelf());
    RunSeconds(0.3);
    EXPECT_NEAR(BarFill(), 0.5f, 1e-3f);
    DragTo(ScreenOfAttach(0));
    RunSeconds(0.3);
    EXPECT_NEAR(BarFill(), 1.0f, 1e-3f);
    EXPECT_NEAR(fitting().GetScore(), 1.0f, 1e-6f);
    EXPECT_EQ(DiamondsOn(bracelet), 2);
    EXPECT_TRUE(fitting().playing());

    // The third ends the step; the bracelet stays on the table.
    const plat::Vec3 onTable = bracelet.transform().position();
    DragTo(ScreenOfAttach(2));
    EXPECT_FALSE(fitting().playing());
    EXPECT_FALSE(hud().doneButton->activeSelf());
    EXPECT_TRUE(level().levelCompletionStarted());
    EXPECT_EQ(DiamondsOn(bracelet), 3);
    EXPECT_FLOAT_EQ(plat::QualitySettings::shadowDistance(), 12.0f);
    EXPECT_FALSE(fitting().tempHolder->activeSelf());
    EXPECT_FALSE(bar().gameObject().activeInHierarchy());
    EXPECT_FALSE(piece().attachmentsHolder->activeSelf());
    fitting().OnStepStopPlaying();  // a second stop is harmless
    RunSeconds(2.5);
    EXPECT_EQ(bracelet.transform().parent(), &fitting().transform());
    EXPECT_LT(glm::distance(bracelet.transform().position(), onTable), 1e-4f);
    // The camera has come over the bracelet: it is in the middle of the picture.
    const plat::Vec3 seen = camera().WorldToViewportPoint(onTable);
    EXPECT_NEAR(seen.x, 0.5f, 0.1f);
    EXPECT_NEAR(seen.y, 0.5f, 0.1f);
    EXPECT_TRUE(CompletedOnce());
}

TEST_F(HandStepTest, OneAttachPositionEndsAtOnceAndTheRingGoesOnEveryFinger) {
    Enter(handtest::kGoldRing);
    const float tableScale = piece().transform().lossyScale().x;
    DragTo(ScreenOfAttach(0));
    EXPECT_FALSE(fitting().playing());
    EXPECT_EQ(fitting().diamondsAdded, 0);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(BarFill(), 0.0f);  // never moved from its reset

    RunSeconds(0.8);
    const std::vector<plat::Ref<plat::GameObject>>& fingers = customer().fingersPoints;
    ASSERT_EQ(fingers.size(), 5u);
    EXPECT_FALSE(customer().charcterAnimator->enabled());
    EXPECT_TRUE(level().levelCompletionStarted());
    int rings = 0;
    for (size_t i = 0; i < fingers.size(); ++i) {
        SCOPED_TRACE("finger " + std::to_string(i));
        plat::GameObject* finger = fingers[i]->parent();
        std::vector<AttachmentHolder*> worn;
        for (plat::GameObject* child : finger->children())
            if (auto* h = child->GetComponent<AttachmentHolder>()) worn.push_back(h);
        ASSERT_EQ(worn.size(), 1u);
        AttachmentHolder& r = *worn[0];
        EXPECT_EQ(&r == &piece(), i == 0);  // the piece itself on the main finger
        EXPECT_NEAR(r.transform().lossyScale().x, tableScale * 0.25f, 1e-4f);
        EXPECT_LT(glm::distance(r.transform().localPosition(), r.localPosition), 1e-4f);
        EXPECT_LT(plat::Angle(r.transform().localRotation(), plat::Euler(r.localRotation)), 0.1f);
        EXPECT_EQ(DiamondsOn(r.gameObject()), 1);
        ++rings;
    }
    EXPECT_EQ(rings, 5);
    // The camera looks at the main finger from the shop's side, above it and close enough for
    // the rings.
    const plat::Vec3 finger = customer().fingerPoint->transform().position();
    const plat::Vec3 fromFinger = camera().transform().position() - finger;
    EXPECT_LT(fromFinger.z, -0.2f);
    EXPECT_GT(fromFinger.y, 0.1f);
    EXPECT_LT(glm::length(fromFinger), 0.7f);
    EXPECT_GT(glm::dot(camera().transform().forward(), glm::normalize(-fromFinger)), 0.99f);
    RunSeconds(2.5);
    EXPECT_TRUE(CompletedOnce());
}

// While the diamonds are dragged the camera shows the piece on the table and every loose diamond
// beside it (not seen through a ring), clear of the screen's edges and of the bar at the bottom,
// for a ring and a bracelet on the reference screen and a phone.
TEST_F(HandStepTest, TheDragViewShowsThePieceAndEveryDiamondApart) {
    struct Case {
        int item;
        int width, height;
    };
    bool first = true;
    for (const Case c : {Case{handtest::kGoldRing, 1080, 1920}, Case{handtest::kGoldRing, 540, 1170},
                         Case{handtest::kCharmBracelet, 1080, 1920}, Case{handtest::kCharmBracelet, 540, 1170}}) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " at " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        if (!first) Relaunch();
        first = false;
        engine().Service<plat::RenderService>().SetScreenSize(c.width, c.height);
        Enter(c.item);
        RunSeconds(0.3);  // the copies have slid out and the zoom has ended
        // The piece's box on the screen, in viewport units.
        plat::Vec2 lo(1e9f), hi(-1e9f);
        const plat::Bounds box = piece().gameObject().GetComponentInChildren<plat::Renderer>()->bounds();
        for (int k = 0; k < 8; ++k) {
            const plat::Vec3 corner(k & 1 ? box.max().x : box.min().x, k & 2 ? box.max().y : box.min().y,
                                    k & 4 ? box.max().z : box.min().z);
            const plat::Vec3 v = camera().WorldToViewportPoint(corner);
            ASSERT_GT(v.z, 0.0f);
            lo = glm::min(lo, plat::Vec2(v));
            hi = glm::max(hi, plat::Vec2(v));
        }
        EXPECT_TRUE(lo.x > 0.02f && hi.x < 0.98f && lo.y > 0.15f && hi.y < 0.95f)
            << lo.x << " " << lo.y << " " << hi.x << " " << hi.y;
        ASSERT_EQ(fitting().diamonds.size(), piece().attachPositions.size());
        for (const auto& gem : fitting().diamonds) {
            const plat::Vec3 v = camera().WorldToViewportPoint(gem->transform().position());
            EXPECT_TRUE(v.z > 0 && v.x > 0.05f && v.x < 0.95f && v.y > 0.15f && v.y < 0.95f)
                << v.x << " " << v.y;
            EXPECT_FALSE(v.x > lo.x && v.x < hi.x && v.y > lo.y && v.y < hi.y)
                << "a diamond is seen in front of the piece";
        }
    }
}

// What the player sees at the end of a finger order, in the world: every ring round its finger
// (on the finger's bone, its opening along the finger, no tighter than the finger and not
// hanging loose), its stone up, and the hand in front of the camera at a phone's screen size.
TEST_F(HandStepTest, TheRingsEndRoundTheFingersStonesUpInTheCamerasView) {
    engine().Service<plat::RenderService>().SetScreenSize(540, 1170);
    Enter(handtest::kGoldRing);
    DragTo(ScreenOfAttach(0));
    RunSeconds(1.2);  // the rings go on, the camera comes to the hand
    ASSERT_TRUE(level().levelCompletionStarted());
    auto child = [](plat::GameObject& o, const std::string& name) -> plat::GameObject* {
        for (plat::GameObject* c : o.children())
            if (c->name() == name && c->GetComponent<plat::MeshFilter>()) return c;
        return nullptr;
    };
    // Distance of `p` from the line through `at` along the unit `axis`, and how far along it is.
    auto radial = [](plat::Vec3 p, plat::Vec3 at, plat::Vec3 axis) {
        const float along = glm::dot(p - at, axis);
        return std::pair{glm::length(p - at - axis * along), along};
    };
    const plat::Vec3 hand = customer().fingerPoint->transform().position();
    const plat::Vec3 seenHand = camera().WorldToViewportPoint(hand);
    EXPECT_GT(seenHand.z, 0.1f);
    EXPECT_TRUE(seenHand.x > 0.2f && seenHand.x < 0.8f && seenHand.y > 0.2f && seenHand.y < 0.8f)
        << seenHand.x << " " << seenHand.y;
    for (size_t i = 0; i < customer().fingersPoints.size(); ++i) {
        SCOPED_TRACE("finger " + std::to_string(i));
        plat::GameObject& finger = *customer().fingersPoints[i]->parent();
        AttachmentHolder* ring = nullptr;
        for (plat::GameObject* c : finger.children())
            if (auto* h = c->GetComponent<AttachmentHolder>()) ring = h;
        ASSERT_NE(ring, nullptr);
        plat::GameObject* bone = child(finger, "Bone");
        plat::GameObject* band = child(ring->gameObject(), "Piece");
        ASSERT_TRUE(bone && band);
        const plat::Vec3 base = finger.transform().position();
        const plat::Vec3 axis = glm::normalize(-finger.transform().up());  // base to tip
        const plat::Vec3 centre = ring->transform().position();
        const auto [offAxis, along] = radial(centre, base, axis);
        EXPECT_LT(offAxis, 0.002f);
        EXPECT_GT(along, 0.005f);
        // The opening's axis along the finger, either way round.
        const plat::Vec3 opening = glm::normalize(ring->transform().forward());
        EXPECT_GT(std::fabs(glm::dot(opening, axis)), std::cos(10 * plat::kDeg2Rad));
        // The band's inside against the finger's thickness where the ring sits.
        float inside = 1e9f;
        for (const plat::Vec3& v : band->GetComponent<plat::MeshFilter>()->sharedMesh()->positions)
            inside = std::min(inside, radial(band->transform().TransformPoint(v), centre, opening).first);
        // The finger is round: rings of vertices along it, straight between them.
        std::map<float, float> rings;  // distance along the finger to radius
        for (const plat::Vec3& v : bone->GetComponent<plat::MeshFilter>()->sharedMesh()->positions) {
            const auto [r, a] = radial(bone->transform().TransformPoint(v), base, axis);
            float& at = rings[std::round(a * 1e4f) / 1e4f];
            at = std::max(at, r);
        }
        const auto above = rings.lower_bound(along);
        ASSERT_TRUE(above != rings.begin() && above != rings.end()) << "the ring is off the finger";
        const auto below = std::prev(above);
        const float thickness = plat::Lerp(below->second, above->second,
                                           (along - below->first) / (above->first - below->first));
        EXPECT_GE(inside, thickness * 0.98f) << "the band cuts into the finger";
        EXPECT_LE(inside, thickness * 1.25f) << "the ring hangs loose";
        // The stone on top, facing up, and the ring on the screen.
        const plat::Vec3 stone = ring->attachPositions[0]->transform().position() - centre;
        EXPECT_GT(glm::normalize(stone).y, 0.5f);
        const plat::Vec3 seen = camera().WorldToViewportPoint(centre);
        EXPECT_TRUE(seen.z > 0 && seen.x > 0.05f && seen.x < 0.95f && seen.y > 0.05f && seen.y < 0.95f)
            << seen.x << " " << seen.y;
    }
}

// On a phone narrower than the reference the camera widens its view instead of losing the hand's
// edges: the thumb's ring and the little finger's stay well inside the picture, at the reference
// shape and at the narrowest phones alike.
TEST_F(HandStepTest, EveryRingStaysWellInsideThePictureOnNarrowPhones) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{390, 844}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine().Service<plat::RenderService>().SetScreenSize(width, height);
        Enter(handtest::kGoldRing);
        DragTo(ScreenOfAttach(0));
        RunSeconds(2.0);  // the rings are on, the camera and its zoom have come to the hand
        ASSERT_TRUE(level().levelCompletionStarted());
        for (size_t i = 0; i < customer().fingersPoints.size(); ++i) {
            const plat::Vec3 seen = camera().WorldToViewportPoint(customer().fingersPoints[i]->transform().position());
            EXPECT_TRUE(seen.z > 0 && seen.x > 0.12f && seen.x < 0.88f && seen.y > 0.1f && seen.y < 0.9f)
                << "finger " << i << " at " << seen.x << " " << seen.y;
        }
    }
}

// The ring the customer holds out is a few pixels across from the counter's view: the entry
// brings the camera close to it, the ring near the middle of a phone's picture, before the ring
// goes to the table.
TEST_F(HandStepTest, TheEntryBringsTheCameraCloseToTheRingHeldOut) {
    engine().Service<plat::RenderService>().SetScreenSize(540, 1170);
    LoadWorn(handtest::kGoldRing);
    StartChoosing();
    const float fromCounter = glm::distance(CameraRig::instance->GetPos(CamView::startPos),
                                            customer().fingerPoint->transform().position());
    Prepare(true);
    RunSeconds(0.82);  // the camera has come; the ring is still on the finger
    AttachmentHolder* ring = dynamic_cast<AttachmentHolder*>(level().selectedAttachment.get());
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->transform().parent(), customer().fingerPoint->transform().parent());
    const plat::Vec3 at = ring->transform().position();
    EXPECT_LT(glm::distance(camera().transform().position(), at), fromCounter * 0.6f);
    const plat::Vec3 seen = camera().WorldToViewportPoint(at);
    EXPECT_TRUE(seen.z > 0 && std::fabs(seen.x - 0.5f) < 0.25f && std::fabs(seen.y - 0.5f) < 0.25f)
        << "ring at " << seen.x << " " << seen.y;
}

// While the rings fly from the table onto the fingers the customer's hand is in the picture:
// the camera turns to it early in its move, and the rings fly ahead of the camera (from behind
// the hand, the customer's own forearm filled the picture).
TEST_F(HandStepTest, TheHandIsSeenWhileTheRingsFlyOntoIt) {
    engine().Service<plat::RenderService>().SetScreenSize(540, 1170);
    Enter(handtest::kGoldRing);
    DragTo(ScreenOfAttach(0));
    ASSERT_FALSE(fitting().playing());
    const plat::Vec3 shoulder = customer().transform().Find("Body/RightArm")->position();
    double t = 0;
    int ringsSeen = 0, frames = 0;
    while (t < 0.8) {
        RunFrames(1);
        t += plat::test::kFrameTime;
        if (t < 0.3) continue;
        ++frames;
        SCOPED_TRACE("at " + std::to_string(t) + " s");
        const plat::Vec3 hand = camera().WorldToViewportPoint(customer().fingerPoint->transform().position());
        EXPECT_TRUE(hand.z > 0 && hand.x > 0.1f && hand.x < 0.9f && hand.y > 0.1f && hand.y < 0.9f)
            << hand.x << " " << hand.y << " " << hand.z;
        // Seen from the front: the shoulder lies beyond the hand, not between it and the camera.
        EXPECT_GT(camera().WorldToViewportPoint(shoulder).z, hand.z);
        const plat::Vec3 ring = camera().WorldToViewportPoint(piece().transform().position());
        if (ring.z > 0 && ring.x > 0 && ring.x < 1 && ring.y > 0 && ring.y < 1) ++ringsSeen;
    }
    EXPECT_GT(ringsSeen, frames / 2) << "the ring is out of the picture for most of its flight";
}

TEST_F(HandStepTest, DoneAfterTheFirstDiamondEndsOnceAndTheLooseOnesGoWithTempHolder) {
    Enter(handtest::kRoseRing);
    ASSERT_EQ(fitting().diamonds.size(), 2u);
    EXPECT_FALSE(hud().doneButton->activeSelf());  // nothing to accept yet
    DragTo(ScreenOfAttach(0));
    plat::GameObject* loose = fitting().currentDiamond.get();
    EXPECT_NE(loose, nullptr);
    // Done pressed twice in quick succession, and once more while the rings go on.
    TapDone();
    RunFrames(3);
    level().OnDoneButtonPressed();
    RunSeconds(0.3);
    level().OnDoneButtonPressed();
    RunSeconds(1.0);
    EXPECT_FALSE(fitting().playing());
    EXPECT_TRUE(level().levelCompletionStarted());
    int worn = 0;
    for (const auto& point : customer().fingersPoints)
        for (plat::GameObject* child : point->parent()->children())
            if (child->GetComponent<AttachmentHolder>()) ++worn;
    EXPECT_EQ(worn, 5);  // four copies and the piece, made once
    EXPECT_FALSE(loose->activeInHierarchy());
    EXPECT_EQ(DiamondsOn(piece().gameObject()), 1);
    RunSeconds(2.5);
    EXPECT_TRUE(CompletedOnce());
}

}  // namespace
