#pragma once
// A jewellery piece that takes diamonds: on the shelves for shelf orders, on the customer's
// hand or finger for worn orders. Besides what the level knows of it (AttachmentHolderBase) it
// carries its gift box, its outline while marked, the attach positions (one diamond each) with
// their drop colliders under attachmentsHolder, the scale a diamond takes on it, the effect
// played when it is finished, and the poses it takes in its box, on the table and on the hand.
#include <vector>

#include "core/AttachmentHolderBase.h"

namespace plat {
class Outline;
class ParticleSystem;
}  // namespace plat
class BoxContainerHolder;

class AttachmentHolder : public AttachmentHolderBase {
    PLAT_COMPONENT(AttachmentHolder)
public:
    // attachmenttype, bodyAttachmentType, charcterSex, id, localPosition and localRotation are
    // AttachmentHolderBase's.
    plat::Ref<BoxContainerHolder> boxContainerHolder;
    float cameraFOV = -1.0f;  // -1 stands for 39 (FieldOfView)
    plat::Ref<plat::Outline> outline;
    plat::Ref<plat::GameObject> attachmentsHolder;  // shown only while dragging
    std::vector<plat::Ref<plat::GameObject>> attachPositions;
    plat::Vec3 targetScale{1.0f};
    plat::Ref<plat::ParticleSystem> particles;
    plat::Vec3 boxAttachOffset{0.0f};
    plat::Vec3 boxAttachRotation{0.0f};           // degrees
    plat::Vec3 attachTableOfsset{0.0f};
    plat::Vec3 attachTableRotationOfsset{-45.0f, 0.0f, 0.0f};  // degrees
    plat::Vec3 attachDiamondRotation{0.0f};       // degrees

    // The field of view to use for this piece: cameraFOV, or 39 for -1.
    float FieldOfView() const { return cameraFOV == -1.0f ? 39.0f : cameraFOV; }

    void Fields(plat::FieldVisitor& f) override;
};
