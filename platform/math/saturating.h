#pragma once
// Integer sums and products that stop at the ends of the int range instead of wrapping (signed
// overflow is undefined behaviour). For amounts that come from outside, such as stored coins.
#include <climits>

namespace plat {

inline int SaturatingAdd(int a, int b) {
    int out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? INT_MAX : INT_MIN;
}

inline int SaturatingSub(int a, int b) {
    int out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return b < 0 ? INT_MAX : INT_MIN;
}

inline int SaturatingMul(int a, int b) {
    int out = 0;
    if (!__builtin_mul_overflow(a, b, &out)) return out;
    return (a < 0) != (b < 0) ? INT_MIN : INT_MAX;
}

}  // namespace plat
