#pragma once
// The timing shared by the hint animations: a phase of `length` seconds is a timer t that starts
// at 0 and grows by the frame time each frame; `apply` sees t in every frame of the phase, the
// first at t = 0, and the phase ends at the first frame on which t is no longer below `length`.
// The next phase starts in the frame after that.
#include <functional>

#include "platform/sequence/sequence.h"

namespace hint {

plat::Sequence Phase(double length, std::function<void(float t)> apply);

// Factor of a phase: clamp01(t / length).
float Factor(float t, float length);

}  // namespace hint
