#pragma once
// The customer's animator controller: procedural keyframed clips on the low-poly figure's parts
// and the animator contract the game relies on.
//   parameters  "walk" (bool); "idle", "happy", "hold", "holdImdt" (triggers)
//   layer 0     Idle (breathing), Walk (legs and arms swing, the body bobs), Happy (a hop with
//               the arms up, then Idle), Hold (the right arm comes forward and out to the side,
//               the back of the hand up, showing what is worn there), HoldImdt (the same pose at
//               once)
//   layer 1     the neutral face (weight 1); layer 2 the sad face, layer 3 the angry face
//               (weight 0 until the sad and angry commands raise them)
// Parts, as paths from the customer's root: "Body", "Body/LeftLeg", "Body/RightLeg",
// "Body/LeftArm", "Body/RightArm", "Body/Head" and the faces "Body/Head/NeutralFace",
// "Body/Head/SadFace", "Body/Head/AngryFace" (shown by scale: the sad and angry faces rest at 0).
#include "platform/animation/animator_controller.h"

// The shared controller (built once).
plat::AnimatorControllerPtr CharcterAnimatorController();

// The right arm's rotation about its x axis while holding (degrees; the hand comes forward),
// and about the vertical (the hand swings out to the customer's side, away from the head).
inline constexpr float kHoldArmDegrees = 75.0f;
inline constexpr float kHoldArmSwingDegrees = -45.0f;
