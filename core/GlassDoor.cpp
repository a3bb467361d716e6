/*
 * Slides both panes with one local x tween each and keeps the handles, so a call made in mid-slide
 * takes over from the earlier one.
 */
#include "core/GlassDoor.h"

#include "platform/tween/tweens.h"

void GlassDoor::OpenDoor() { SlidePanes(6.5f, -6.5f); }
void GlassDoor::CloseDoor() { SlidePanes(3.55f, -3.55f); }

void GlassDoor::SlidePanes(float leftX, float rightX) {
    auto slide = [this](plat::Ref<plat::GameObject> pane, float x, plat::Tween& handle) {
        // An unassigned pane is skipped and the other one still slides.
        if (!pane) return;
        handle.Kill();  // a new slide replaces one still running
        handle = plat::TweenMoveLocalX(*pane, x, time);
    };
    slide(leftPart, leftX, leftSlide_);
    slide(rightPart, rightX, rightSlide_);
}

void GlassDoor::Fields(plat::FieldVisitor& f) {
    f("startPoint", startPoint)("leftPart", leftPart)("rightPart", rightPart)("time", time);
}
