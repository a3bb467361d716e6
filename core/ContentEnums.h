#pragma once
// The small enumerations that classify content entries: who a customer or an item is for, how old
// a customer looks, where a hand item sits, how a piece takes diamonds, and the shelf piece kinds.
// The numeric values are part of the content format (JSON files name them; code compares them).
#include <optional>
#include <string_view>

enum class CharcterSex { male = 0, female = 1, none = 2 };
enum class CharcterAgeGroup { young = 0, elders = 1 };
enum class BodyAttachmentType { none = 0, hand = 1, finger = 2 };
enum class Attachmenttype { attach = 0, drag = 1 };
enum class ShelfItemType {
    earings = 0,
    bellyEarings = 1,
    neackles = 2,
    maleWatch = 3,
    femaleWatch = 4,
    ring = 5,
    bracelet = 6
};

// Names as written in the content files; nullopt for a name that is not a value.
std::optional<CharcterSex> ParseCharcterSex(std::string_view name);
std::optional<CharcterAgeGroup> ParseCharcterAgeGroup(std::string_view name);
std::optional<BodyAttachmentType> ParseBodyAttachmentType(std::string_view name);
std::optional<Attachmenttype> ParseAttachmenttype(std::string_view name);
std::optional<ShelfItemType> ParseShelfItemType(std::string_view name);
