/*
 * Records a target's starting state in the tween slot and then, for each progress value, writes
 * the eased state to its transform. StartTransformTween has to run before ApplyTransformTween,
 * which works from the stored start and not from the last frame's result, so rounding does not
 * build up over frames. The slot's kind picks the motion and which part of its data is used, and
 * the channel picks the property. Shakes and paths also need their waypoints or later points put
 * in the cold data beforehand.
 */
#include "platform/tween/transform_apply.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/tween/oscillation.h"

namespace plat::detail {
namespace {

// a at t = 0 and b at t = 1, exactly.
Vec3 Mix(Vec3 a, Vec3 b, float t) {
    // Weighting both ends lands on b itself at t = 1, where a + (b - a) * t could miss it by
    // rounding. A share outside 0..1 carries on past the ends, which overshooting curves rely on.
    return a * (1.0f - t) + b * t;
}

Vec3 ReadVector(const Transform& tr, TransformChannel channel) {
    switch (channel) {
        case TransformChannel::Position:
            return tr.position();
        case TransformChannel::LocalPosition:
            return tr.localPosition();
        case TransformChannel::LocalScale:
            return tr.localScale();
        case TransformChannel::Rotation:
            return tr.eulerAngles();
        case TransformChannel::LocalRotation:
            return tr.localEulerAngles();
    }
    // A channel without a case reads as zero, and WriteVector leaves the transform alone for it.
    return Vec3(0.0f);
}

void WriteVector(Transform& tr, TransformChannel channel, Vec3 v) {
    switch (channel) {
        case TransformChannel::Position:
            tr.SetPosition(v);
            break;
        case TransformChannel::LocalPosition:
            tr.SetLocalPosition(v);
            break;
        case TransformChannel::LocalScale:
            tr.SetLocalScale(v);
            break;
        case TransformChannel::Rotation:
            tr.SetEulerAngles(v);
            break;
        case TransformChannel::LocalRotation:
            tr.SetLocalEulerAngles(v);
            break;
    }
}

bool IsRotation(TransformChannel c) {
    return c == TransformChannel::Rotation || c == TransformChannel::LocalRotation;
}

Quat ReadRotation(const Transform& tr, TransformChannel channel) {
    return channel == TransformChannel::Rotation ? tr.rotation() : tr.localRotation();
}

void WriteRotation(Transform& tr, TransformChannel channel, Quat q) {
    if (channel == TransformChannel::Rotation) {
        tr.SetRotation(q);
    } else {
        tr.SetLocalRotation(q);
    }
}

Quat AsQuat(Vec4 v) {
    // Quat takes w first, while the Vec4 in the slot keeps it last.
    return Quat(v.w, v.x, v.y, v.z);
}
Vec4 AsVec4(Quat q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

// Offsets of punches and shakes: added to positions and scales, turned onto rotations.
void WriteOffset(Transform& tr, const TweenSlot& s, Vec3 offset, bool atRest) {
    // Shakes keep their start in the punch data as well, so both kinds can come through here.
    const PunchData& d = s.data.punch;
    if (IsRotation(s.channel)) {
        Quat start = AsQuat(d.start);
        // Multiplying on the right applies the offset in the start's own axes. At rest the stored
        // start is written back unchanged, free of the rounding a product could add.
        WriteRotation(tr, s.channel, atRest ? start : start * Euler(offset));
    } else {
        Vec3 start(d.start);
        WriteVector(tr, s.channel, atRest ? start : start + offset);
    }
}

Quat OrientAlong(Vec3 tangent, PathOrient orient, Vec3 up, Quat current) {
    switch (orient) {
        case PathOrient::None:
            return current;
        case PathOrient::Full3D:
            // A tangent this short has no usable direction, so the target keeps the rotation it
            // has.
            return glm::length(tangent) > 1e-6f ? LookRotation(tangent, up) : current;
        case PathOrient::SideScroller2D:
            if (std::fabs(tangent.x) + std::fabs(tangent.y) < 1e-6f) return current;
            // Points the X axis along the travel and ignores z: a tangent of (0, 1, 0) gives 90
            // degrees about Z.
            return AngleAxis(std::atan2(tangent.y, tangent.x) * kRad2Deg, Vec3(0, 0, 1));
        case PathOrient::TopDown2D:
            if (std::fabs(tangent.x) + std::fabs(tangent.z) < 1e-6f) return current;
            // Points the Z axis along the travel and ignores y: a tangent of (1, 0, 0) gives 90
            // degrees about kUp.
            return AngleAxis(std::atan2(tangent.x, tangent.z) * kRad2Deg, kUp);
    }
    return current;
}

}  // namespace

void StartTransformTween(TweenSlot& s, TweenCold& cold, GameObject& target) {
    Transform& tr = target.transform();
    switch (s.kind) {
        case TweenKind::Move:
        case TweenKind::Scale:
        case TweenKind::RotateEuler: {
            VectorData& d = s.data.vector;
            d.from = ReadVector(tr, s.channel);
            if (s.axis >= 0) {
                // The caller gave only this component of `to`. It is saved while the others take
                // the start value, so that they describe no change.
                float value = d.to[s.axis];
                d.to = d.from;
                d.to[s.axis] = value;
            }
            break;
        }
        case TweenKind::Rotate:
            s.data.quat.from = ReadRotation(tr, s.channel);
            break;
        case TweenKind::Jump:
            s.data.jump.from = ReadVector(tr, s.channel);
            break;
        case TweenKind::Punch:
        case TweenKind::Shake:
            if (IsRotation(s.channel)) {
                s.data.punch.start = AsVec4(ReadRotation(tr, s.channel));
            } else {
                // For a vector the w component is filler; WriteOffset drops it.
                s.data.punch.start = Vec4(ReadVector(tr, s.channel), 0.0f);
            }
            break;
        case TweenKind::Path: {
            // The path starts where the target is when the tween starts.
            cold.curve.Finish(ReadVector(tr, s.channel));
            break;
        }
        case TweenKind::Value:
        case TweenKind::Delay:
            break;
    }
}

void ApplyTransformTween(TweenSlot& s, TweenCold& cold, GameObject& target, float t) {
    Transform& tr = target.transform();
    const float e = EaseValue(s.ease, t);
    switch (s.kind) {
        case TweenKind::Move:
        case TweenKind::Scale:
        case TweenKind::RotateEuler: {
            const VectorData& d = s.data.vector;
            if (s.axis >= 0) {
                // One axis: the others stay whatever they are now.
                Vec3 v = ReadVector(tr, s.channel);
                // Only this component comes from the slot, so an X tween and a Y tween can run on
                // one target together.
                v[s.axis] = d.from[s.axis] * (1.0f - e) + d.to[s.axis] * e;
                WriteVector(tr, s.channel, v);
            } else {
                WriteVector(tr, s.channel, Mix(d.from, d.to, e));
            }
            break;
        }
        case TweenKind::Rotate: {
            const QuatData& d = s.data.quat;
            Quat q = e >= 1.0f ? d.to : e <= 0.0f ? d.from : SlerpUnclamped(d.from, d.to, e);
            WriteRotation(tr, s.channel, q);
            break;
        }
        case TweenKind::Jump: {
            const JumpData& d = s.data.jump;
            Vec3 p = Mix(d.from, d.to, e);
            // With two jumps, e = 0.25 gives a bounce of 0.5 and the full height, and e = 0.5
            // gives 1, a landing. The clamp keeps an overshooting curve from beginning another
            // hop.
            float bounce = std::clamp(e, 0.0f, 1.0f) * float(d.count);
            float u = bounce - std::floor(bounce);  // 0 at every landing, exactly 0 at the end
            p.y += d.height * 4.0f * u * (1.0f - u);
            WriteVector(tr, s.channel, p);
            break;
        }
        case TweenKind::Punch: {
            const PunchData& d = s.data.punch;
            float share = PunchShape(e, d.halfWaves, d.elasticity);
            WriteOffset(tr, s, d.amount * share, !(e > 0.0f) || e >= 1.0f);
            break;
        }
        case TweenKind::Shake:
            WriteOffset(tr, s, ShakeOffsetAt(cold.points, e), !(e > 0.0f) || e >= 1.0f);
            break;
        case TweenKind::Path: {
            const PathCurve& curve = cold.curve;
            // The share counts length and not points, so uneven spacing does not change the speed.
            // ParameterAt clamps, so an overshooting curve waits at the end of the path.
            float u = curve.ParameterAt(e);
            WriteVector(tr, s.channel, curve.Evaluate(u));
            if (s.orient != PathOrient::None) {
                // The tangent lies in the same space as the path's points, so a local path has to
                // set the local rotation.
                TransformChannel rc = s.channel == TransformChannel::Position
                                          ? TransformChannel::Rotation
                                          : TransformChannel::LocalRotation;
                Quat q =
                    OrientAlong(curve.Tangent(u), s.orient, s.data.path.up, ReadRotation(tr, rc));
                WriteRotation(tr, rc, q);
            }
            break;
        }
        case TweenKind::Value:
        case TweenKind::Delay:
            break;
    }
}

}  // namespace plat::detail
