/*
 * Acts out gestures with a hint hand: swipes along the interface or between world points, flashes,
 * and plain placement. An operation that starts a movement first calls StopRoutine, then shows the
 * hand and passes one new sequence to Run, so rotine holds the only movement in progress. The
 * sequences are put together from hint::Phase steps such as Appear and Vanish. Positions take two
 * routes: anchored ones go through SetAnchored, screen pixels through SetScreen, with ScreenOf
 * turning world points into pixels first. moveBetween is the flag that lets some of the loops go
 * on.
 */
#include "presentation/SwipeHintImage.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/HintAnimateCanvas.h"
#include "presentation/HintPhase.h"

plat::InstanceSlot<SwipeHintImage> SwipeHintImage::instance;

namespace {

void Show(const plat::Ref<plat::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

plat::Vec2 LerpV(plat::Vec2 a, plat::Vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

// ---------------------------------------------------------------- lifecycle

void SwipeHintImage::Awake() {
    // A failed claim is only logged; this component still sets itself up below.
    if (!instance.Claim(this)) plat::LogError("hint error");
    canvasGroup = gameObject().GetComponent<plat::CanvasGroup>();
    hintAnimateCanvas = gameObject().GetComponent<HintAnimateCanvas>();
    myrect = &plat::EnsureRectTransform(gameObject());
}

void SwipeHintImage::Start() {
    // A camera set beforehand is kept.
    if (!mainCamera) mainCamera = plat::Camera::main();
}

void SwipeHintImage::OnDestroy() { instance.Release(this); }

// ---------------------------------------------------------------- small pieces

plat::Camera* SwipeHintImage::Cam() const {
    // Looked up on each use, so a camera that has gone away is replaced by the current main one.
    if (plat::Camera* cam = mainCamera.get()) return cam;
    return plat::Camera::main();
}

void SwipeHintImage::StopRoutine() {
    if (rotine) StopSequence(rotine);
    rotine = {};
    // The path tweens run on their own, apart from the sequence that started them; left alive they
    // would go on pulling the hand toward the old point.
    for (const plat::Tween& t : pathTweens_) t.Kill();
    pathTweens_.clear();
}

// Overwrites the handle without stopping what it held, so callers must run StopRoutine first or
// the earlier sequence would go on with no way to stop it.
void SwipeHintImage::Run(plat::Sequence sequence) { rotine = StartSequence(std::move(sequence)); }

void SwipeHintImage::ShowHand(bool shown) {
    if (plat::UiImage* image = targetImgRect.get()) image->gameObject().SetActive(shown);
}

bool SwipeHintImage::HandShown() const {
    plat::UiImage* image = targetImgRect.get();
    return image && image->gameObject().activeInHierarchy();
}

void SwipeHintImage::SetHandColor(plat::Color c) {
    if (plat::UiImage* image = targetImgRect.get()) image->color = c;
}

void SwipeHintImage::SetHandScale(float s) {
    if (plat::UiImage* image = targetImgRect.get()) image->transform().SetLocalScale(plat::Vec3(s));
}

void SwipeHintImage::SetAnchored(plat::Vec2 p) {
    if (plat::RectTransform* rect = myrect.get()) rect->SetAnchoredPosition(p);
}

plat::Vec2 SwipeHintImage::HandAnchoredPosition() const {
    plat::RectTransform* rect = myrect.get();
    // Zero also stands for a missing rectangle, so the caller cannot tell that from a hand at the
    // origin.
    return rect ? rect->anchoredPosition() : plat::Vec2(0.0f);
}

// Overlay positions are screen pixels; the depth of a screen point is kept only when asked.
void SwipeHintImage::SetScreen(plat::Vec3 p, bool withDepth) {
    plat::Transform& t = transform();
    // Without depth the object keeps its present z and only x and y change.
    t.SetPosition(withDepth ? p : plat::Vec3(p.x, p.y, t.position().z));
}

plat::Vec3 SwipeHintImage::ScreenOf(plat::Vec3 world) const {
    plat::Camera* cam = Cam();
    // With no camera at all the world point comes back unconverted.
    return cam ? cam->WorldToScreenPoint(world) : world;
}

// ---------------------------------------------------------------- primitives

plat::Sequence SwipeHintImage::Appear() {
    // Takes 0.3 seconds and leaves the hand at whiteColor and scale 1, where Vanish picks it up.
    co_await hint::Phase(0.3, [this](float t) {
        const float k = hint::Factor(t, 0.3f);
        SetHandColor(plat::Color::Lerp(clearcolor, whiteColor, k));
        SetHandScale(plat::Lerp(0.5f, 1.0f, k));
    });
}

plat::Sequence SwipeHintImage::Vanish() {
    co_await hint::Phase(0.5, [this](float t) {
        // The factor is over 0.3 seconds but the phase lasts 0.5, so the finished look is held for
        // the last 0.2 seconds as a pause between cycles.
        const float k = hint::Factor(t, 0.3f);
        SetHandColor(plat::Color::Lerp(whiteColor, clearcolor, k));
        SetHandScale(plat::Lerp(1.0f, 1.3f, k));
    });
}

plat::Sequence SwipeHintImage::MoveImage(plat::Vec2 startPos, plat::Vec2 endPos) {
    // Has no exit of its own and does not look at moveBetween: it runs until StopRoutine ends it.
    for (;;) {
        co_await Appear();  // the first one wherever the hand is
        co_await hint::Phase(0.75, [this, startPos, endPos](float t) {
            SetAnchored(LerpV(startPos, endPos, hint::Factor(t, 0.75f)));
        });
        co_await Vanish();
        // Moved back only after Vanish, so the jump to the start falls between two showings of the
        // hand.
        SetAnchored(startPos);
    }
}

plat::Sequence SwipeHintImage::MoveImageLoop(plat::Vec2 startPos, plat::Vec2 endPos) {
    SetAnchored(startPos);
    co_await hint::Phase(0.3, [this](float t) {
        SetHandScale(plat::Lerp(0.6f, 1.0f, hint::Factor(t, 0.3f)));
    });
    // Read once per round trip, so clearing the flag alone lets the current trip of two seconds
    // finish first.
    while (moveBetween) {
        co_await hint::Phase(1.0, [this, startPos, endPos](float t) {
            SetAnchored(LerpV(startPos, endPos, hint::Factor(t, 1.0f)));
        });
        co_await hint::Phase(1.0, [this, startPos, endPos](float t) {
            SetAnchored(LerpV(endPos, startPos, hint::Factor(t, 1.0f)));
        });
    }
    co_await hint::Phase(0.3, [this](float t) {
        SetHandScale(plat::Lerp(0.5f, 1.0f, hint::Factor(t, 0.3f)));
    });
}

plat::Sequence SwipeHintImage::MoveImagePoints(std::vector<plat::Vec2> points) {
    // The loop below starts at index 1, which needs a second point. The hand stays shown where it
    // was, as nothing has been moved yet.
    if (points.size() < 2) {
        plat::LogWarning("SwipeHintImage: a path needs at least two points");
        co_return;
    }
    SetAnchored(points[0]);
    co_await Appear();
    size_t next = 1;
    while (moveBetween) {
        const plat::Vec2 to = points[next];
        // Every frame of the window starts a fresh eased move toward the point.
        co_await hint::Phase(0.3, [this, to](float) {
            plat::RectTransform* rect = myrect.get();
            if (!rect) return;
            // Kept in the list so that StopRoutine can kill it. At 0.29 seconds each tween is just
            // shorter than the 0.3 second window.
            pathTweens_.push_back(plat::TweenProperty(
                *rect, &plat::RectTransform::anchoredPosition,
                &plat::RectTransform::SetAnchoredPosition, to, 0.29f));
            // Bounds the list on long runs. The entry dropped is the oldest: at 60 frames a second
            // it began about a second earlier, well past its 0.29 seconds.
            if (pathTweens_.size() > 64) pathTweens_.erase(pathTweens_.begin());
        });
        // Wraps to 1 and not 0, so the first point is only the starting place: three points are
        // visited as 1, 2, 1, 2. With two points the target stays at index 1.
        next = next + 1 < points.size() ? next + 1 : 1;
    }
    co_await hint::Phase(0.3, [this](float t) {
        SetHandColor(plat::Color::Lerp(whiteColor, clearcolor, hint::Factor(t, 0.3f)));
    });
}

plat::Sequence SwipeHintImage::MoveImageGlopalPosition(plat::Vec3 startPos, plat::Vec3 endPos) {
    for (;;) {
        SetScreen(startPos, true);
        if (!moveBetween) co_return;  // it ends where a cycle starts
        co_await Appear();
        // Looked at again because the flag may have changed during the 0.3 seconds of Appear; the
        // swipe is then skipped and the hand just fades out.
        if (moveBetween)
            co_await hint::Phase(0.75, [this, startPos, endPos](float t) {
                SetScreen(plat::Lerp(startPos, endPos, hint::Factor(t, 0.75f)), true);
            });
        co_await Vanish();
    }
}

plat::Sequence SwipeHintImage::MoveImageTransform(plat::Ref<plat::GameObject> trans1,
                                                  plat::Ref<plat::GameObject> trans2) {
    for (;;) {
        // Tested at the start of each cycle, so the loop ends quietly once either object is gone.
        if (!trans1 || !trans2) co_return;
        // Both ends are worked out afresh each cycle and then held for it: a target that moves, or
        // a moving camera, is caught up with at the next cycle and not in mid-swipe.
        const plat::Vec3 a = ScreenOf(trans1->transform().position());
        const plat::Vec3 b = ScreenOf(trans2->transform().position());
        SetScreen(a, false);
        if (!moveBetween) co_return;
        co_await Appear();
        if (moveBetween)
            co_await hint::Phase(0.75, [this, a, b](float t) {
                SetScreen(plat::Lerp(a, b, hint::Factor(t, 0.75f)), false);
            });
        co_await Vanish();
    }
}

plat::Sequence SwipeHintImage::FlashHandAnim(int count) {
    for (int i = 0; i < count; ++i) {
        co_await hint::Phase(0.5, [this](float t) {
            // Doubling t completes the fade in 0.5 seconds, the whole of this phase.
            SetHandColor(plat::Color::Lerp(clearcolor, whiteColor, plat::Clamp01(2 * t)));
        });
        co_await hint::Phase(0.65, [this](float t) {
            // The same 0.5 second fade in a 0.65 second phase, which leaves 0.15 seconds at
            // clearcolor before the next flash. After the last one the hand keeps that colour,
            // though its object is still active.
            SetHandColor(plat::Color::Lerp(whiteColor, clearcolor, plat::Clamp01(2 * t)));
        });
    }
}

// ---------------------------------------------------------------- operations

void SwipeHintImage::SwipeUp(float xpos) {
    StopRoutine();
    ShowHand(true);
    // Goes from moveYRange.x to moveYRange.y, and SwipeDown runs the same range backwards; x is
    // thus the lower end for the names to fit.
    Run(MoveImage({xpos, moveYRange.x}, {xpos, moveYRange.y}));
}

void SwipeHintImage::SwipeUpFromTo(float from, float to) {
    StopRoutine();
    ShowHand(true);
    // Takes its own heights instead of moveYRange and keeps the hand on the anchored x of 0.
    Run(MoveImage({0, from}, {0, to}));
}

void SwipeHintImage::SwipeDown(float xpos) {
    StopRoutine();
    ShowHand(true);
    // Unlike the upward swipe this also moves the tutorial holder back to its anchor.
    if (plat::RectTransform* holders = tutorialHolders.get()) holders->SetAnchoredPosition({0, 0});
    Run(MoveImage({xpos, moveYRange.y}, {xpos, moveYRange.x}));
}

void SwipeHintImage::SwipeRight(float yPos) {
    StopRoutine();
    ShowHand(true);
    Run(MoveImage({moveXRange.x, yPos}, {moveXRange.y, yPos}));
}

void SwipeHintImage::SwipeLeft(float yPos) {
    StopRoutine();
    ShowHand(true);
    // MoveImage fades in for the first time wherever the hand happens to be; placing it here makes
    // that first showing happen at the start of the swipe.
    SetAnchored({moveXRange.y, yPos});
    Run(MoveImage({moveXRange.y, yPos}, {moveXRange.x, yPos}));
}

void SwipeHintImage::SwipeLeftRight(float yPos) {
    StopRoutine();
    // Needed before Run: EndMovment leaves the flag false, and MoveImageLoop would then skip its
    // swings.
    moveBetween = true;
    ShowHand(true);
    if (plat::RectTransform* holders = tutorialHolders.get())
        holders->SetAnchoredPosition({0, yPos});
    // The first swing goes from moveXRange.y to moveXRange.x, the second one back.
    Run(MoveImageLoop({moveXRange.y, yPos}, {moveXRange.x, yPos}));
}

void SwipeHintImage::SwipeBetweenPoints(std::vector<plat::Vec2> points) {
    StopRoutine();
    // Without this a flag left false would end the path right after the hand appears at its first
    // point.
    moveBetween = true;
    ShowHand(true);
    Run(MoveImagePoints(std::move(points)));
}

void SwipeHintImage::SwipeFromTo(plat::Vec3 posTarget1, plat::Vec3 posTarget2) {
    StopRoutine();
    // The pulse of HintAnimateCanvas ends with its group at alpha 0, which would keep the hand
    // from being seen if it is this group.
    if (plat::CanvasGroup* group = canvasGroup.get()) group->alpha = 1;
    moveBetween = true;
    ShowHand(true);
    // Converted once, here: the swipe stays on the same pixels if the camera moves later.
    // SwipeFromToTransform is the one that converts again each cycle.
    Run(MoveImageGlopalPosition(ScreenOf(posTarget1), ScreenOf(posTarget2)));
}

void SwipeHintImage::SwipeFromToTransform(plat::GameObject* trans1, plat::GameObject* trans2) {
    StopRoutine();
    if (plat::CanvasGroup* group = canvasGroup.get()) group->alpha = 1;
    moveBetween = true;
    ShowHand(true);
    // The sequence holds references and not bare pointers, so it can notice when a target has been
    // destroyed.
    Run(MoveImageTransform(trans1, trans2));
}

// Ends the movement and hides the hand but leaves the text and arrows as they are; StopHand hides
// those too.
void SwipeHintImage::EndMovment() {
    StopRoutine();
    moveBetween = false;
    ShowHand(false);
}

void SwipeHintImage::ResetHand() {
    // Does not stop a running sequence, which would write its own position, colour or scale again
    // on its next frame.
    SetAnchored({0, 0});
    SetHandColor(whiteColor);
    SetHandScale(1);
}

void SwipeHintImage::FlashHand(int countValue) {
    StopRoutine();
    ShowHand(true);
    // The anchored origin is the difference from FlashHandInSamePos, which flashes wherever the
    // hand stands.
    SetAnchored({0, 0});
    Run(FlashHandAnim(countValue));
}

void SwipeHintImage::FlashHandInSamePos(int countValue) {
    StopRoutine();
    ShowHand(true);
    Run(FlashHandAnim(countValue));
}

void SwipeHintImage::ChangeHandPos(plat::Vec3 posTarget) {
    ShowHand(true);
    // Leaves any running sequence alone, so a swipe in progress will move the hand away again. The
    // overload with flashCounts stops it first.
    SetScreen(ScreenOf(posTarget), false);
}

void SwipeHintImage::ChangeHandPos(plat::Vec3 posTarget, int flashCounts) {
    StopRoutine();
    ShowHand(true);
    SetScreen(ScreenOf(posTarget), false);
    // A count of zero or less places the hand without flashing it or changing its colour.
    Run(FlashHandAnim(flashCounts));
}

void SwipeHintImage::ChangeHandPos(plat::RectTransform& posTarget) {
    StopRoutine();
    ShowHand(true);
    const plat::Transform& t = posTarget.transform();
    SetScreen(t.TransformPoint(t.position()), false);
}

void SwipeHintImage::ChangeHandPosUI(plat::Vec3 pos) {
    ShowHand(true);
    // The point is taken as screen pixels already and does not pass through the camera; only x and
    // y are used.
    SetScreen(pos, false);
}

void SwipeHintImage::ChangeHandPosAnchorUI(plat::Vec2 anchorPos) {
    ShowHand(true);
    SetAnchored(anchorPos);
}

void SwipeHintImage::StopHand() {
    // Comes before the hiding so that no sequence or path tween goes on moving a hidden hand.
    // moveBetween keeps its value, and the operations that depend on it set it themselves.
    StopRoutine();
    ShowHand(false);
    Show(hintHolder, false);
    Show(horizontalArrows, false);
    Show(cutArrows, false);
    Show(loopingArrows, false);
    Show(dragArrows, false);
}

void SwipeHintImage::SetHorizontalArrowsState(bool value) { Show(horizontalArrows, value); }
void SwipeHintImage::SetCutArrowsState(bool value) { Show(cutArrows, value); }
void SwipeHintImage::SetloopingArrowsState(bool value) { Show(loopingArrows, value); }
void SwipeHintImage::SetDragArrowsState(bool value) { Show(dragArrows, value); }

void SwipeHintImage::SetHandText(const std::string& value) {
    // The holder is shown even when there is no text component to fill.
    Show(hintHolder, true);
    if (plat::UiText* text = hintText.get()) text->SetText(value);
}

void SwipeHintImage::DisableHintText() { Show(hintHolder, false); }

plat::RectTransform* SwipeHintImage::GetCuttedLineRect() const {
    plat::GameObject* arrows = cutArrows.get();
    // nullptr when there are no cut arrows, which SetCutArrowPos relies on to do nothing.
    return arrows ? &plat::EnsureRectTransform(*arrows) : nullptr;
}

void SwipeHintImage::SetCutArrowPos(plat::Vec2 pos, plat::Quat rotation) {
    plat::RectTransform* rect = GetCuttedLineRect();
    if (!rect) return;
    rect->SetAnchoredPosition(pos);
    // The position is relative to the anchor, while the rotation is set through the transform.
    rect->transform().SetRotation(rotation);
}

void SwipeHintImage::Fields(plat::FieldVisitor& f) {
    f("moveYRange", moveYRange)("moveXRange", moveXRange)("targetImgRect", targetImgRect)(
        "mainCamera", mainCamera)("hintText", hintText)("hintHolder", hintHolder)(
        "horizontalArrows", horizontalArrows)("cutArrows", cutArrows)("loopingArrows",
                                                                       loopingArrows)(
        "dragArrows", dragArrows)("tutorialHolders", tutorialHolders)("canvasGroup", canvasGroup)(
        "hintAnimateCanvas", hintAnimateCanvas)("moveBetween", moveBetween)("myrect", myrect);
    // The colours are visited as Vec4 copies and written back afterwards, so that values the
    // visitor stores in the copies reach the fields.
    plat::Vec4 clear = clearcolor.ToVec4(), white = whiteColor.ToVec4();
    f("clearcolor", clear)("whiteColor", white);
    clearcolor = plat::Color::FromVec4(clear);
    whiteColor = plat::Color::FromVec4(white);
}
