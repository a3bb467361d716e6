/*
 * Runs every shake as the same three steps: Remember stores the camera position, Tick displaces it
 * repeatedly, and Restore writes the stored position back. The timed shakes repeat Tick through
 * named invokes, while ShakeItSequence does it once per frame in a sequence. All of them share
 * cameraInitialPosition, which holds the position found when the latest shake began.
 */
#include "presentation/CameraShake.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"

plat::InstanceSlot<CameraShake> CameraShake::instance;

void CameraShake::Awake() {
    if (!instance.Claim(this)) engine().Destroy(&gameObject());
}

void CameraShake::Start() {
    if (!mainCamera) mainCamera = gameObject().GetComponent<plat::Camera>();
}

plat::Transform* CameraShake::CameraTransform() {
    // Looked up again here, so a shake requested before Start still finds the camera.
    if (!mainCamera) mainCamera = gameObject().GetComponent<plat::Camera>();
    plat::Camera* camera = mainCamera.get();
    return camera ? &camera->transform() : nullptr;
}

void CameraShake::Remember() {
    if (plat::Transform* t = CameraTransform()) cameraInitialPosition = t->position();
}

void CameraShake::Tick(float magnitude) {
    plat::Transform* t = CameraTransform();
    if (!t) return;
    // Maps a random value from 0 to 1 onto plus or minus the magnitude: 0.75 with magnitude 0.05
    // gives 0.075 - 0.05 = 0.025.
    const float x = plat::Random::value() * magnitude * 2 - magnitude;
    const float y = plat::Random::value() * magnitude * 2 - magnitude;
    t->SetPosition(t->position() + plat::Vec3(x, y, 0));
}

void CameraShake::Restore() {
    if (plat::Transform* t = CameraTransform()) t->SetPosition(cameraInitialPosition);
}

void CameraShake::StartCameraShaking() { Tick(shakeMagnetude); }
void CameraShake::StartEndCameraShaking() { Tick(endshakeMagnetude); }

void CameraShake::StopCameraShaking() {
    // The name must match the one given to InvokeRepeating. Cancelling comes before restoring, so
    // no later tick moves the camera off its place again.
    CancelInvoke("StartCameraShaking");
    Restore();
}

void CameraShake::StopEndCameraShaking() {
    CancelInvoke("StartEndCameraShaking");
    Restore();
}

void CameraShake::StartShaking() {
    Remember();
    // The first tick is immediate; the repeats begin one interval later.
    StartCameraShaking();
    InvokeRepeating("StartCameraShaking", kTickSeconds, kTickSeconds, [this] { StartCameraShaking(); });
}

void CameraShake::ShakeIt() {
    StartShaking();
    Invoke("StopCameraShaking", shakeTime, [this] { StopCameraShaking(); });
}

void CameraShake::WeakShake() { ShakeIt(); }

void CameraShake::ShakeItDeath() {
    Remember();
    StartEndCameraShaking();
    // Its own name lets the end shake be cancelled apart from the normal one.
    InvokeRepeating("StartEndCameraShaking", kTickSeconds, kTickSeconds, [this] { StartEndCameraShaking(); });
    Invoke("StopEndCameraShaking", endshakeTime, [this] { StopEndCameraShaking(); });
}

void CameraShake::StopShaking() {
    // The shake runs on for another 0.1 s before it is stopped.
    Invoke("StopCameraShaking", 0.1, [this] { StopCameraShaking(); });
}

void CameraShake::ShakeItSequence() {
    Remember();
    StartSequence(ShakeFrames());
}

plat::Sequence CameraShake::ShakeFrames() {
    double t = 0;
    // With shakeTime 0.5 and frames of 0.2 s, ticks happen at 0, 0.2 and 0.4, and the next check
    // ends the loop. A shakeTime of 0 gives no tick.
    while (t < shakeTime) {
        Tick(shakeMagnetude);
        t += engine().clock().deltaTime;
        co_await plat::NextFrame();
    }
    Restore();
}

void CameraShake::Fields(plat::FieldVisitor& f) {
    f("shakeTime", shakeTime)("shakeMagnetude", shakeMagnetude)("mainCamera", mainCamera)(
        "endshakeTime", endshakeTime)("endshakeMagnetude", endshakeMagnetude)(
        "cameraInitialPosition", cameraInitialPosition);
}
