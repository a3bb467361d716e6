/*
 * Runs the opening as one timed sequence: the lids start turning at 0.65 s, while the drawers, due
 * to stop at 0.8 s, still slide.
 */
#include "steps/choosing/DrawerHolder.h"

#include "platform/tween/tweens.h"

void DrawerHolder::OpenDrawers() { StartSequence(Opening()); }

plat::Sequence DrawerHolder::Opening() {
    co_await plat::Seconds(0.2);
    for (const auto& drawer : drawers)
        if (drawer) plat::TweenMoveLocalZ(*drawer, 0.347f, 0.6f);
    co_await plat::Seconds(0.45);
    for (const Openers& opener : boxOpeners)
        if (opener.upperPart)
            plat::TweenRotateLocal(*opener.upperPart, plat::Euler(opener.openAngle), 0.35f);
}
