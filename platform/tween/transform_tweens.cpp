/*
 * Creates the tweens that move, turn, scale, shake or send a target along a path, plus a plain
 * delay. The public functions only choose a kind, a channel and an axis; the helpers above them
 * open a slot through Make, fill in the data for that kind and return the handle. Nothing here
 * reads or changes the target's transform. The start values written are placeholders until
 * StartTransformTween reads the real ones, so a tween sets out from where its target is at that
 * time and not at creation.
 */
#include "platform/tween/transform_tweens.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/tween/oscillation.h"
#include "platform/tween/tween_system.h"

namespace plat {

using detail::TransformChannel;
using detail::TweenKind;

namespace {

// The tween goes to the system of the target's own engine, with the target as its owner. The
// channel has to be set here because StartTransformTween and ApplyTransformTween choose the
// property by it.
TweenSystem::Building Make(GameObject& target, TweenKind kind, TransformChannel channel,
                           float duration) {
    TweenSystem::Building b = TweenSystem::Of(target.engine()).Begin(kind, &target, duration);
    b.slot.channel = channel;
    return b;
}

Tween Vector(GameObject& target, TweenKind kind, TransformChannel channel, Vec3 to, int axis,
             float duration) {
    TweenSystem::Building b = Make(target, kind, channel, duration);
    b.slot.data.vector.from = Vec3(0.0f);
    b.slot.data.vector.to = to;
    // -1 drives the whole vector; 0, 1 or 2 drives x, y or z and leaves the other two free.
    b.slot.axis = int8_t(axis);
    return b.handle;
}

Tween Axis(GameObject& target, TweenKind kind, TransformChannel channel, int axis, float to,
           float duration) {
    Vec3 v(0.0f);
    // The zeros on the other two axes are not applied: StartTransformTween overwrites them with
    // the target's own values.
    v[axis] = to;
    return Vector(target, kind, channel, v, axis, duration);
}

Tween Rotation(GameObject& target, TransformChannel channel, Quat to, float duration) {
    TweenSystem::Building b = Make(target, TweenKind::Rotate, channel, duration);
    b.slot.data.quat.from = IdentityQuat();
    // Interpolating between rotations needs unit quaternions, and `to` is also written to the
    // transform as it is at the end.
    b.slot.data.quat.to = glm::normalize(to);
    return b.handle;
}

Tween Jump(GameObject& target, TransformChannel channel, Vec3 to, float height, int count,
           float duration) {
    TweenSystem::Building b = Make(target, TweenKind::Jump, channel, duration);
    b.slot.data.jump.from = Vec3(0.0f);
    b.slot.data.jump.to = to;
    b.slot.data.jump.height = height;
    // A count of zero or less still makes one hop; with 0 the arc in ApplyTransformTween would
    // stay flat.
    b.slot.data.jump.count = std::max(count, 1);
    return b.handle;
}

Tween Punch(GameObject& target, TransformChannel channel, Vec3 amount, float duration, int vibrato,
            float elasticity) {
    TweenSystem::Building b = Make(target, TweenKind::Punch, channel, duration);
    // The shape already sets the timing of the swings. Under the default out-quad curve, half the
    // time would map to 0.75 and three quarters of the swings would crowd into the first half.
    b.slot.ease = Ease::Linear;
    detail::PunchData& d = b.slot.data.punch;
    // Reads as the identity for a rotation and as zero for a position or scale.
    d.start = Vec4(0, 0, 0, 1);
    d.amount = amount;
    // A vibrato of 10 over 0.5 seconds makes 5 half-swings, which peak at 1, 0.8, 0.6, 0.4 and 0.2
    // of the amount before elasticity weakens the odd ones.
    d.halfWaves = OscillationSegments(float(vibrato), duration);
    d.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return b.handle;
}

Tween Shake(GameObject& target, TransformChannel channel, float duration, Vec3 strength,
            ShakeDef def) {
    TweenSystem::Building b = Make(target, TweenKind::Shake, channel, duration);
    b.slot.ease = Ease::Linear;
    b.slot.data.punch.start = Vec4(0, 0, 0, 1);
    // The random waypoints are drawn now, at creation, and ApplyTransformTween only reads them.
    // They are offsets from the start, so they do not depend on where the target will be.
    BuildShakeOffsets(b.cold.points, OscillationSegments(float(def.vibrato), duration), strength,
                      def.randomness, def.fadeOut);
    return b.handle;
}

Tween Path(GameObject& target, TransformChannel channel, std::span<const Vec3> points,
           float duration, PathDef def) {
    TweenSystem::Building b = Make(target, TweenKind::Path, channel, duration);
    b.slot.orient = def.orient;
    b.slot.data.path.up = def.up;
    // `points` leaves out the start, so two points make a curve of two segments. Prepare copies
    // them, so the caller's array need not outlive this call.
    b.cold.curve.Prepare(points, def.type, def.resolution);
    return b.handle;
}

}  // namespace

Tween TweenMove(GameObject& t, Vec3 to, float d) {
    return Vector(t, TweenKind::Move, TransformChannel::Position, to, -1, d);
}
Tween TweenMoveLocal(GameObject& t, Vec3 to, float d) {
    return Vector(t, TweenKind::Move, TransformChannel::LocalPosition, to, -1, d);
}
// Drives world x alone; y and z are read again at each step, so other code may move them
// meanwhile.
Tween TweenMoveX(GameObject& t, float to, float d) {
    return Axis(t, TweenKind::Move, TransformChannel::Position, 0, to, d);
}
Tween TweenMoveY(GameObject& t, float to, float d) {
    return Axis(t, TweenKind::Move, TransformChannel::Position, 1, to, d);
}
Tween TweenMoveZ(GameObject& t, float to, float d) {
    return Axis(t, TweenKind::Move, TransformChannel::Position, 2, to, d);
}
Tween TweenMoveLocalX(GameObject& t, float to, float d) {
    return Axis(t, TweenKind::Move, TransformChannel::LocalPosition, 0, to, d);
}
Tween TweenMoveLocalY(GameObject& t, float to, float d) {
    return Axis(t, TweenKind::Move, TransformChannel::LocalPosition, 1, to, d);
}
Tween TweenMoveLocalZ(GameObject& t, float to, float d) {
    return Axis(t, TweenKind::Move, TransformChannel::LocalPosition, 2, to, d);
}

// Blends the two orientations as quaternions, so full turns in `to` are lost; TweenRotateEuler
// keeps them.
Tween TweenRotate(GameObject& t, Quat to, float d) {
    return Rotation(t, TransformChannel::Rotation, to, d);
}
Tween TweenRotateLocal(GameObject& t, Quat to, float d) {
    return Rotation(t, TransformChannel::LocalRotation, to, d);
}
// Blends the three angles as plain numbers without wrapping. From 0 to 360 is a full turn, and
// from 350 to 10 the halfway angle is 180.
Tween TweenRotateEuler(GameObject& t, Vec3 to, float d) {
    return Vector(t, TweenKind::RotateEuler, TransformChannel::Rotation, to, -1, d);
}
Tween TweenRotateLocalEuler(GameObject& t, Vec3 to, float d) {
    return Vector(t, TweenKind::RotateEuler, TransformChannel::LocalRotation, to, -1, d);
}

Tween TweenScale(GameObject& t, Vec3 to, float d) {
    return Vector(t, TweenKind::Scale, TransformChannel::LocalScale, to, -1, d);
}
// All axes end at `to` even if they start apart: from (1, 2, 1) to 3, the halfway scale is (2,
// 2.5, 2).
Tween TweenScale(GameObject& t, float to, float d) {
    return TweenScale(t, Vec3(to), d);
}
Tween TweenScaleX(GameObject& t, float to, float d) {
    return Axis(t, TweenKind::Scale, TransformChannel::LocalScale, 0, to, d);
}
Tween TweenScaleY(GameObject& t, float to, float d) {
    return Axis(t, TweenKind::Scale, TransformChannel::LocalScale, 1, to, d);
}
Tween TweenScaleZ(GameObject& t, float to, float d) {
    return Axis(t, TweenKind::Scale, TransformChannel::LocalScale, 2, to, d);
}

Tween TweenJump(GameObject& t, Vec3 to, float height, int count, float d) {
    return Jump(t, TransformChannel::Position, to, height, count, d);
}
Tween TweenJumpLocal(GameObject& t, Vec3 to, float height, int count, float d) {
    return Jump(t, TransformChannel::LocalPosition, to, height, count, d);
}

// Punches and shakes use the local channels, so the target still follows a moving parent while its
// offset plays.
Tween TweenPunchPosition(GameObject& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, TransformChannel::LocalPosition, punch, d, vibrato, elasticity);
}
// `punch` holds Euler angles, which are turned onto the starting rotation and not added to its
// angles.
Tween TweenPunchRotation(GameObject& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, TransformChannel::LocalRotation, punch, d, vibrato, elasticity);
}
// The punch is added and not multiplied: with 0.5, a scale of 2 swings up to 2.5.
Tween TweenPunchScale(GameObject& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, TransformChannel::LocalScale, punch, d, vibrato, elasticity);
}

// An axis with zero strength stays still, so (1, 1, 0) shakes in the XY plane only.
Tween TweenShakePosition(GameObject& t, float d, Vec3 strength, ShakeDef def) {
    return Shake(t, TransformChannel::LocalPosition, d, strength, def);
}
Tween TweenShakePosition(GameObject& t, float d, float strength, ShakeDef def) {
    return Shake(t, TransformChannel::LocalPosition, d, Vec3(strength), def);
}
// `strength` holds the largest Euler angle for each axis.
Tween TweenShakeRotation(GameObject& t, float d, Vec3 strength, ShakeDef def) {
    return Shake(t, TransformChannel::LocalRotation, d, strength, def);
}
Tween TweenShakeScale(GameObject& t, float d, Vec3 strength, ShakeDef def) {
    return Shake(t, TransformChannel::LocalScale, d, strength, def);
}

// World points turn the world rotation when `def.orient` asks for it; TweenPathLocal does both in
// local space.
Tween TweenPath(GameObject& t, std::span<const Vec3> points, float d, PathDef def) {
    return Path(t, TransformChannel::Position, points, d, def);
}
Tween TweenPathLocal(GameObject& t, std::span<const Vec3> points, float d, PathDef def) {
    return Path(t, TransformChannel::LocalPosition, points, d, def);
}

// There is no target to lead to an engine, so the current system is used. Starting and applying
// this kind touch no transform; it only takes up time.
Tween TweenDelay(float seconds, const Object* owner) {
    return TweenSystem::Current().Begin(TweenKind::Delay, owner, seconds).handle;
}

}  // namespace plat
