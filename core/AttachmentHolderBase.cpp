/*
 * Copies an attachment's stored local position and Euler rotation onto its transform, and passes
 * its fields, those two included, to a visitor under fixed names.
 */
#include "core/AttachmentHolderBase.h"

#include "platform/core/transform.h"

void AttachmentHolderBase::ApplyLocalPosRot() {
    transform().SetLocalPosition(localPosition);
    transform().SetLocalEulerAngles(localRotation);
}

void AttachmentHolderBase::Fields(plat::FieldVisitor& f) {
    f("attachmenttype", attachmenttype)("bodyAttachmentType", bodyAttachmentType)(
        "charcterSex", charcterSex)("id", id)("localPosition", localPosition)("localRotation",
                                                                             localRotation);
}
