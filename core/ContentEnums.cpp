/*
 * Turns the names written in the content files into enum values. Each Parse function owns a
 * constant table of name and value pairs and hands it to Lookup, which does the comparing. A name
 * missing from the table gives nullopt, so the caller decides how to report it.
 */
#include "core/ContentEnums.h"

#include <array>
#include <utility>

namespace {

template <class E, size_t N>
std::optional<E> Lookup(const std::array<std::pair<std::string_view, E>, N>& table,
                        std::string_view name) {
    // Exact, case-sensitive match in table order: "ring" finds ShelfItemType::ring, while "Ring"
    // runs off the end and gives nullopt.
    for (const auto& [text, value] : table)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace

std::optional<CharcterSex> ParseCharcterSex(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, CharcterSex>, 3> t{
        {{"male", CharcterSex::male}, {"female", CharcterSex::female}, {"none", CharcterSex::none}}};
    return Lookup(t, name);
}

std::optional<CharcterAgeGroup> ParseCharcterAgeGroup(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, CharcterAgeGroup>, 2> t{
        {{"young", CharcterAgeGroup::young}, {"elders", CharcterAgeGroup::elders}}};
    return Lookup(t, name);
}

std::optional<BodyAttachmentType> ParseBodyAttachmentType(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, BodyAttachmentType>, 3> t{
        {{"none", BodyAttachmentType::none},
         {"hand", BodyAttachmentType::hand},
         {"finger", BodyAttachmentType::finger}}};
    return Lookup(t, name);
}

std::optional<Attachmenttype> ParseAttachmenttype(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Attachmenttype>, 2> t{
        {{"attach", Attachmenttype::attach}, {"drag", Attachmenttype::drag}}};
    return Lookup(t, name);
}

std::optional<ShelfItemType> ParseShelfItemType(std::string_view name) {
    // These spellings are the format itself: "earings" and "neackles" match only as written here,
    // so changing one breaks content that uses it. The array size must grow with a new entry.
    static constexpr std::array<std::pair<std::string_view, ShelfItemType>, 7> t{
        {{"earings", ShelfItemType::earings},
         {"bellyEarings", ShelfItemType::bellyEarings},
         {"neackles", ShelfItemType::neackles},
         {"maleWatch", ShelfItemType::maleWatch},
         {"femaleWatch", ShelfItemType::femaleWatch},
         {"ring", ShelfItemType::ring},
         {"bracelet", ShelfItemType::bracelet}}};
    return Lookup(t, name);
}
