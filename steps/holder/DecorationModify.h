#pragma once
// What the decoration panel's modifier buttons do to a decoration.
#include <cstdint>

enum class DecorationModify : std::int32_t { move = 0, scale = 1, rotate = 2, delete_ = 3 };
