/*
 * Presents the piece's data to a field visitor by name, with no behaviour of its own; the values
 * are read straight from the members.
 */
#include "steps/holder/AttachmentHolder.h"

#include "platform/particles/particle_system.h"
#include "platform/render/outline.h"
#include "steps/holder/BoxContainerHolder.h"

void AttachmentHolder::Fields(plat::FieldVisitor& f) {
    // Without this call the visitor would miss whatever fields the base class lists for itself.
    AttachmentHolderBase::Fields(f);
    f("boxContainerHolder", boxContainerHolder)("cameraFOV", cameraFOV)("outline", outline)(
        "attachmentsHolder", attachmentsHolder)("attachPositions", attachPositions)(
        "targetScale", targetScale)("particles", particles)("boxAttachOffset", boxAttachOffset)(
        "boxAttachRotation", boxAttachRotation)("attachTableOfsset", attachTableOfsset)(
        "attachTableRotationOfsset", attachTableRotationOfsset)("attachDiamondRotation",
                                                               attachDiamondRotation);
}
