#pragma once
// How a value type travels through a value tween: as up to four floats. Built in: float, Vec2,
// Vec3, Vec4, and any colour-like struct with float members r, g, b, a (the render layer's Color
// works without this header knowing it). Other types specialise TweenValueTraits.
#include <concepts>

#include "platform/math/math.h"

namespace plat {

template <class V>
struct TweenValueTraits;  // static Vec4 Load(const V&); static V Store(const Vec4&)

template <>
struct TweenValueTraits<float> {
    static Vec4 Load(float v) { return {v, 0, 0, 0}; }
    static float Store(const Vec4& v) { return v.x; }
};
template <>
struct TweenValueTraits<Vec2> {
    static Vec4 Load(const Vec2& v) { return {v.x, v.y, 0, 0}; }
    static Vec2 Store(const Vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValueTraits<Vec3> {
    static Vec4 Load(const Vec3& v) { return {v.x, v.y, v.z, 0}; }
    static Vec3 Store(const Vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValueTraits<Vec4> {
    static Vec4 Load(const Vec4& v) { return v; }
    static Vec4 Store(const Vec4& v) { return v; }
};

template <class V>
concept ColorLike = std::default_initializable<V> && requires(V c) {
    { c.r } -> std::convertible_to<float>;
    { c.g } -> std::convertible_to<float>;
    { c.b } -> std::convertible_to<float>;
    { c.a } -> std::convertible_to<float>;
};

template <ColorLike V>
struct TweenValueTraits<V> {
    static Vec4 Load(const V& c) { return {c.r, c.g, c.b, c.a}; }
    static V Store(const Vec4& v) {
        V c;
        c.r = v.x;
        c.g = v.y;
        c.b = v.z;
        c.a = v.w;
        return c;
    }
};

template <class V>
concept TweenableValue = requires(const V& v, const Vec4& w) {
    { TweenValueTraits<V>::Load(v) } -> std::convertible_to<Vec4>;
    { TweenValueTraits<V>::Store(w) } -> std::convertible_to<V>;
};

}  // namespace plat
