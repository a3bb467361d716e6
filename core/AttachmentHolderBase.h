#pragma once
// What the level knows of a jewellery piece: how it takes diamonds, where it is worn, who may
// order it, its identity for scoring and its pose on the customer's hand or finger. The holder
// component of the mounting step derives from it; hand-item templates carry it as it is.
#include "core/ContentEnums.h"
#include "platform/sequence/behaviour.h"

class AttachmentHolderBase : public plat::Behaviour {
    PLAT_COMPONENT(AttachmentHolderBase)
public:
    Attachmenttype attachmenttype = Attachmenttype::attach;
    BodyAttachmentType bodyAttachmentType = BodyAttachmentType::none;
    CharcterSex charcterSex = CharcterSex::none;
    int id = 0;
    plat::Vec3 localPosition{0.0f};
    plat::Vec3 localRotation{0.0f};  // degrees

    // Local position = localPosition, local rotation = the Euler angles localRotation.
    void ApplyLocalPosRot();
    plat::Vec3 GetLocalPos() const { return localPosition; }
    plat::Vec3 GetLocalRot() const { return localRotation; }
    void AttachDiamond() {}

    void Fields(plat::FieldVisitor& f) override;
};
