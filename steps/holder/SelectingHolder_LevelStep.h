#pragma once
// The last crafting step of a shelf order: mounting the polished diamond in a jewellery piece.
// Three phases: the player pans along the shelves with horizontal swipes, taps a piece and
// presses Done; the drawers open, the piece jumps into its own gift box, the box colour panel
// appears and Done confirms; the box jumps onto the work table and the diamond is multiplied
// into one copy per attach position, which one tap on "Attach!" seats at once (`attach`) or the
// player drags one by one onto the piece (`drag`). Then the level manager ends the level.
// Input is read only while the step is playing, which it is not during any of its sequences.
#include <cstdint>
#include <vector>

#include "core/ContentEnums.h"
#include "core/ContentRecords.h"
#include "core/LevelStep.h"
#include "core/StepRoles.h"
#include "platform/input/touch.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

class AttachmentHolder;
class BoxContainerHolder;
class DiamondHolder;
class DrawerHolder;

class SelectingHolder_LevelStep : public LevelStep,
                                  public ColorChangingStep,
                                  public HolderChoiceStep {
    PLAT_COMPONENT(SelectingHolder_LevelStep)
public:
    enum class SelectingSteps : std::int32_t { selectingAttachment = 0, selectingContainer = 1 };

    // Where the camera stands (its world z) to face the shelf of one piece type.
    struct ShelfItemPositions {
        ShelfItemType type = ShelfItemType::earings;
        plat::Ref<plat::GameObject> pos;
        void Fields(plat::FieldVisitor& f) { f("type", type)("pos", pos); }
    };

    plat::Ref<plat::GameObject> drawerTrans;
    plat::Ref<DrawerHolder> drawerHolder;
    ColorData colorData;
    std::vector<ShelfItemPositions> shelfItemPositions;
    plat::LayerMask attachmentLayer = 0;
    plat::LayerMask dragLayer = 0;
    plat::LayerMask boxHolderLayer = 0;
    plat::Vec2 cameraMoveRangeAttachments{0.88f, 1.55f};  // camera local z while choosing a piece
    plat::Vec2 cameraMoveRangeBoxes{-1.583f, 1.628f};     // camera local z while choosing a box
    float camMoveSpeed = 4.0f;                            // units per second
    float SWIPE_THRESHOLD = 1.0f;                         // screen pixels per frame
    plat::Ref<plat::GameObject> boxAttachPoint;
    float castDistanceOfsset = -0.2f;
    plat::Ref<plat::GameObject> tempHolder;
    plat::Ref<plat::GameObject> diamondWaitPoint;
    plat::Ref<plat::GameObject> camZoomPos;
    plat::Ref<plat::GameObject> mainLight;
    plat::Touch touch;
    plat::Ref<plat::Camera> mainCam;
    plat::RaycastHit hit;
    float castDistance = 0;
    plat::Vec2 fingerDown{0.0f}, fingerUp{0.0f};
    plat::Ref<AttachmentHolder> attachmentHolder;
    plat::Ref<AttachmentHolder> tempAttachment;
    plat::Ref<BoxContainerHolder> tempContainer;
    plat::Ref<BoxContainerHolder> boxHolder;
    SelectingSteps selectingSteps = SelectingSteps::selectingAttachment;
    plat::Vec2 cameraMoveRange{0.88f, 1.55f};
    plat::Vec3 tempScale{1.0f};
    plat::Ref<DiamondHolder> diamondHolder;
    bool selectingAttachble = false;
    plat::Vec3 startPos{0.0f};
    plat::Quat startRot{1, 0, 0, 0};
    plat::Ref<plat::GameObject> currentDiamond;
    std::int32_t diamondsAdded = 0, totalDiamonds = 0;
    std::vector<plat::Ref<plat::GameObject>> diamonds;
    plat::Ref<plat::GameObject> tempHit;  // not used
    ShelfItemType shelfItemType = ShelfItemType::earings;
    // The frame the camera pans in: at the start the camera is put under it (keeping its
    // pose), so that its local z runs along the shelves and drawers. None: its own parent.
    plat::Ref<plat::GameObject> cameraHolder;

    void OnStepStartPlaying(bool shwhint) override;
    void OnStepStopPlaying() override;
    void OnDoneButtonPressed() override;
    void OnTapToActionPressed() override;
    // A box colour button: recolours the selected piece's own box (nothing without a piece).
    void ColorChanged(int id) override;
    void SetShelfItemType(ShelfItemType type) override { shelfItemType = type; }
    AttachmentHolderBase* ChosenAttachmentHolder() override;

    // `diamonds` becomes the diamond followed by copies made beside it, one per attach
    // position of the chosen piece; with `slide` each copy slides 0.25 s to a random spot
    // within 0.1 of it.
    void FillDiamonds(plat::GameObject& diamond, bool slide);

    // What a player can see of the step (tests and the autoplay driver read it).
    bool playing() const { return isPlaying; }
    bool waitingForTap() const { return waitingForTap_; }
    bool finished() const { return finished_; }

    void Start() override;
    void Update() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence StartRoutine();
    plat::Sequence BoxRoutine();
    plat::Sequence TableRoutine();
    void SwipeCheck();
    void Pan(float direction);
    void HandleTap(plat::Vec2 screen);
    void SelectHolder(plat::Vec2 screen);
    void SelectBox(plat::Vec2 screen);
    void PickUp();
    void Move(plat::Vec2 screen);
    void Release(plat::Vec2 screen);
    void Finish();
    plat::Camera* Cam();

    bool waitingForTap_ = false;
    bool finished_ = false;
};
