/*
 * Holds colours as four floats for arithmetic and as four bytes for pixels, with conversions
 * between the two and to glm vectors. The float form is not clamped when built, multiplied or
 * converted to a vector, so components may leave 0..1 until ToColor32 brings them back. Alpha is
 * treated like the other channels throughout.
 */
#pragma once
// Linear RGBA colours as the game writes them (components 0..1), plus 8-bit pixels
// for textures and screen reads.
#include <algorithm>
#include <cstdint>

#include "platform/math/math.h"

namespace plat {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Black with zero alpha, unlike a default Color, which is opaque black.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }

    // From 0..255 components, as designers pick colours.
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        // Out-of-range input passes through: 510 becomes 2.0.
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    static Color FromColor32(Color32 c) { return FromBytes(c.r, c.g, c.b, c.a); }
    Color32 ToColor32() const {
        auto q = [](float v) {
            // Clamping comes first because converting an out-of-range float to a byte is
            // undefined. Adding 0.5 rounds to nearest: 0.5 becomes 128, and byte values survive a
            // round trip through FromBytes.
            return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        return {q(r), q(g), q(b), q(a)};
    }

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

    static Color Lerp(const Color& from, const Color& to, float t) {
        // Limits t so the result never runs past either end: t = 1.5 gives `to`.
        t = std::clamp(t, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }

    friend Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Scales alpha too, so halving a colour also halves its opacity.
    friend Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    // Exact float comparison, so nearly equal colours count as different.
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace plat
