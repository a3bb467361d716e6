#include "steps/hand/AttachingUserHandedDiamond_LevelStep.h"

#include <algorithm>
#include <cmath>

#include "core/LevelInterface.h"
#include "core/LevelManager.h"
#include "core/Vibration.h"
#include "customer/CharcterHolder.h"
#include "customer/SatsficationBar.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/particles/particle_system.h"
#include "platform/render/render_service.h"
#include "platform/tween/tweens.h"
#include "platform/ui/event_system.h"
#include "presentation/AudioManagerMain.h"
#include "presentation/CameraRig.h"
#include "presentation/SwipeHintImage.h"
#include "screens/UIManager.h"
#include "steps/choosing/DiamondHolder.h"
#include "steps/holder/AttachmentHolder.h"

namespace {

constexpr float kRayLength = 20.0f;
constexpr float kRealStoneScale = 0.4f;   // the ideal shape is shown smaller than a cut stone
// A finger piece grows on the table and shrinks back on a finger to the size it was worn at:
// the ring the customer holds out and the rings put back on fit the fingers alike.
constexpr float kTableScale = 4.0f;
constexpr float kFingerScale = 0.25f;
// The camera from the main finger: in front of the held-out hand and above it, on the shop's
// side, so that the hand and the rings are seen with the customer behind them (from behind the
// hand the forearm filled the picture). It turns to the hand early in its move, so the rings are
// seen flying onto the fingers.
const plat::Vec3 kFingerView = plat::Vec3(-0.12f, 0.15f, -0.44f);
constexpr float kTurnSeconds = 0.35f;
// How far the camera comes from the counter's view towards a held-out ring at the entry (from the
// counter a ring on a finger is a few pixels across), and how far from the ring towards the
// customer's chest it looks, so that the arm leads the eye to the hand.
constexpr float kHeldOutApproach = 0.7f;
constexpr float kHeldOutLookToChest = 0.15f;
constexpr float kChestHeight = 1.3f;  // above the customer's feet, at the customer's own scale

// The vertical field of view that shows at least as much across as `degrees` shows on the
// 1080 x 1920 reference screen: wider on a narrower phone, so that the thumb and the little
// finger stay in the picture.
float FovForWidth(float degrees, float aspect) {
    constexpr float kReference = 1080.0f / 1920.0f;
    if (!(aspect > 0.0f) || aspect >= kReference) return degrees;
    const float half = std::tan(degrees * 0.5f * plat::kDeg2Rad) * kReference / aspect;
    return 2.0f * std::atan(half) * plat::kRad2Deg;
}

UIManager* Hud() { return UIManager::instance.get(); }
SwipeHintImage* Hand() { return SwipeHintImage::instance.get(); }
CameraRig* Rig() { return CameraRig::instance.get(); }

void SetDone(bool on) {
    if (UIManager* hud = Hud()) on ? hud->ActivateDoneButton() : hud->DeActivateDoneButton();
}

void Show(const plat::Ref<plat::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool OverInterface(plat::Engine& engine, const plat::Touch& touch) {
    auto* events = engine.FindService<plat::EventSystem>();
    return events && events->IsPointerOverElement(touch.fingerId);
}

// Local position, local rotation (the short way) and scale toward the piece's pose on a finger.
void FitOnFinger(plat::GameObject& piece, const AttachmentHolder& holder) {
    plat::TweenMoveLocal(piece, holder.localPosition, 0.8f);
    plat::TweenRotateLocal(piece, plat::Euler(holder.localRotation), 0.8f);
    plat::TweenScale(piece, piece.transform().localScale() * kFingerScale, 0.7f);
}

}  // namespace

// ---------------------------------------------------------------- the step contract

void AttachingUserHandedDiamond_LevelStep::Start() { mainCam = plat::Camera::main(); }

plat::Camera* AttachingUserHandedDiamond_LevelStep::Cam() {
    if (!mainCam) mainCam = plat::Camera::main();
    return mainCam.get();
}

void AttachingUserHandedDiamond_LevelStep::OnStepStartPlaying(bool shwhint) {
    showHint = shwhint;
    if (LevelManager* level = LevelManager::instance.get()) {
        diamondHolder = dynamic_cast<DiamondHolder*>(level->diamondHolder.get());
        attachmentHolder = dynamic_cast<AttachmentHolder*>(level->selectedAttachment.get());
        charcterHolder = dynamic_cast<CharcterHolder*>(level->charcterHolder.get());
    }
    if (LevelInterface* ui = LevelInterface::current.get()) satsficationBar = ui->satsficationBar;
    StartSequence(StartRoutine());
}

void AttachingUserHandedDiamond_LevelStep::OnStepStopPlaying() {
    plat::QualitySettings::SetShadowDistance(12);
    Show(tempHolder, false);
    isPlaying = false;
    dragging_ = false;
    if (SatsficationBar* bar = satsficationBar.get()) bar->gameObject().SetActive(false);
    if (showHint)
        if (SwipeHintImage* hand = Hand()) hand->StopHand();
    if (AttachmentHolder* piece = attachmentHolder.get();
        piece && piece->attachmenttype == Attachmenttype::drag)
        Show(piece->attachmentsHolder, false);
}

void AttachingUserHandedDiamond_LevelStep::OnDoneButtonPressed() {
    // Done counts only while the diamonds are being placed: not during the entry, and once only.
    if (!isPlaying || finishing_) return;
    finishing_ = true;
    isPlaying = false;
    dragging_ = false;
    SetDone(false);
    AttachmentHolder* piece = attachmentHolder.get();
    if (piece && piece->particles) piece->particles->Play();
    if (piece && piece->bodyAttachmentType == BodyAttachmentType::finger) {
        StartSequence(FingerRoutine());
        return;
    }
    if (CameraRig* rig = Rig()) {
        rig->GotoFOV(35, 0.75f);
        // The loose diamonds are gone: the camera comes over the piece itself, which is left in
        // the middle of the picture instead of at its top over an empty table.
        plat::Camera* cam = Cam();
        if (cam && piece) {
            const plat::Vec3 from = cam->transform().position();
            const plat::Vec3 look = cam->transform().forward();
            const plat::Vec3 to = piece->transform().position() - look * glm::distance(from, piece->transform().position());
            rig->GoToPos(to, 0.75f);
        }
    }
    if (LevelManager* level = LevelManager::instance.get()) level->OnNextButtonPressed();
}

float AttachingUserHandedDiamond_LevelStep::GetScore() const {
    if (totalDiamonds <= 0) return 0;
    return plat::Clamp(float(diamondsAdded) / float(totalDiamonds) * 1.5f, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- entry

plat::Sequence AttachingUserHandedDiamond_LevelStep::StartRoutine() {
    if (CameraRig* rig = Rig()) {
        AttachmentHolder* worn = attachmentHolder.get();
        CharcterHolder* customer = charcterHolder.get();
        plat::GameObject* finger = customer && customer->fingerPoint ? customer->fingerPoint.get() : nullptr;
        if (worn && finger && worn->bodyAttachmentType == BodyAttachmentType::finger) {
            // The counter's light, and the camera part of the way to the ring held out.
            rig->MoveLight(CamView::startPos, 0.8f);
            const plat::Vec3 ring = finger->transform().position();
            const plat::Transform& body = customer->transform();
            const plat::Vec3 chest = body.position() + plat::Vec3(0, kChestHeight * body.lossyScale().y, 0);
            const plat::Vec3 look = glm::mix(ring, chest, kHeldOutLookToChest);
            // A little above the straight way in, looking down on the hand: the counter's
            // display stays low in the picture.
            const plat::Vec3 at = glm::mix(rig->GetPos(CamView::startPos), ring, kHeldOutApproach) + plat::Vec3(0, 0.08f, 0);
            if (glm::length(look - at) > 1e-3f)
                rig->GoToPosRot(at, plat::LookRotation(glm::normalize(look - at)), 0.8f);
        } else {
            rig->GoToview(CamView::startPos, 0.8f);
        }
    }
    co_await plat::Seconds(0.85);

    plat::Ref<AttachmentHolder> piece = attachmentHolder;
    plat::Ref<DiamondHolder> holder = diamondHolder;
    if (!piece || !holder || !holder->diamond) {
        plat::LogError("AttachingUserHandedDiamond_LevelStep: no piece or no diamond to fit");
        co_return;
    }
    plat::GameObject& pieceObject = piece->gameObject();
    pieceObject.transform().SetParent(&gameObject(), true);
    const plat::Vec3 tableAt =
        (holderAttachPos ? holderAttachPos->transform().position() : transform().position()) +
        piece->attachTableOfsset;
    plat::TweenMove(pieceObject, tableAt, 0.6f);
    plat::TweenRotate(pieceObject, plat::Euler(piece->attachTableRotationOfsset), 0.6f);
    if (piece->bodyAttachmentType == BodyAttachmentType::finger)
        plat::TweenScale(pieceObject, pieceObject.transform().localScale() * kTableScale, 0.6f);
    plat::GameObject& diamond = *holder->diamond;
    // The diamond leaves its display case, which is left empty (the guides and what is left of
    // the stone stay out of sight); its scale is then its size in the world.
    diamond.transform().SetParent(&gameObject(), true);
    if (holder->diamondPos) holder->diamondPos->SetActive(false);
    diamond.transform().SetLocalScale(piece->targetScale *
                                      (holder->isRealStoneSelected ? kRealStoneScale : 1.0f));
    if (diamondWaitPoint) plat::TweenMove(diamond, diamondWaitPoint->transform().position(), 0.5f);
    co_await plat::Seconds(0.5);

    if (CharcterHolder* customer = charcterHolder.get()) customer->MakeCharcteIdle();
    if (CameraRig* rig = Rig(); rig && camZoomPos) rig->GotoTrans(*camZoomPos, 0.75f);
    co_await plat::Seconds(0.75);

    plat::QualitySettings::SetShadowDistance(5);
    if (piece) Show(piece->attachmentsHolder, true);
    co_await plat::NextFrame();

    if (!piece || !holder || !holder->diamond) co_return;
    plat::GameObject& gem = *holder->diamond;
    gem.transform().SetParent(tempHolder.get(), true);
    const int positions = int(piece->attachPositions.size());
    if (positions < 1)
        plat::LogError("AttachingUserHandedDiamond_LevelStep: the piece has no attach positions");
    diamonds.clear();
    diamonds.push_back(&gem);
    for (int i = 1; i < positions; ++i) {
        plat::GameObject* copy = engine().Instantiate(gem, gem.parent());
        const plat::Vec3 slide(plat::Random::Range(-0.1f, 0.1f), 0, plat::Random::Range(-0.1f, 0.1f));
        plat::TweenMove(*copy, gem.transform().position() + slide, 0.25f);
        diamonds.push_back(copy);
    }
    if (CameraRig* rig = Rig()) rig->GotoFOV(piece->FieldOfView(), 0.5f);
    co_await plat::Seconds(0.25);

    if (!piece) co_return;
    if (plat::Camera* cam = Cam())
        castDistance = glm::distance(cam->transform().position(), piece->transform().position());
    currentDiamond = diamonds.front();
    if (SatsficationBar* bar = satsficationBar.get()) {
        bar->ResetBar();
        bar->gameObject().SetActive(true);
    }
    totalDiamonds = std::max(1, positions);
    if (showHint)
        if (SwipeHintImage* hand = Hand()) {
            hand->SetDragArrowsState(true);
            hand->SwipeUpFromTo(-175, -10);
        }
    isPlaying = true;
}

// ---------------------------------------------------------------- dragging

void AttachingUserHandedDiamond_LevelStep::Update() {
    if (!isPlaying) return;
    auto* input = engine().FindService<plat::InputSystem>();
    if (!input || input->touchCount() < 1) return;
    touch = input->GetTouch(0);
    switch (touch.phase) {
        case plat::TouchPhase::Began:
            if (!OverInterface(engine(), touch)) PickUp();
            break;
        case plat::TouchPhase::Moved:
            if (!OverInterface(engine(), touch)) Move();
            break;
        case plat::TouchPhase::Ended:
        case plat::TouchPhase::Canceled:
            if (!dragging_) break;
            // A diamond let go over the interface is not dropped there: it goes back.
            if (engine().FindService<plat::EventSystem>() && !OverInterface(engine(), touch))
                Release();
            else
                PutBack();
            break;
        case plat::TouchPhase::Stationary: break;
    }
}

void AttachingUserHandedDiamond_LevelStep::PickUp() {
    plat::GameObject* gem = currentDiamond.get();
    if (!gem) return;
    Vibration::Vibrate(40);
    startPos = gem->transform().position();
    startRot = gem->transform().rotation();
    plat::Vec3 turn = attachmentHolder ? attachmentHolder->attachDiamondRotation : plat::Vec3(0.0f);
    if (diamondHolder && diamondHolder->isRealStoneSelected) turn = -turn;
    gem->transform().SetRotation(startRot * plat::Euler(turn));
    dragging_ = true;
    if (showHint)
        if (SwipeHintImage* hand = Hand()) hand->StopHand();
}

void AttachingUserHandedDiamond_LevelStep::Move() {
    // Only the diamond picked up by this touch follows it (a touch that began on the
    // interface carries nothing).
    plat::GameObject* gem = currentDiamond.get();
    plat::Camera* cam = Cam();
    if (!dragging_ || !gem || !cam) return;
    gem->transform().SetPosition(cam->ScreenToWorldPoint(
        plat::Vec3(touch.position.x, touch.position.y, castDistance + castDistanceOfsset)));
}

void AttachingUserHandedDiamond_LevelStep::PutBack() {
    dragging_ = false;
    if (plat::GameObject* gem = currentDiamond.get()) {
        gem->transform().SetPosition(startPos);
        gem->transform().SetRotation(startRot);
    }
}

void AttachingUserHandedDiamond_LevelStep::Release() {
    plat::GameObject* gem = currentDiamond.get();
    plat::Camera* cam = Cam();
    if (!gem || !cam) return PutBack();
    dragging_ = false;
    Vibration::Vibrate(40);
    const plat::Ray ray = cam->ScreenPointToRay(touch.position);
    auto& physics = engine().Service<plat::PhysicsWorld>();
    plat::Transform* target = nullptr;
    if (physics.Raycast(ray, hit, kRayLength, attachmentLayer))
        if (plat::Transform* at = hit.transform(); at && at->parent()) target = at->parent()->parent();
    if (!target) return PutBack();

    gem->transform().SetPosition(hit.point);
    gem->transform().SetParent(target, true);
    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("attach");
    SetDone(true);
    diamonds.erase(std::remove_if(diamonds.begin(), diamonds.end(),
                                  [gem](const plat::Ref<plat::GameObject>& d) {
                                      return d.get() == gem || !d;
                                  }),
                   diamonds.end());
    if (diamonds.empty()) {
        SetDone(false);
        OnDoneButtonPressed();
        return;
    }
    currentDiamond = diamonds.front();
    ++diamondsAdded;
    if (SatsficationBar* bar = satsficationBar.get())
        bar->SetSliderValue(float(diamondsAdded) / float(std::max(1, totalDiamonds)) * 1.5f);
}

// ---------------------------------------------------------------- the finish on the fingers

plat::Sequence AttachingUserHandedDiamond_LevelStep::FingerRoutine() {
    plat::Ref<AttachmentHolder> piece = attachmentHolder;
    plat::Ref<CharcterHolder> customer = charcterHolder;
    if (!piece) co_return;
    // The customer holds the hand out again to take the rings (at once: the pose freezes below).
    if (customer) {
        customer->MakeCharcterHoldImd();
        co_await plat::NextFrame();
    }
    if (!piece) co_return;
    plat::GameObject& original = piece->gameObject();
    if (CharcterHolder* c = customer.get()) {
        for (size_t i = 1; i < c->fingersPoints.size(); ++i) {
            plat::GameObject* point = c->fingersPoints[i].get();
            if (!point || !point->parent()) continue;
            plat::GameObject* copy = engine().Instantiate(original, original.parent());
            copy->transform().SetParent(point->parent(), true);
            FitOnFinger(*copy, *piece);
        }
        c->PauseAnimator();
    }
    plat::GameObject* mainFinger = customer && customer->fingerPoint ? customer->fingerPoint.get() : nullptr;
    if (mainFinger && mainFinger->parent()) {
        original.transform().SetParent(mainFinger->parent(), true);
        FitOnFinger(original, *piece);
        // The camera frames the middle of all the rings, thumb to little finger (the main
        // finger is off to one side of them).
        plat::GameObject* look = mainFinger;
        if (CharcterHolder* c = customer.get(); c && mainFinger->parent()->parent()) {
            plat::Vec3 sum(0.0f);
            int count = 0;
            for (const plat::Ref<plat::GameObject>& point : c->fingersPoints)
                if (point) {
                    sum += point->transform().position();
                    ++count;
                }
            if (count > 0) {
                look = engine().CreateObject("FingersMiddle", mainFinger->parent()->parent());
                look->transform().SetPosition(sum / float(count));
            }
        }
        // The camera sets off slowly (in and out) while the rings set off fast, so they fly
        // ahead of it onto the hand it turns to.
        if (plat::Camera* cam = Cam())
            plat::TweenMove(cam->gameObject(), look->transform().position() + kFingerView, 0.85f)
                .SetEase(plat::Ease::InOutCubic);
        StartSequence(TurnCameraTo(look, 0.85f));
    }
    co_await plat::Seconds(0.8);

    if (CameraRig* rig = Rig()) {
        plat::Camera* cam = Cam();
        rig->GotoFOV(FovForWidth(35, cam ? cam->aspect() : 0.0f), 0.75f);
    }
    if (LevelManager* level = LevelManager::instance.get()) level->OnNextButtonPressed();
}

// The camera turns from where it looks to `target` over the first kTurnSeconds, then keeps
// looking at it while it moves, for `seconds` in all.
plat::Sequence AttachingUserHandedDiamond_LevelStep::TurnCameraTo(plat::Ref<plat::GameObject> target, float seconds) {
    plat::Camera* cam = Cam();
    if (!cam) co_return;
    plat::Ref<plat::GameObject> camera(&cam->gameObject());
    const plat::Quat from = camera->transform().rotation();
    float t = 0;
    for (;;) {
        if (!camera || !target) co_return;
        t = std::min(seconds, t + plat::Time::deltaTime());
        const plat::Vec3 look = target->transform().position() - camera->transform().position();
        if (glm::length(look) > 1e-4f) {
            const float s = plat::Clamp01(t / kTurnSeconds);
            camera->transform().SetRotation(plat::Slerp(from, plat::LookRotation(glm::normalize(look)), s * s * (3 - 2 * s)));
        }
        if (t >= seconds) co_return;
        co_await plat::NextFrame();
    }
}

void AttachingUserHandedDiamond_LevelStep::Fields(plat::FieldVisitor& f) {
    LevelStep::Fields(f);
    f("attachmentLayer", attachmentLayer)("castDistanceOfsset", castDistanceOfsset)(
        "holderAttachPos", holderAttachPos)("diamondWaitPoint", diamondWaitPoint)(
        "camZoomPos", camZoomPos)("tempHolder", tempHolder)("diamondHolder", diamondHolder)(
        "attachmentHolder", attachmentHolder)("diamonds", diamonds)("currentDiamond",
                                                                    currentDiamond)(
        "startPos", startPos)("startRot", startRot)("mainCam", mainCam)("tempHit", tempHit)(
        "castDistance", castDistance)("satsficationBar", satsficationBar)(
        "diamondsAdded", diamondsAdded)("totalDiamonds", totalDiamonds)("charcterHolder",
                                                                        charcterHolder);
}
