/*
 * Turns the two JSON texts into a checked EconomyContent, and that content into priced shop
 * textures. LoadEconomyContent reads both files and passes their texts to ParseEconomyContent,
 * which gives each file its own Checker and returns either full content or one error line.
 * MakeShopItems runs later on the accepted content; it shares textures between calls through a
 * static map and puts off the painting itself.
 */
#include "scene/economy_content.h"

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/render/later_picture.h"
#include "platform/render/picture_cache.h"
#include "platform/storage/file_io.h"

namespace scene {
namespace {

using Json = nlohmann::json;

// Remembers the first problem and turns every later read into a no-op that returns a fallback:
// null, the minimum or a default colour. Callers can therefore chain reads and look at ok() at the
// end, but must not use the values before they have done so.
class Checker {
public:
    explicit Checker(std::string file) : file_(std::move(file)) {}
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    void Fail(const std::string& field, const std::string& problem) {
        // Only the first failure is kept; a later one is often just a result of it.
        if (ok()) error_ = "Content error in " + file_ + ": " + field + ": " + problem;
    }
    // A list member of `obj` with between `min` and `max` entries.
    const Json* List(const Json& obj, const char* key, std::size_t min, std::size_t max) {
        if (!ok()) return nullptr;
        auto it = obj.find(key);
        // Fail returns nothing; the comma runs it first and then makes the fallback the returned
        // value. The same form is used in the other readers.
        if (it == obj.end()) return Fail(key, "missing"), nullptr;
        if (!it->is_array()) return Fail(key, "must be a list, found " + std::string(it->type_name())), nullptr;
        if (it->size() < min || it->size() > max)
            return Fail(key, "needs " + std::to_string(min) + " to " + std::to_string(max) + " entries, found " +
                                 std::to_string(it->size())),
                   nullptr;
        return &*it;
    }
    std::int32_t Int(const Json& v, const std::string& field, std::int32_t min, std::int32_t max) {
        if (!ok()) return min;
        // A number written with a decimal point, such as 5.0, counts as a float and is refused
        // too.
        if (!v.is_number_integer()) return Fail(field, "must be a whole number, found " + std::string(v.type_name())), min;
        // Read as 64 bits so that a number like 3000000000 reaches the range check whole instead
        // of wrapping in 32 bits. The limits are 32-bit, so the final cast loses nothing.
        const auto n = v.get<std::int64_t>();
        if (n < min || n > max)
            return Fail(field, "must be from " + std::to_string(min) + " to " + std::to_string(max) + ", found " +
                                   std::to_string(n)),
                   min;
        return std::int32_t(n);
    }
    // [r, g, b] with components 0..255.
    plat::Color Color(const Json& v, const std::string& field) {
        if (!ok()) return {};
        if (!v.is_array() || v.size() != 3) return Fail(field, "must be a colour [r, g, b] of 0..255"), plat::Color{};
        int c[3] = {0, 0, 0};
        // A bad component comes back as 0 and the rest are skipped, so the byte casts below stay
        // in range even after a failure.
        for (std::size_t i = 0; i < 3; ++i) c[i] = Int(v[i], field + "[" + std::to_string(i) + "]", 0, 255);
        return plat::Color::FromBytes(std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]));
    }

private:
    std::string file_;
    std::string error_;
};

std::optional<Json> ParseObject(const std::string& text, Checker& c) {
    // With exceptions off, a syntax error yields a discarded value, which is tested next, instead
    // of a throw.
    Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return c.Fail("(file)", "is not valid JSON"), std::nullopt;
    if (!json.is_object()) return c.Fail("(file)", "must hold a JSON object"), std::nullopt;
    return json;
}

// Takes the names from the art enums, the same source MakeShopItems searches, so a name accepted
// here can be found again when its texture is painted.
std::set<std::string> PatternNames(bool floor) {
    std::set<std::string> names;
    if (floor)
        for (int i = 0; i < art::kFloorPatternCount; ++i) names.emplace(art::FloorPatternName(art::FloorPattern(i)));
    else
        for (int i = 0; i < art::kWallpaperPatternCount; ++i)
            names.emplace(art::WallpaperPatternName(art::WallpaperPattern(i)));
    return names;
}

std::string Joined(const std::set<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

// Appends the levels under `key` to `out` in file order and stops at the first bad one. Levels
// read before the failure stay in `out`; the caller throws the whole content away.
void ReadLevels(const Json& root, const char* key, bool floor, Checker& c, std::vector<ShopLevelRecord>& out) {
    const Json* list = c.List(root, key, 1, kMaxShopLevels);
    if (!list) return;
    const std::set<std::string> names = PatternNames(floor);
    for (std::size_t i = 0; i < list->size() && c.ok(); ++i) {
        // The path grows as the reads go deeper: 300 as the first component of the second colour
        // of the third floor level is reported as "floor[2].colors[1][0]: must be from 0 to 255,
        // found 300".
        const std::string at = std::string(key) + "[" + std::to_string(i) + "]";
        const Json& e = (*list)[i];
        if (!e.is_object()) return c.Fail(at, "must be an object");
        ShopLevelRecord r;
        auto pattern = e.find("pattern");
        if (pattern == e.end() || !pattern->is_string()) return c.Fail(at + ".pattern", "missing or not a text");
        r.pattern = pattern->get<std::string>();
        if (!names.count(r.pattern)) return c.Fail(at + ".pattern", "unknown \"" + r.pattern + "\" (one of " + Joined(names) + ")");
        auto colors = e.find("colors");
        if (colors == e.end() || !colors->is_array() || colors->size() != 3)
            return c.Fail(at + ".colors", "must be three colours: ground, motif, details");
        r.colors.base = c.Color((*colors)[0], at + ".colors[0]");
        r.colors.accent = c.Color((*colors)[1], at + ".colors[1]");
        r.colors.detail = c.Color((*colors)[2], at + ".colors[2]");
        auto price = e.find("price");
        if (price == e.end()) return c.Fail(at + ".price", "missing");
        r.price = c.Int(*price, at + ".price", 0, kMaxShopPrice);
        // A record with a bad colour or price still lands here with fallback values; the loop
        // condition then ends the reading.
        out.push_back(r);
    }
}

}  // namespace

// The shop text is checked first, and an error there returns before the daily text is parsed, so
// the result never carries more than one error.
EconomyLoadResult ParseEconomyContent(const std::string& shopText, const std::string& dailyText) {
    EconomyContent content;
    {
        Checker c("shop.json");
        if (auto json = ParseObject(shopText, c)) {
            ReadLevels(*json, "floor", true, c, content.floor);
            ReadLevels(*json, "wallPapers", false, c, content.wallPapers);
        }
        if (!c.ok()) return {std::nullopt, c.error()};
    }
    Checker c("daily_rewards.json");
    if (auto json = ParseObject(dailyText, c)) {
        // At least one usable day: the last entry closes the table (a streak runs over the others).
        if (const Json* values = c.List(*json, "daysValues", 2, kMaxCalendarDays + 1))
            for (std::size_t i = 0; i < values->size(); ++i)
                content.daysValues.push_back(c.Int((*values)[i], "daysValues[" + std::to_string(i) + "]", 0, kMaxDayCoins));
        // Special days are numbered from 1 and may not name the closing entry's position plus one:
        // 8 values give lastDay 7, so 1 to 7 are accepted. When the values list itself failed,
        // lastDay can be -1, and std::max keeps the range from turning upside down.
        const std::int32_t lastDay = std::int32_t(content.daysValues.size()) - 1;
        if (const Json* special = c.List(*json, "daysSpecialReward", 0, kMaxCalendarDays))
            for (std::size_t i = 0; i < special->size(); ++i)
                content.daysSpecialReward.push_back(
                    c.Int((*special)[i], "daysSpecialReward[" + std::to_string(i) + "]", 1, std::max(1, lastDay)));
    }
    if (!c.ok()) return {std::nullopt, c.error()};
    return {std::move(content), {}};
}

// Both files are read before either is parsed, so a missing daily_rewards.json is reported ahead
// of a mistake inside shop.json.
EconomyLoadResult LoadEconomyContent(const std::string& folder) {
    std::string texts[2];
    const char* files[2] = {"shop.json", "daily_rewards.json"};
    for (int i = 0; i < 2; ++i) {
        const std::string path = folder + "/" + files[i];
        auto text = plat::ReadTextFile(path);
        if (!text) return {std::nullopt, "Content error in " + std::string(files[i]) + ": (file): missing or unreadable at " + path};
        texts[i] = std::move(*text);
    }
    return ParseEconomyContent(texts[0], texts[1]);
}

// Entries keep the order of the content lists, so a level has the same index here as in shop.json.
ShopItems_Data MakeShopItems(const EconomyContent& content) {
    // Keyed by what a texture is made of, so that every scene build finds the same textures.
    static std::map<std::string, plat::TexturePtr> made;
    auto texture = [](const ShopLevelRecord& r, bool floor) {
        auto bytes = [](plat::Color c) {
            return std::to_string(int(c.r * 255)) + "," + std::to_string(int(c.g * 255)) + "," +
                   std::to_string(int(c.b * 255));
        };
        const std::string key = std::string(floor ? "floor:" : "wall:") + r.pattern + ":" + bytes(r.colors.base) +
                                ":" + bytes(r.colors.accent) + ":" + bytes(r.colors.detail);
        // A reference into the map: a new key starts as an empty pointer, and the assignment to
        // `t` below fills the stored entry.
        plat::TexturePtr& t = made[key];
        if (t) return t;
        // On disk the colours are kept exactly (the content may change between runs).
        auto exact = [](plat::Color c) {
            char text[96];
            // %a writes the floats in hexadecimal without rounding, so different colours cannot
            // share a name.
            std::snprintf(text, sizeof text, "%a,%a,%a,%a", c.r, c.g, c.b, c.a);
            return std::string(text);
        };
        // The ending repeats the 256 and 7 passed to MakeFloor and MakeWallpaper below. Change
        // them together, or a picture painted with the old values would keep the same name.
        const std::string picture = std::string(floor ? "floor:" : "wall:") + r.pattern + ":" + exact(r.colors.base) +
                                    ":" + exact(r.colors.accent) + ":" + exact(r.colors.detail) + ":256:7";
        // Only the room's own floor and walls are on the first screen (painted as they are first
        // drawn); the other levels are shop previews and upgrades, painted after it.
        t = plat::PaintedLater(256, 256, [picture, r, floor] {
            // The outer lambda holds its own copies of the record and the name, because it may run
            // after this function has returned and `content` is gone.
            return plat::CachedPicture(picture, [&r, floor]() -> plat::TexturePtr {
                for (int i = 0; i < (floor ? art::kFloorPatternCount : art::kWallpaperPatternCount); ++i) {
                    if (floor && art::FloorPatternName(art::FloorPattern(i)) == r.pattern)
                        return art::MakeFloor(art::FloorPattern(i), r.colors, 256, 7);
                    if (!floor && art::WallpaperPatternName(art::WallpaperPattern(i)) == r.pattern)
                        return art::MakeWallpaper(art::WallpaperPattern(i), r.colors, 256, 7);
                }
                // Reached only with a pattern name that ParseEconomyContent would have refused, as
                // in content built by hand.
                return nullptr;
            });
        });
        return t;
    };
    ShopItems_Data data;
    for (const ShopLevelRecord& r : content.floor) data.floor.push_back({r.price, texture(r, true)});
    for (const ShopLevelRecord& r : content.wallPapers) data.wallPapers.push_back({r.price, texture(r, false)});
    return data;
}

}  // namespace scene
