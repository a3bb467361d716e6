#pragma once
// At its first frame sets the camera's depth-texture mode to the configured one (for shaders that
// read the scene's depth). The camera is the one on this object when none is set.
#include "platform/render/camera.h"
#include "platform/sequence/behaviour.h"

class CameraDepthEnable : public plat::Behaviour {
    PLAT_COMPONENT(CameraDepthEnable)
public:
    plat::Ref<plat::Camera> mainCamera;
    plat::DepthTextureMode depthTextureMode = plat::DepthTextureMode::None;

    void Start() override;
    void Fields(plat::FieldVisitor& f) override { f("mainCamera", mainCamera)("depthTextureMode", depthTextureMode); }
};
