#pragma once
// The crafting step in progress, and the scenario of a level (what the customer orders).
enum class GameSteps { chossingDiamond = 0, cuttingDiamond = 1, polishingDiamond = 2, selectingHolder = 3 };

enum class LevelRequermentType { userHandedItem = 0, shelfItem = 1 };
