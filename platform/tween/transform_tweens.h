#pragma once
// Tweens of a game object's transform. Each takes its start value from the target when it
// starts (after any delay), holds the target by weak id, and returns a Tween handle for the
// fluent settings (tween.h). All use out-quad unless SetEase says otherwise, except punches and
// shakes, whose own curve runs at an even pace (Linear) unless set.
#include <span>

#include "platform/math/math.h"
#include "platform/tween/path_curve.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_slot.h"

namespace plat {

class GameObject;

// ---- moves
// World (or local) position from where it is to `to`. The one-axis forms change only that axis
// and leave the other two as they are at each frame.
Tween TweenMove(GameObject& target, Vec3 to, float duration);
Tween TweenMoveLocal(GameObject& target, Vec3 to, float duration);
Tween TweenMoveX(GameObject& target, float to, float duration);
Tween TweenMoveY(GameObject& target, float to, float duration);
Tween TweenMoveZ(GameObject& target, float to, float duration);
Tween TweenMoveLocalX(GameObject& target, float to, float duration);
Tween TweenMoveLocalY(GameObject& target, float to, float duration);
Tween TweenMoveLocalZ(GameObject& target, float to, float duration);

// ---- rotations
// The shortest way by quaternion: never more than half a turn, whatever the angles say.
Tween TweenRotate(GameObject& target, Quat to, float duration);
Tween TweenRotateLocal(GameObject& target, Quat to, float duration);
// By Euler angles (degrees, Z then X then Y): each angle goes from the current one, read in
// [0, 360), to the given one as plain numbers, so the long way is taken when asked: from 0 to
// (0, 360, 0) spins a full turn about Y, and 270 to 0 turns back 270 degrees.
Tween TweenRotateEuler(GameObject& target, Vec3 toDegrees, float duration);
Tween TweenRotateLocalEuler(GameObject& target, Vec3 toDegrees, float duration);

// ---- scales (local scale)
Tween TweenScale(GameObject& target, Vec3 to, float duration);
Tween TweenScale(GameObject& target, float to, float duration);  // all three axes
Tween TweenScaleX(GameObject& target, float to, float duration);
Tween TweenScaleY(GameObject& target, float to, float duration);
Tween TweenScaleZ(GameObject& target, float to, float duration);

// ---- jumps
// Travels from where it is to `to` while hopping `count` times: each hop is a parabola rising
// `height` above the straight line (up = +Y of the position's space) at its middle and landing
// on the line; the last one lands exactly on `to`. Hops share the eased progress evenly.
Tween TweenJump(GameObject& target, Vec3 to, float height, int count, float duration);
Tween TweenJumpLocal(GameObject& target, Vec3 to, float height, int count, float duration);

// ---- punches (local position, local rotation in degrees, local scale)
// Swings from the start toward start + punch and back, `vibrato` half-swings per second (two at
// least), each smaller than the one before; swings past the start go `elasticity` (0..1) as far
// as those toward the punch. Ends exactly at the start. Rotation punches turn by Euler degrees
// in the object's own axes.
Tween TweenPunchPosition(GameObject& target, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
Tween TweenPunchRotation(GameObject& target, Vec3 punchDegrees, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
Tween TweenPunchScale(GameObject& target, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

// ---- shakes (local position, local rotation in degrees, local scale)
// Jitters around the start through `vibrato` random waypoints per second (two at least), each at
// most `strength` away per axis (an axis of strength 0 never moves) and within `randomness`
// degrees (0..180) of the reverse of the previous one; with `fadeOut` they shrink to nothing
// toward the end. Ends exactly at the start. Waypoints are drawn from plat::Random when made.
struct ShakeDef {
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
};
Tween TweenShakePosition(GameObject& target, float duration, Vec3 strength, ShakeDef def = {});
Tween TweenShakePosition(GameObject& target, float duration, float strength = 1.0f,
                         ShakeDef def = {});
Tween TweenShakeRotation(GameObject& target, float duration, Vec3 strengthDegrees,
                         ShakeDef def = {});
Tween TweenShakeScale(GameObject& target, float duration, Vec3 strength, ShakeDef def = {});

// ---- paths
// Travels at an even speed from where it is through every point in turn, ending exactly on the
// last. Linear goes straight between points; Catmull-Rom curves through each of them. The
// length is measured with `resolution` samples per curved segment. `orient` turns the target
// along the direction of travel (world or local rotation, as the path).
struct PathDef {
    PathType type = PathType::Linear;
    int resolution = 10;
    PathOrient orient = PathOrient::None;
    Vec3 up = kUp;  // for PathOrient::Full3D
};
Tween TweenPath(GameObject& target, std::span<const Vec3> points, float duration, PathDef def = {});
Tween TweenPathLocal(GameObject& target, std::span<const Vec3> points, float duration,
                     PathDef def = {});

// ---- timers
// Does nothing for `seconds`, then runs its OnComplete. With an owner it ends quietly when the
// owner goes.
Tween TweenDelay(float seconds, const Object* owner = nullptr);

}  // namespace plat
