#pragma once
// Captures the whole screen to the share picture file with the interface hidden and
// `screenShotHolder` drawn in place of the main camera; it does not share. Nothing in the game
// calls it; it can be bound to a control.
#include <memory>

#include "platform/sequence/behaviour.h"

namespace plat {
class Camera;
class Canvas;
}  // namespace plat

class ScreenCaptureUtil : public plat::Behaviour {
    PLAT_COMPONENT(ScreenCaptureUtil)
public:
    plat::Ref<plat::Camera> mainCamera;
    plat::Ref<plat::Camera> myCam;  // not used
    plat::Ref<plat::Canvas> particlesCanvas;
    plat::Ref<plat::GameObject> screenShotHolder;
    plat::Ref<plat::GameObject> spawnPoint;  // not used

    void CaptureScreen();
    bool capturing() const { return capturing_; }

    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence Capture();
    bool capturing_ = false;
};
