#include "core/GlassDoor.h"

#include "core/Motion.h"

void GlassDoor::OpenDoor() { SlidePanes(6.5f, -6.5f); }
void GlassDoor::CloseDoor() { SlidePanes(3.55f, -3.55f); }

void GlassDoor::SlidePanes(float leftX, float rightX) {
    auto slide = [this](plat::Ref<plat::GameObject> pane, float x, plat::SequenceHandle& handle) {
        if (!pane) return;
        StopSequence(handle);  // a new slide replaces one still running
        plat::Vec3 to = pane->transform().localPosition();
        to.x = x;
        handle = StartSequence(motion::Vec3To(
            [pane] { return bool(pane); }, [pane] { return pane->transform().localPosition(); },
            [pane](plat::Vec3 p) { pane->transform().SetLocalPosition(p); }, to, time));
    };
    slide(leftPart, leftX, leftSlide_);
    slide(rightPart, rightX, rightSlide_);
}

void GlassDoor::Fields(plat::FieldVisitor& f) {
    f("startPoint", startPoint)("leftPart", leftPart)("rightPart", rightPart)("time", time);
}
