#pragma once
// The direction of a swipe the tutorial hand shows for a cut (None: no side check).
enum class SwipeDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };
