#pragma once
// A general follow camera: keeps its object at a fixed offset from a target, with critically
// damped smoothing, and optionally turned to look at the target.
#include "platform/sequence/behaviour.h"

class CameraFollow : public plat::Behaviour {
    PLAT_COMPONENT(CameraFollow)
public:
    plat::Ref<plat::GameObject> target;
    float SmoothTime = 0.1f;
    bool enableRottion = false;
    plat::Vec3 offset{0.0f};
    plat::Vec3 velocity{0.0f};

    // Follows `newTarget` from where this object stands now.
    void SetTarget(plat::GameObject* newTarget);
    void RecalculateOfsset();

    void Start() override;
    void Update() override;
    void Fields(plat::FieldVisitor& f) override;
};
