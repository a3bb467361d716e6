/*
 * Rotation, interpolation and angle helpers built on glm. Public angles are in degrees and become
 * radians just around the trigonometric and glm calls. Euler, ToEuler and LookRotation share one
 * convention, with y up and z forward. The functions keep no state of their own; SmoothDamp
 * carries its velocity in the caller's variable. Directions too short to normalize give an
 * identity rotation or a zero angle instead of a division by zero.
 */
#include "platform/math/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace plat {

Quat AngleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len < 1e-12f) return IdentityQuat();
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

// Applied to a vector, the z turn acts first, then x, then y. ToEuler takes the matrix apart in
// this same order, so the two must change together.
Quat Euler(Vec3 d) {
    Quat qx = glm::angleAxis(d.x * kDeg2Rad, kRight);
    Quat qy = glm::angleAxis(d.y * kDeg2Rad, kUp);
    Quat qz = glm::angleAxis(d.z * kDeg2Rad, kForward);
    return qy * qx * qz;
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;  // fmod of a tiny negative can round up to 360
    return r;
}

// Gives the shortest signed turn from a to b, above -180 and up to 180: from 350 to 10 is 20, from
// 10 to 350 is -20.
float DeltaAngle(float a, float b) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

Vec3 ToEuler(Quat q) {
    // R = Ry * Rx * Rz. Its third column is R*(0,0,1) = (sy cx, -sx, cy cx) and its second row
    // is (cx sz, cx cz, -sx): read x from m[2][1], then y and z where cos x is not zero.
    q = glm::normalize(q);
    glm::mat3 m = glm::mat3_cast(q);  // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y ± z is defined; put it all in y.
        z = 0.0f;
        // With z at 0 the first column is (cos y, 0, -sin y), which gives y without dividing by
        // the vanishing cos x.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    float flen = glm::length(forward);
    if (flen < 1e-12f) return IdentityQuat();
    Vec3 f = forward / flen;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking along up itself: turn the way a pitch of -90 or 90 degrees would.
        Vec3 alt = std::abs(glm::dot(f, kForward)) < 0.9f ? (f.y >= 0 ? -kForward : kForward) : kUp;
        r = glm::cross(alt, f);
    }
    r = glm::normalize(r);
    // Rebuilding up from the other two axes keeps the matrix orthonormal even when the given up is
    // not perpendicular to forward.
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

// The dot product is the cosine of half the angle, hence the doubling. Its absolute value is taken
// because q and -q are the same rotation.
float Angle(Quat a, Quat b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

float Angle(Vec3 a, Vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-12f || lb < 1e-12f) return 0.0f;
    float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    // Negating b keeps the rotation it stands for but makes the blend take the shorter arc.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(glm::slerp(a, b, t));
}

Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle < 1e-4f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents turning past the
    // target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-12f || lt < 1e-12f) return IdentityQuat();
    Vec3 a = from / lf, b = to / lt;
    float d = glm::dot(a, b);
    if (d > 1.0f - 1e-7f) return IdentityQuat();
    // Near half a turn s below approaches zero and the cross product vanishes, so the axis has to
    // be chosen separately.
    if (d < -1.0f + 1e-7f) {
        // Opposite directions: half a turn about any axis perpendicular to `a`.
        Vec3 axis = glm::cross(kRight, a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    Vec3 c = glm::cross(a, b);
    // Half-angle form without trigonometry: s / 2 is the cosine of half the angle. For
    // perpendicular vectors d is 0, s is about 1.414 and w about 0.707, a turn of 90 degrees.
    float s = std::sqrt((1.0f + d) * 2.0f);
    return glm::normalize(Quat(s * 0.5f, c.x / s, c.y / s, c.z / s));
}

float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
Vec4 Lerp(Vec4 a, Vec4 b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-12f) return target;
    return current + d / len * maxDelta;
}

// The caller must keep velocity between calls and pass it back unchanged, since it holds the
// motion's state.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
    // The usual closed-form approximation of a critically damped spring.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Limiting the distance pulls the working target closer, which bounds the speed; the real
    // target is kept for the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((originalTarget - current > 0.0f) == (out > originalTarget)) {  // no overshoot
        out = originalTarget;
        velocity = dt > 0 ? (out - originalTarget) / dt : 0.0f;
    }
    return out;
}

// Each axis is damped alone, so maxSpeed limits each component, not the length of the movement.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed) {
    Vec3 out;
    for (int i = 0; i < 3; ++i) {
        out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, dt, maxSpeed);
    }
    return out;
}

// Flooring makes negatives wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp absorbs rounding
// at the ends.
float Repeat(float t, float length) {
    if (length <= 0) return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Folds a double-length cycle: for t = 4 and length 3 the result is 3 - |4 - 3| = 2.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000, and never falls below
    // 0.000008, so values near zero can still match.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8);
}

// Scaling the columns puts the scale before the rotation: a point is scaled, rotated, then moved
// by p.
Mat4 Compose(Vec3 p, Quat r, Vec3 s) {
    Mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(p, 1.0f);
    return m;
}

}  // namespace plat
