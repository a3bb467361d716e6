/*
 * Helpers for the autoplay drivers that turn interface corners into tap points and frame times
 * into periodic triggers.
 */
#include "app/autoplay_screen.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

plat::Vec2 ScreenCentre(plat::GameObject& element) {
    const auto corners = plat::EnsureRectTransform(element).GetWorldCorners();
    plat::Vec3 sum(0.0f);
    for (const plat::Vec3& c : corners) sum += c;
    return {sum.x / 4, sum.y / 4};
}

double FrameSeconds() { return double(plat::Time::unscaledDeltaTime()); }

// With period 0.5 and dt 0.1, t = 1.0 fires: the quotient's floor rises from 1 to 2.
bool EachPeriod(double t, double period) {
    const double dt = FrameSeconds();
    if (t <= dt + kWaitOver) return true;
    return std::floor((t + kWaitOver) / period) != std::floor((t - dt + kWaitOver) / period);
}
