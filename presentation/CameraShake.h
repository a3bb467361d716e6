#pragma once
// Jitters a camera's position for a moment and then puts it back exactly where it was: a normal
// shake, a stronger end shake, an open-ended shake with its own stop, and a per-frame variant.
// Each tick adds a random offset of up to the magnitude in x and y to where the camera is now,
// so the offsets add up until the stop restores the remembered position.
#include "platform/core/instance_slot.h"
#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/sequence/behaviour.h"

class CameraShake : public plat::Behaviour {
    PLAT_COMPONENT(CameraShake)
public:
    static plat::InstanceSlot<CameraShake> instance;

    float shakeTime = 0.5f;
    float shakeMagnetude = 0.05f;
    plat::Ref<plat::Camera> mainCamera;  // the camera on this object when not set
    float endshakeTime = 0.5f;
    float endshakeMagnetude = 0.1f;
    plat::Vec3 cameraInitialPosition;

    static constexpr double kTickSeconds = 0.005;

    void ShakeIt();
    void WeakShake();
    void ShakeItDeath();
    void StartShaking();
    void StopShaking();
    void ShakeItSequence();
    void StartCameraShaking();
    void StartEndCameraShaking();
    void StopCameraShaking();
    void StopEndCameraShaking();

    void Awake() override;
    void Start() override;
    void OnDestroy() override { instance.Release(this); }
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Transform* CameraTransform();
    void Remember();
    void Tick(float magnitude);
    void Restore();
    plat::Sequence ShakeFrames();
};
