#pragma once
// Vectors, quaternions and the game's angle conventions on top of GLM.
// World: left-handed, Y up, +Z forward, +X right. Euler angles are degrees applied Z, then X,
// then Y (q = qY * qX * qZ) and read back in [0, 360). Quaternion arithmetic is GLM's; only the
// handedness of cross products in look rotations matters, and LookRotation follows the world above.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace plat {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

inline Quat IdentityQuat() { return Quat(1, 0, 0, 0); }

// Rotation of `degrees` about `axis` (need not be unit length; a zero axis gives identity).
Quat AngleAxis(float degrees, Vec3 axis);
// Euler degrees (x, y, z) applied Z, then X, then Y.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// The Euler angles of `q` in the same convention, each in [0, 360).
Vec3 ToEuler(Quat q);
// Wraps an angle into [0, 360).
float Repeat360(float degrees);
// Signed difference b - a in (-180, 180].
float DeltaAngle(float a, float b);

// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
// A zero forward gives identity; a forward parallel to up picks a stable right axis.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
// Angle in degrees between two rotations, in [0, 180].
float Angle(Quat a, Quat b);
// Angle in degrees between two directions, in [0, 180].
float Angle(Vec3 a, Vec3 b);
// Spherical interpolation the short way; t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
Quat SlerpUnclamped(Quat a, Quat b, float t);
// Turns `from` toward `to` by at most `maxDegrees`; never overshoots.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
// Shortest rotation taking direction `from` onto direction `to`.
Quat FromToRotation(Vec3 from, Vec3 to);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
// t clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Vec4 Lerp(Vec4 a, Vec4 b, float t);
float LerpUnclamped(float a, float b, float t);
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
// Hermite interpolation from `from` to `to` with t clamped to [0, 1].
float SmoothStep(float from, float to, float t);
// Moves toward `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
// Critically damped spring toward `target`: reaches it in about `smoothTime` seconds without
// overshoot. `velocity` is state the caller keeps between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);
// Wraps t into [0, length).
float Repeat(float t, float length);
// Goes 0 → length → 0 as t grows.
float PingPong(float t, float length);
bool Approximately(float a, float b);

// Translation, rotation and scale into a matrix (column vectors, GLM layout).
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace plat
