/*
 * Drives the camera in two ways: tweens toward a requested pose, and direct rotation from touches.
 * The view methods look a placement up in cameraShopLocations and use the pose of its scene
 * points. For swipes, Update keeps an anchor in fingerUp and the newest point in fingerDown, and
 * SwipeCheck turns the distance between them into a Tilt or a Turn. The pose methods find the
 * object to move through CameraObject, and do nothing when there is none.
 */
#include "presentation/CameraRig.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen_scale.h"

plat::InstanceSlot<CameraRig> CameraRig::instance;

namespace {

// Whether the touch is over an interface element (no event system: nothing is).
bool OverInterface(plat::Engine& engine, const plat::Touch& touch) {
    auto* events = engine.FindService<plat::EventSystem>();
    return events && events->IsPointerOverElement(touch.fingerId);
}

// A reading in [0, 360) as a signed angle in (-180, 180].
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

void CameraRig::Awake() {
    // One rig is claimed under two types: instance gives the whole rig, current only the base
    // class with its canRotate switch.
    instance.Claim(this);
    current.Claim(this);
    // When mainCam is set, its object replaces a cameraTrans loaded through Fields.
    if (mainCam) cameraTrans = &mainCam->gameObject();
}

void CameraRig::OnDestroy() {
    instance.Release(this);
    current.Release(this);
}

// The fallback to mainCam covers calls made before Awake has filled cameraTrans. The result can be
// null, so callers check it.
plat::GameObject* CameraRig::CameraObject() const {
    if (cameraTrans) return cameraTrans.get();
    return mainCam ? &mainCam->gameObject() : nullptr;
}

// The first placement wins if a view is listed twice. The pointer leads into cameraShopLocations
// and must not be kept across changes to that list.
const CameraShopLocation* CameraRig::Find(CamView view) const {
    for (const CameraShopLocation& location : cameraShopLocations)
        if (location.camView == view) return &location;
    return nullptr;
}

// ---------------------------------------------------------------- moves

void CameraRig::GoToview(CamView view, float time) {
    const CameraShopLocation* location = Find(view);
    // Returning here also skips the light, so it does not move to a view the camera cannot reach.
    if (!location || !location->camPos) {
        plat::LogWarning(std::string("CameraRig: no placement for view ") + CamViewName(view));
        return;
    }
    const float duration = Duration(time);
    if (plat::GameObject* cam = CameraObject()) {
        const plat::Transform& to = location->camPos->transform();
        plat::TweenMove(*cam, to.position(), duration);
        plat::TweenRotate(*cam, to.rotation(), duration);
    }
    // Passes the original time, since MoveLight resolves -1 itself.
    MoveLight(view, time);
}

void CameraRig::MoveLight(CamView view, float time) {
    const CameraShopLocation* location = Find(view);
    if (!location || !location->lightPos) {
        plat::LogWarning(std::string("CameraRig: no light placement for view ") +
                         CamViewName(view));
        return;
    }
    // Tested after the lookup, so a missing light placement is reported even when no light is set.
    if (!mainLight) return;
    const float duration = Duration(time);
    const plat::Transform& to = location->lightPos->transform();
    plat::TweenMove(*mainLight, to.position(), duration);
    plat::TweenRotate(*mainLight, to.rotation(), duration);
}

plat::Vec3 CameraRig::GetPos(CamView view) {
    const CameraShopLocation* location = Find(view);
    if (location && location->camPos) return location->camPos->transform().position();
    plat::LogWarning(std::string("CameraRig: no placement for view ") + CamViewName(view));
    plat::GameObject* cam = CameraObject();
    // Without a camera to fall back on, the result is the world origin.
    return cam ? cam->transform().position() : plat::Vec3(0.0f);
}

plat::Quat CameraRig::GetRot(CamView view) {
    const CameraShopLocation* location = Find(view);
    if (location && location->camPos) return location->camPos->transform().rotation();
    plat::LogWarning(std::string("CameraRig: no placement for view ") + CamViewName(view));
    plat::GameObject* cam = CameraObject();
    return cam ? cam->transform().rotation() : plat::IdentityQuat();
}

void CameraRig::GoToPos(plat::Vec3 position, float time) {
    if (plat::GameObject* cam = CameraObject()) plat::TweenMove(*cam, position, time);
}

void CameraRig::GoToRot(plat::Quat rotation, float time) {
    if (plat::GameObject* cam = CameraObject()) plat::TweenRotate(*cam, rotation, time);
}

// Starts two separate tweens with the same time, so position and rotation run side by side.
void CameraRig::GoToPosRot(plat::Vec3 position, plat::Quat rotation, float time) {
    GoToPos(position, time);
    GoToRot(rotation, time);
}

void CameraRig::GotoTrans(plat::GameObject& target, float time) {
    GoToPosRot(target.transform().position(), target.transform().rotation(), time);
}

void CameraRig::GotoFOV(float value, float time) {
    // Needs mainCam itself, because the field of view belongs to the camera component and not to
    // the object that cameraTrans names.
    if (plat::Camera* cam = mainCam.get())
        plat::TweenProperty(*cam, &plat::Camera::fieldOfView, &plat::Camera::SetFieldOfView, value,
                            Duration(time));
}

void CameraRig::ShakeCamera(float duration) {
    if (plat::GameObject* cam = CameraObject())
        plat::TweenShakePosition(*cam, duration, 3.0f, plat::ShakeDef{10, 90.0f, true});
}

// ---------------------------------------------------------------- look-around

void CameraRig::Update() {
    if (!canRotate) return;
    auto* input = engine().FindService<plat::InputSystem>();
    if (!input || input->touchCount() < 1) return;
    // Only the first touch steers the camera; further fingers are ignored.
    touch = input->GetTouch(0);
    if (touch.phase == plat::TouchPhase::Began && !OverInterface(engine(), touch)) {
        // Both points start at the touch, so a new swipe is not measured from where the last one
        // ended.
        fingerUp = touch.position;
        fingerDown = touch.position;
    } else if (touch.phase == plat::TouchPhase::Moved && !OverInterface(engine(), touch)) {
        fingerDown = touch.position;
        SwipeCheck();
    }
}

void CameraRig::SwipeCheck() {
    const float dy = fingerDown.y - fingerUp.y;
    const float dx = fingerDown.x - fingerUp.x;
    const float dt = plat::Time::deltaTime();
    // The threshold is converted from reference pixels, so a swipe needs a comparable movement on
    // screens of different resolution.
    const float threshold = plat::ReferenceToScreenPixels(engine(), SWIPE_THRESHOLD);
    // The larger axis wins. With a threshold of 1, dx = 5 and dy = -8 tilt the camera down; equal
    // distances match neither branch and leave the anchor in place.
    if (std::fabs(dy) > threshold && std::fabs(dy) > std::fabs(dx)) {
        // Finger up tilts up (pitch toward negative), finger down tilts down.
        Tilt(dy > 0 ? -dt * upDownSpeed : dt * upDownSpeed);
    } else if (std::fabs(dx) > threshold && std::fabs(dx) > std::fabs(dy)) {
        // The step depends on frame time and not on swipe length: at 0.02 s and 150 degrees per
        // second it is 3 degrees.
        Turn(dx > 0 ? dt * rotateSpeed : -dt * rotateSpeed);
    } else {
        return;  // small movements accumulate until they pass the threshold
    }
    // Moves the anchor up to the finger, so movement already used is not counted again.
    fingerUp = fingerDown;
}

void CameraRig::Tilt(float degrees) {
    plat::GameObject* cam = CameraObject();
    if (!cam) return;
    currentRotation = cam->transform().eulerAngles();
    // The limits are signed, so the reading must be too: 350 becomes -10, and a step of 1 gives
    // -9, inside -15 to 15. Unconverted, 351 would be clamped to 15 and the camera would jump.
    const float pitch = plat::Clamp(Signed(currentRotation.x) + degrees, upDownMax.x, upDownMax.y);
    cam->transform().SetEulerAngles({pitch, currentRotation.y, currentRotation.z});
}

void CameraRig::Turn(float degrees) {
    plat::GameObject* cam = CameraObject();
    if (!cam) return;
    currentRotation = cam->transform().eulerAngles();
    // Unlike the pitch, the yaw has no limit, so the camera can turn all the way round.
    cam->transform().SetEulerAngles(
        {currentRotation.x, currentRotation.y + degrees, currentRotation.z});
}

void CameraRig::Fields(plat::FieldVisitor& f) {
    // The base call adds canRotate, which is not listed below.
    CameraRigSwipes::Fields(f);
    f("mainCam", mainCam)("mainLight", mainLight)("moveTime", moveTime)("rotateSpeed", rotateSpeed)(
        "upDownSpeed", upDownSpeed)("upDownMax", upDownMax)("SWIPE_THRESHOLD", SWIPE_THRESHOLD)(
        "cameraShopLocations", cameraShopLocations)("fingerDown", fingerDown)(
        "fingerUp", fingerUp)("cameraTrans", cameraTrans)("currentRotation", currentRotation);
}
