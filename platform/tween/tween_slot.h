#pragma once
// The storage of one tween in the pool: a plain struct (trivially copyable, so the pool can grow
// by copying bytes) with the kind's data in a union, and a parallel record of the rarely used
// parts (callbacks, a getter, path or shake points). Internal to the tween system and its kinds.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/path_curve.h"
#include "platform/tween/small_fn.h"
#include "platform/tween/tween.h"

namespace plat {

// How a path tween turns its target as it travels.
enum class PathOrient : uint8_t {
    None,            // rotation untouched
    Full3D,          // forward (+Z) along the path, up toward the path's up vector
    SideScroller2D,  // turned about Z so that +X points along the path in the XY plane
    TopDown2D,       // turned about Y so that +Z points along the path in the XZ plane
};

namespace detail {

enum class TweenKind : uint8_t {
    Value,
    Delay,
    Move,
    Rotate,
    RotateEuler,
    Scale,
    Jump,
    Punch,
    Shake,
    Path
};

enum class TransformChannel : uint8_t {
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    LocalScale
};

enum SlotFlags : uint8_t {
    kRunning = 1,
    kStarted = 2,  // start values taken
    kHasTarget = 4,
    kRealTime = 8,
    kOnUpdate = 16,
    kGetter = 32,     // value tween: take `from` from the getter at the start
    kAlphaOnly = 64,  // value tween: only the fourth channel changes
};

using ValueSetter = SmallFn<void(Vec4), 24>;
using ValueGetter = SmallFn<Vec4(), 24>;

struct ValueData {
    Vec4 from, to;
};
struct VectorData {  // moves, scales, Euler rotations
    Vec3 from, to;
};
struct QuatData {
    Quat from, to;
};
struct JumpData {
    Vec3 from, to;
    float height;
    int32_t count;
};
struct PunchData {      // punches and shakes
    Vec4 start;         // a position or scale in xyz, or a rotation as (x, y, z, w)
    Vec3 amount;        // punch only
    int32_t halfWaves;  // punch only
    float elasticity;   // punch only
};
struct PathData {
    Vec3 up;
};

union TweenData {
    ValueData value;
    VectorData vector;
    QuatData quat;
    JumpData jump;
    PunchData punch;
    PathData path;
};

struct TweenSlot {
    uint32_t generation;
    TweenKind kind;
    Ease ease;
    LoopType loopType;
    uint8_t flags;
    TransformChannel channel;
    int8_t axis;  // -1: all axes, else the one axis a move or scale changes
    PathOrient orient;
    uint8_t spare;
    float elapsed;      // seconds into the current play; negative during the delay
    float duration;     // of one play
    float invDuration;  // 1 / duration, 0 for none
    int32_t loops;      // plays in all, -1 forever
    int32_t loopIndex;
    int32_t createdFrame;  // frame whose own time step the tween skips, -1 none
    ObjectId target;
    ValueSetter setter;
    TweenData data;
};
static_assert(std::is_trivially_copyable_v<TweenSlot>);
static_assert(sizeof(TweenSlot) <= 128, "a slot should stay within two cache lines");

struct TweenCold {
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    ValueGetter getter;
    std::vector<Vec3> points;  // shake: the waypoint offsets
    PathCurve curve;           // path
};

}  // namespace detail
}  // namespace plat
