#pragma once
// The lock of a display holder: open, open from a level on, or locked for good.
#include <cstdint>

enum class DiamondLockState : std::int32_t { none = 0, lockedLevel = 1, lockedCoins = 2 };
