// The holder step of a shelf order in the real workshop scene, driven by scripted touches:
// choosing a piece, panning, the box phase and its colours, both ways of fitting diamonds, the
// level's end, and the presses that must not count twice.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "steps/holder/BoxColorSelectButton.h"
#include "tests/steps/holder/holder_scene_fixture.h"

namespace {

using holdertest::Step;

// Takes the step through its phases with Enter, ChoosePiece and ConfirmBox, in that order, because
// each one runs scene time until the next phase can accept input. A piece is found by shelf item
// id and type. The type decides the ending: an attach piece waits for one tap that seats all its
// diamonds, while a drag piece takes them one at a time on its markers. The helpers here turn
// world positions into touches and count diamonds, and the tests then compare the step, the hud
// and the level, which share the chosen piece and box.
class HolderStepTest : public holdertest::HolderSceneFixture {
protected:
    // The camera pans along its local z, the same axis LookAt moves, so this one number tells
    // where the view is.
    float CamZ() { return camera().transform().localPosition().z; }
    bool Marked(AttachmentHolder& p) { return p.outline->enabled(); }
    // The diamond and the copies made of it (made beside it, under the step once it has left
    // its display case).
    int DiamondCopies() {
        plat::GameObject* parent = &holder().gameObject();
        // rfind(name, 0) == 0 is a "starts with" test, so copies whose names extend the original's
        // are counted along with it. Inactive diamonds and deeper descendants are left out.
        int n = 0;
        if (parent)
            for (plat::GameObject* o : parent->children())
                if (o->name().rfind(diamondName, 0) == 0 && o->activeSelf()) ++n;
        return n;
    }
    // A point on the screen where a tap hits no piece (the wall beside the shelves).
    plat::Vec2 Nothing() {
        // Probes a grid of points, 10 pixels apart across the screen at three heights, and returns
        // the first whose ray misses the attachment layer.
        auto& physics = engine().Service<plat::PhysicsWorld>();
        plat::RaycastHit hit;
        for (float x = 5; x < camera().pixelWidth(); x += 10)
            for (float y : {0.3f, 0.5f, 0.7f}) {
                const plat::Vec2 p{x, camera().pixelHeight() * y};
                if (!physics.Raycast(camera().ScreenPointToRay(p), hit, 20, holder().attachmentLayer)) return p;
            }
        // Reached when every probed point hits a piece. This corner was not probed itself, so it
        // carries no promise of being empty.
        return {0, 0};
    }
    // The drag takes 0.3 seconds and the run 0.5, which leaves 0.2 seconds after the release for
    // the step to seat the diamond or send it back.
    void DragTo(plat::GameObject& diamond, plat::Vec2 to) {
        const plat::Vec2 from = Screen(diamond.transform().position());
        input().Drag({from, (from + to) * 0.5f, to}, 0.3);
        RunSeconds(0.5);
    }
    // Call this before DiamondCopies: an empty name is a prefix of every name, so all active
    // children of the step would be counted.
    void RememberDiamond() { diamondName = display().diamond->name(); }
    std::string diamondName;
};

// Both pieces carry id 5 and differ in type, so the switch from one to the other shows that
// selection follows the tapped object and not its id.
TEST_F(HolderStepTest, TapsMarkUnmarkAndSwitchPiecesAndATapOnNothingIsIgnored) {
    Enter();
    AttachmentHolder* a = Piece(5, Attachmenttype::attach);
    AttachmentHolder* b = Piece(5, Attachmenttype::drag);
    ASSERT_TRUE(a && b);

    input().Tap(Nothing());
    RunFrames(3);
    EXPECT_EQ(holder().attachmentHolder.get(), nullptr);
    EXPECT_FALSE(DoneShown());

    TapObject(a->gameObject());
    EXPECT_EQ(holder().attachmentHolder.get(), a);
    EXPECT_TRUE(Marked(*a));
    EXPECT_TRUE(DoneShown());

    TapObject(b->gameObject());
    EXPECT_EQ(holder().attachmentHolder.get(), b);
    EXPECT_FALSE(Marked(*a));
    EXPECT_TRUE(Marked(*b));

    TapObject(b->gameObject());  // the selected one again: no selection, Done off
    EXPECT_EQ(holder().attachmentHolder.get(), nullptr);
    EXPECT_FALSE(Marked(*b));
    EXPECT_FALSE(DoneShown());
    // The size is checked after half a second, while the selection and the outline must already be
    // right straight after the tap.
    RunSeconds(0.5);
    EXPECT_NEAR(b->transform().localScale().x, 1.0f, 1e-3f);  // back to its size
}

// The two ranges differ widely: about 0.67 units while choosing a piece (0.88 to 1.55) and about
// 3.21 in the box phase (-1.583 to 1.628). Testing both catches a range that was not switched with
// the phase.
TEST_F(HolderStepTest, PanningNeedsAHorizontalSwipeAndStopsAtTheLimitsInBothPhases) {
    Enter();
    const float w = float(camera().pixelWidth()), h = float(camera().pixelHeight());
    const plat::Vec2 mid{w * 0.5f, h * 0.55f};
    struct Case {
        const char* what;
        std::vector<plat::Vec2> path;
        double seconds;
        bool pans;
    };
    // A finger that moves less than the threshold in all, or mostly up, or far to one side.
    const Case cases[] = {
        // (the camera starts at the right end of its range for a ring: swipes go left)
        {"below the threshold", {mid, mid - plat::Vec2(0.8f, 0)}, 0.2, false},
        {"mostly vertical", {mid, mid + plat::Vec2(-60, 400)}, 0.3, false},
        {"horizontal", {mid, mid - plat::Vec2(200, 0)}, 0.3, true},
    };
    for (const Case& c : cases) {
        // Measured afresh for each case, so a pan in one does not count in the next. The vertical
        // case moves 60 pixels sideways, yet its 400 pixels upwards must keep the camera still.
        const float before = CamZ();
        input().Drag(c.path, c.seconds);
        RunSeconds(c.seconds + 0.1);
        EXPECT_EQ(std::fabs(CamZ() - before) > 1e-4f, c.pans) << c.what;
    }
    // Four swipes in a row give enough travel to reach a limit, and any left over push against it,
    // so the exact comparisons also show that the camera does not go past.
    auto swipeFar = [&](float dx) {
        for (int i = 0; i < 4; ++i) {
            input().Drag({mid, mid + plat::Vec2(dx, 0)}, 0.6);
            RunSeconds(0.7);
        }
    };
    swipeFar(400);
    EXPECT_FLOAT_EQ(CamZ(), 1.55f);
    swipeFar(-400);
    EXPECT_FLOAT_EQ(CamZ(), 0.88f);

    ChoosePiece(*Piece(5, Attachmenttype::attach));
    swipeFar(400);
    EXPECT_FLOAT_EQ(CamZ(), 1.628f);
    swipeFar(-400);
    EXPECT_FLOAT_EQ(CamZ(), -1.583f);
}

// Tapping another box moves the outline and boxHolder to it, but the colour still goes to the
// chosen piece's own box, and confirming sets boxHolder back to that box.
TEST_F(HolderStepTest, TheBoxPhaseRecoloursThePiecesOwnBoxWhicheverBoxIsTapped) {
    Enter();
    AttachmentHolder& piece = *Piece(5, Attachmenttype::attach);
    BoxContainerHolder& own = *piece.boxContainerHolder;
    ChoosePiece(piece);
    EXPECT_TRUE(hud().colorSizeSelectPanel->activeSelf());
    // The panel marks the box's colour.
    ASSERT_NE(BoxColours().selectedButton.get(), nullptr);
    EXPECT_EQ(BoxColours().selectedButton->id, own.colorId);

    BoxContainerHolder* other = nullptr;
    for (BoxContainerHolder* b : engine().FindObjectsOfType<BoxContainerHolder>())
        if (b != &own && !other) other = b;
    TapObject(other->gameObject());
    EXPECT_EQ(holder().boxHolder.get(), other);
    EXPECT_TRUE(other->outline->enabled());

    // The second child has id 1, as buttons are numbered in child order, so colorId 1 and
    // containersMaterials[1] are expected below.
    auto* red = BoxColours().gameObject().children()[1]->GetComponent<BoxColorSelectButton>();
    red->OnButtonPressed();
    EXPECT_EQ(own.colorId, 1);
    EXPECT_EQ(own.rendererItems[0].rend->sharedMaterials()[0], holder().colorData.containersMaterials[1]);
    EXPECT_EQ(BoxColours().selectedButton.get(), red);

    ConfirmBox();
    EXPECT_FALSE(hud().colorSizeSelectPanel->activeSelf());
    EXPECT_EQ(holder().boxHolder.get(), &own);
    EXPECT_EQ(level().boxContainerHolder.get(), &own);
    EXPECT_EQ(level().attachmentHolder.get(), &piece);
    EXPECT_EQ(piece.gameObject().parent(), &own.gameObject());
    // The box rests at the attach point plus its own offset, so comparing with the bare point
    // would fail for any box whose offset is not zero.
    const plat::Vec3 table = holder().boxAttachPoint->transform().position() + own.attachToTableOffset;
    EXPECT_LT(glm::distance(own.transform().position(), table), 1e-3f);
}

// Colour ids are collected in the same search order before and after, so the two lists can be
// compared box by box.
TEST_F(HolderStepTest, AColourWithNoPieceChosenChangesNoBoxButMovesTheMark) {
    Enter();
    std::vector<int> before;
    for (BoxContainerHolder* b : engine().FindObjectsOfType<BoxContainerHolder>()) before.push_back(b->colorId);
    auto* button = BoxColours().gameObject().children()[3]->GetComponent<BoxColorSelectButton>();
    button->OnButtonPressed();
    std::vector<int> after;
    for (BoxContainerHolder* b : engine().FindObjectsOfType<BoxContainerHolder>()) after.push_back(b->colorId);
    EXPECT_EQ(before, after);
    EXPECT_EQ(BoxColours().selectedButton.get(), button);
    EXPECT_TRUE(button->checkMarkImage->activeSelf());
}

TEST_F(HolderStepTest, BoxPanelButtonsAreNumberedInChildOrderAndMinusOneKeepsTheSelection) {
    Enter();
    const auto& children = BoxColours().gameObject().children();
    // One button per container material keeps every button id a valid index into that list.
    ASSERT_EQ(children.size(), holder().colorData.containersMaterials.size());
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->GetComponent<BoxColorSelectButton>()->id, int(i));
    BoxColours().SelectObjectWithId(4);
    BoxColorSelectButton* four = BoxColours().selectedButton.get();
    // -1 matches no button: the old check mark goes off, but selectedButton still points at button
    // 4. Code that reads selectedButton therefore cannot take it as proof that a mark is visible.
    BoxColours().SelectObjectWithId(-1);
    EXPECT_FALSE(four->checkMarkImage->activeSelf());
    EXPECT_EQ(BoxColours().selectedButton.get(), four);
}

// The original diamond is used as well as its copies: two settings need two diamonds in all, so
// one copy is enough.
TEST_F(HolderStepTest, AttachMakesADiamondPerPositionAndOneTapSeatsThemAll) {
    Enter(0);  // earrings: two settings
    AttachmentHolder& piece = *Piece(0, Attachmenttype::attach);
    // Taken while the diamond is still in its case, before the later phases move and copy it.
    RememberDiamond();
    ChoosePiece(piece);
    ConfirmBox();
    ASSERT_TRUE(holder().waitingForTap());
    EXPECT_TRUE(hud().tapToOpenPanel->activeSelf());
    ASSERT_EQ(holder().diamonds.size(), piece.attachPositions.size());
    EXPECT_EQ(DiamondCopies(), int(piece.attachPositions.size()));
    EXPECT_FALSE(display().diamondPos->activeSelf());  // the case is left empty

    ClearVibrations();
    hud().OnTapToOpenPressed();
    hud().OnTapToOpenPressed();  // a second press of the same button does nothing more
    RunSeconds(0.8);
    EXPECT_TRUE(level().levelCompletionStarted());
    // One 50 comes from the step and one from the level. A second press that counted would
    // lengthen this list.
    EXPECT_EQ(vibrations(), (std::vector<int>{50, 50}));  // the step's and the level's, once
    for (size_t i = 0; i < piece.attachPositions.size(); ++i) {
        plat::GameObject* d = holder().diamonds[i].get();
        // Diamonds and positions pair up by index: diamond i becomes a child of position i and
        // sits at its origin.
        EXPECT_EQ(d->parent(), piece.attachPositions[i].get());
        EXPECT_LT(glm::length(d->transform().localPosition()), 1e-3f);
    }
}

TEST_F(HolderStepTest, DragFillsPositionsOneByOneAndAMissReturnsTheDiamond) {
    Enter(0);
    AttachmentHolder& piece = *Piece(0, Attachmenttype::drag);
    ChoosePiece(piece);
    ConfirmBox();
    ASSERT_TRUE(holder().playing());
    ASSERT_FALSE(holder().selectingAttachble);
    ASSERT_EQ(holder().diamonds.size(), piece.attachPositions.size());
    EXPECT_TRUE(piece.attachmentsHolder->activeSelf());
    EXPECT_FALSE(DoneShown());

    // Dropped on the empty table: back where it was picked up, as it was turned then.
    plat::GameObject* first = holder().currentDiamond.get();
    const plat::Vec3 pos = first->transform().position();
    const plat::Quat rot = first->transform().rotation();
    DragTo(*first, {camera().pixelWidth() * 0.1f, camera().pixelHeight() * 0.2f});
    EXPECT_LT(glm::distance(first->transform().position(), pos), 1e-4f);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped; a value near 1 means the same orientation.
    EXPECT_GT(std::fabs(glm::dot(first->transform().rotation(), rot)), 0.9999f);
    EXPECT_EQ(holder().diamonds.size(), piece.attachPositions.size());

    const auto& markers = piece.attachmentsHolder->children();
    DragTo(*first, Screen(markers[0]->transform().position()));
    // A seated diamond hangs under the piece itself and not under the marker, so it stays visible
    // when the markers are hidden at the end.
    EXPECT_EQ(first->parent(), &piece.gameObject());
    EXPECT_EQ(holder().diamonds.size(), piece.attachPositions.size() - 1);
    // Done appears once one diamond is in place, which lets the player finish with settings still
    // empty.
    EXPECT_TRUE(DoneShown());
    EXPECT_FALSE(level().levelCompletionStarted());

    // The same marker again takes the last one, and the piece is done by itself.
    plat::GameObject* second = holder().currentDiamond.get();
    ASSERT_NE(second, first);
    DragTo(*second, Screen(markers[0]->transform().position()));
    EXPECT_TRUE(holder().finished());
    EXPECT_FALSE(DoneShown());
    RunSeconds(0.1);
    EXPECT_TRUE(level().levelCompletionStarted());
    EXPECT_FALSE(piece.attachmentsHolder->activeSelf());
}

// Of three diamonds one is placed and two remain in the list, so diamonds[0] is one that was never
// seated. Ending early hides it and keeps the seated one. The second Done arrives a frame later,
// when the drag has already ended.
TEST_F(HolderStepTest, DoneAfterTheFirstDiamondEndsTheDragAndHidesTheRest) {
    Enter(2);  // a necklace: three settings
    AttachmentHolder& piece = *Piece(2, Attachmenttype::drag);
    ChoosePiece(piece);
    ConfirmBox();
    plat::GameObject* first = holder().currentDiamond.get();
    DragTo(*first, Screen(piece.attachmentsHolder->children()[0]->transform().position()));
    ASSERT_EQ(holder().diamonds.size(), 2u);
    plat::GameObject* left = holder().diamonds[0].get();
    PressDone();
    PressDone();
    RunSeconds(0.2);
    EXPECT_TRUE(level().levelCompletionStarted());
    EXPECT_FALSE(left->activeInHierarchy());
    EXPECT_TRUE(first->activeInHierarchy());
}

TEST_F(HolderStepTest, DoneTwiceInAFrameStartsEachPhaseOnce) {
    Enter(0);
    AttachmentHolder& piece = *Piece(0, Attachmenttype::attach);
    RememberDiamond();
    // ChoosePiece presses Done just once, so its steps are written out here with two presses
    // before any frame runs. The waits of 1.8 and 2.2 seconds match those of ChoosePiece and
    // ConfirmBox.
    TapObject(piece.gameObject());
    hud().OnDoneButtonPressed();
    hud().OnDoneButtonPressed();
    RunSeconds(1.8);
    EXPECT_EQ(holder().selectingSteps, Step::SelectingSteps::selectingContainer);
    EXPECT_TRUE(holder().playing());
    hud().OnDoneButtonPressed();
    hud().OnDoneButtonPressed();
    RunSeconds(2.2);
    EXPECT_TRUE(holder().waitingForTap());
    // Catches a phase that started twice, since a second round of copying would leave more than
    // two diamonds.
    EXPECT_EQ(DiamondCopies(), int(piece.attachPositions.size()));
    EXPECT_FALSE(level().levelCompletionStarted());
}

// Enter cannot be used here: it loads the scene itself and asserts that the step is playing, while
// the entries have to be removed after loading and before the step begins.
TEST_F(HolderStepTest, WithoutAShelfPlaceForTheOrderTheStepSaysSoAndNeverPlays) {
    PlayerPrefs::SetInt("lastScinarioSaveID", 1);
    PlayerPrefs::SetInt("shelfAttachedSaveID", 5);
    Load(2);
    std::erase_if(holder().shelfItemPositions,
                  [](const Step::ShelfItemPositions& p) { return p.type == ShelfItemType::ring; });
    StartChoosing();
    level().gameStep = GameSteps::polishingDiamond;
    level().OnNextButtonPressed();
    // Longer than the 1.2 seconds Enter allows, so a step that is merely slow to start would be
    // noticed.
    RunSeconds(2);
    EXPECT_FALSE(holder().playing());
    EXPECT_EQ(log.CountContaining("no shelfItemPositions entry for shelf item type 5"), 1);
    hud().OnDoneButtonPressed();
    RunFrames(2);
    EXPECT_FALSE(level().levelCompletionStarted());
}

TEST_F(HolderStepTest, EveryShelfItemOfTheContentHasAPieceWithItsOwnBoxAndAPlace) {
    Enter();
    EXPECT_EQ(log.CountContaining("requestItems["), 0);
    for (AttachmentHolder* p : Pieces()) {
        EXPECT_FALSE(p->attachPositions.empty()) << p->gameObject().name();
        // One marker per position matters for drag pieces, where the positions set how many
        // diamonds are made and the markers are where they are dropped.
        EXPECT_EQ(p->attachPositions.size(), p->attachmentsHolder->children().size());
    }
}

}  // namespace
