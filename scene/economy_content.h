#pragma once
// The designer's economy lists, read from assets/content and checked when loaded: the shop's
// floor and wallpaper levels (a procedural pattern, its three colours and the price of each
// level) and the daily calendar (the coins of each day and the special days). A broken file is
// reported as one line naming the file and the field; nothing is half-loaded.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art/textures/textures.h"
#include "economy/ShopItems_Data.h"

namespace scene {

struct ShopLevelRecord {
    std::string pattern;  // a floor or wallpaper pattern name of art/textures
    art::TexturePalette colors;
    std::int32_t price = 0;
};

struct EconomyContent {
    std::vector<ShopLevelRecord> floor;
    std::vector<ShopLevelRecord> wallPapers;
    std::vector<std::int32_t> daysValues;
    std::vector<std::int32_t> daysSpecialReward;
};

struct EconomyLoadResult {
    std::optional<EconomyContent> content;
    std::string error;
};

inline constexpr std::int32_t kMaxShopPrice = 1000000;
inline constexpr std::int32_t kMaxDayCoins = 1000000;
inline constexpr std::size_t kMaxShopLevels = 16;
inline constexpr std::size_t kMaxCalendarDays = 31;

// Reads shop.json and daily_rewards.json from `folder`.
EconomyLoadResult LoadEconomyContent(const std::string& folder);
// From the texts themselves (tests); `shopFile` and `dailyFile` name them in errors.
EconomyLoadResult ParseEconomyContent(const std::string& shopText, const std::string& dailyText);

// The textures of the levels, made once per run and shared by every later scene build.
ShopItems_Data MakeShopItems(const EconomyContent& content);

}  // namespace scene
