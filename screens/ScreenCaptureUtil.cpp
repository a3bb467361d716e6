/*
 * Takes one capture at a time as a sequence spread over several frames: it hides the HUD, swaps
 * the main camera for the holder, reads the drawn frame, puts the scene back and then waits for
 * the file. capturing_ stays set until the write has ended, so two captures never write the same
 * file together.
 */
#include "screens/ScreenCaptureUtil.h"

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/canvas.h"
#include "screens/PhotoFiles.h"
#include "screens/UIManager.h"

void ScreenCaptureUtil::CaptureScreen() {
    if (capturing_) return;
    capturing_ = true;
    StartSequence(Capture());
}

plat::Sequence ScreenCaptureUtil::Capture() {
    UIManager* hud = UIManager::instance.get();
    // Held as a Ref because the HUD may be destroyed during the waits below; it is tested again
    // before each use.
    plat::Ref<plat::GameObject> hudObject =
        hud ? plat::Ref<plat::GameObject>(&hud->gameObject()) : plat::Ref<plat::GameObject>();
    co_await plat::NextFrame();
    co_await plat::NextFrame();
    plat::Ref<plat::GameObject> cameraObject =
        mainCamera ? plat::Ref<plat::GameObject>(&mainCamera->gameObject())
                   : plat::Ref<plat::GameObject>();
    if (hudObject) hudObject->SetActive(false);
    if (screenShotHolder) screenShotHolder->SetActive(true);
    if (cameraObject) cameraObject->SetActive(false);
    // Lets frames be drawn in the new arrangement before the pixels are read.
    co_await plat::EndOfFrame();
    co_await plat::NextFrame();
    co_await plat::Seconds(0.075);
    co_await plat::EndOfFrame();

    std::shared_ptr<photofiles::PngWrite> write;
    if (auto image = plat::CaptureScreen(plat::CurrentRenderService().backend(), 3))
        write = photofiles::WriteImageAsync(std::move(*image), photofiles::SharePicturePath());
    co_await plat::NextFrame();

    // The scene is restored before the write is awaited, so a slow write does not keep the
    // interface hidden.
    if (hudObject) hudObject->SetActive(true);
    if (screenShotHolder) screenShotHolder->SetActive(false);
    if (cameraObject) cameraObject->SetActive(true);
    if (particlesCanvas && mainCamera) particlesCanvas->SetWorldCamera(mainCamera.get());
    if (write) {
        co_await plat::Until([write] { return write->Done(); });
        if (!write->ok()) plat::LogError("The screen capture could not be written (" + write->error() + ")");
    }
    capturing_ = false;
}

void ScreenCaptureUtil::Fields(plat::FieldVisitor& f) {
    f("mainCamera", mainCamera)("myCam", myCam)("particlesCanvas", particlesCanvas)(
        "screenShotHolder", screenShotHolder)("spawnPoint", spawnPoint);
}
