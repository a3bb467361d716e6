#pragma once
// The workshop camera and its main light. Steps move them between named viewpoints (camera and
// light together), zoom by field of view, or send the camera to any pose; every move is a tween
// of the given duration (-1: moveTime). On the home screen, while canRotate is set, swipes turn
// the camera (horizontal) and tilt it within upDownMax (vertical). A view without a placement
// is ignored with a warning.
#include <vector>

#include "platform/core/instance_slot.h"
#include "platform/input/touch.h"
#include "platform/render/camera.h"
#include "presentation/CameraRigSwipes.h"
#include "presentation/CameraShopLocation.h"

class CameraRig : public CameraRigSwipes {
    PLAT_COMPONENT(CameraRig)
public:
    static plat::InstanceSlot<CameraRig> instance;

    plat::Ref<plat::Camera> mainCam;
    plat::Ref<plat::GameObject> mainLight;
    float moveTime = 0.75f;
    float rotateSpeed = 150.0f;  // degrees per second
    float upDownSpeed = 50.0f;   // degrees per second
    plat::Vec2 upDownMax{-15.0f, 15.0f};
    float SWIPE_THRESHOLD = 1.0f;  // pixels of the 1080 x 1920 reference screen
    // canRotate is the swipe switch the interface writes (CameraRigSwipes).
    std::vector<CameraShopLocation> cameraShopLocations;
    plat::Touch touch;
    plat::Vec2 fingerDown{0.0f};
    plat::Vec2 fingerUp{0.0f};
    plat::Ref<plat::GameObject> cameraTrans;
    plat::Vec3 currentRotation{0.0f};

    // Camera to the view's camPos and light to its lightPos, position and rotation, over `time`.
    void GoToview(CamView view, float time);
    void MoveLight(CamView view, float time);
    // World position of the view's camera placement (the camera's own when the view is missing).
    plat::Vec3 GetPos(CamView view);
    plat::Vec3 GetViewPos(CamView view) { return GetPos(view); }
    plat::Quat GetRot(CamView view);
    void GoToPos(plat::Vec3 position, float time);
    void GoToRot(plat::Quat rotation, float time);
    void GoToPosRot(plat::Vec3 position, plat::Quat rotation, float time);
    void GotoTrans(plat::GameObject& target, float time);
    void GotoFOV(float value, float time);
    // Shakes the camera's position: strength 3, 10 vibrations, randomness 90, fading out.
    void ShakeCamera(float duration);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    const CameraShopLocation* Find(CamView view) const;
    float Duration(float time) const { return time == -1.0f ? moveTime : time; }
    plat::GameObject* CameraObject() const;
    void SwipeCheck();
    void Tilt(float degrees);
    void Turn(float degrees);
};
