#pragma once
// The shared hint hand of the tutorial overlay: swipes in a direction, swings back and forth,
// walks a path, flashes in place or sits on a spot, with four arrow groups and a text bubble.
// At most one hand sequence runs: every operation marked "stops" ends the running one first,
// so steps can switch hints freely. Showing or hiding the hand switches the object of
// targetImgRect; its colour and scale are animated. Positions are anchored positions of the
// hand's own rectangle or overlay (screen) positions, as each operation says.
#include <vector>

#include "platform/core/instance_slot.h"
#include "platform/render/camera.h"
#include "platform/render/color.h"
#include "platform/sequence/behaviour.h"
#include "platform/tween/tween.h"

namespace plat {
class UiImage;
class UiText;
class RectTransform;
class CanvasGroup;
}  // namespace plat
class HintAnimateCanvas;

class SwipeHintImage : public plat::Behaviour {
    PLAT_COMPONENT(SwipeHintImage)
public:
    static plat::InstanceSlot<SwipeHintImage> instance;

    plat::Vec2 moveYRange{-200.0f, 200.0f};
    plat::Vec2 moveXRange{-125.0f, 125.0f};
    plat::Ref<plat::UiImage> targetImgRect;
    plat::Ref<plat::Camera> mainCamera;
    plat::Ref<plat::UiText> hintText;
    plat::Ref<plat::GameObject> hintHolder;
    plat::Ref<plat::GameObject> horizontalArrows, cutArrows, loopingArrows, dragArrows;
    plat::Ref<plat::RectTransform> tutorialHolders;
    plat::SequenceHandle rotine;
    plat::Ref<plat::CanvasGroup> canvasGroup;
    plat::Ref<HintAnimateCanvas> hintAnimateCanvas;
    plat::Color clearcolor{1, 1, 1, 0};
    plat::Color whiteColor{1, 1, 1, 0.75f};
    bool moveBetween = false;
    plat::Ref<plat::RectTransform> myrect;

    // ---- straight swipes (anchored), repeating until stopped
    void SwipeUp(float xpos);
    void SwipeUpFromTo(float from, float to);
    void SwipeDown(float xpos);
    void SwipeRight(float yPos);
    void SwipeLeft(float yPos);
    // ---- looping movements (set moveBetween; EndMovment clears it)
    void SwipeLeftRight(float yPos);
    void SwipeBetweenPoints(std::vector<plat::Vec2> points);
    void SwipeFromTo(plat::Vec3 posTarget1, plat::Vec3 posTarget2);
    void SwipeFromToTransform(plat::GameObject* trans1, plat::GameObject* trans2);
    void EndMovment();
    // ---- flashes and placement
    void ResetHand();
    void FlashHand() { FlashHand(20); }
    void FlashHand(int countValue);
    void FlashHandInSamePos(int countValue);
    void ChangeHandPos(plat::Vec3 posTarget);
    void ChangeHandPos(plat::Vec3 posTarget, int flashCounts);
    void ChangeHandPos(plat::RectTransform& posTarget);
    void ChangeHandPosUI(plat::Vec3 pos);
    void ChangeHandPosAnchorUI(plat::Vec2 anchorPos);
    void StopHand();
    // ---- arrows and bubble
    void SetHorizontalArrowsState(bool value);
    void SetCutArrowsState(bool value);
    void SetloopingArrowsState(bool value);
    void SetDragArrowsState(bool value);
    void SetHandText(const std::string& value);
    void DisableHintText();
    plat::RectTransform* GetCuttedLineRect() const;
    void SetCutArrowPos(plat::Vec2 pos, plat::Quat rotation);

    // The hand's anchored position (tests and the autoplay driver read it).
    plat::Vec2 HandAnchoredPosition() const;
    bool HandShown() const;
    bool Running() const { return IsRunning(rotine); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    void StopRoutine();
    void Run(plat::Sequence sequence);
    void ShowHand(bool shown);
    void SetHandColor(plat::Color c);
    void SetHandScale(float s);
    void SetAnchored(plat::Vec2 p);
    void SetScreen(plat::Vec3 p, bool withDepth);
    plat::Vec3 ScreenOf(plat::Vec3 world) const;
    plat::Camera* Cam() const;

    plat::Sequence MoveImage(plat::Vec2 startPos, plat::Vec2 endPos);
    plat::Sequence MoveImageLoop(plat::Vec2 startPos, plat::Vec2 endPos);
    plat::Sequence MoveImagePoints(std::vector<plat::Vec2> points);
    plat::Sequence MoveImageGlopalPosition(plat::Vec3 startPos, plat::Vec3 endPos);
    plat::Sequence MoveImageTransform(plat::Ref<plat::GameObject> trans1,
                                      plat::Ref<plat::GameObject> trans2);
    plat::Sequence FlashHandAnim(int count);
    plat::Sequence Appear();
    plat::Sequence Vanish();

    std::vector<plat::Tween> pathTweens_;
};
