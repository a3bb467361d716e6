#pragma once
// Which top-level panel of the interface is open; the back key and the camera's look-around
// follow it.
enum class PanelType { main = 0, settings = 1, dailyReward = 2, shop = 3, game = 4 };
