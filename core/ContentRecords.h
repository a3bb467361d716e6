#pragma once
// The designer-filled records each level is assembled from: diamond kinds, colours, order items,
// customer templates, avatar pictures and names, words of praise and order phrases. They are read
// from assets/content/*.json at start-up (ContentLoader) and never changed at run time.
// Pictures are named sprites that art/ draws; templates are object trees that scene/ builds.
#include <string>
#include <vector>

#include "core/ContentEnums.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/render/color.h"
#include "platform/render/material.h"

// One kind of diamond an order may ask for; its index in Requirements_Data is the kind.
struct ContainerData {
    int id = 0;          // not read by any code
    std::string sprite;  // picture of this kind, shown in the order bubble
};

struct ShelfItemSprite {
    ShelfItemType type = ShelfItemType::earings;
    std::vector<std::string> sprites;  // alternative pictures of the item
    bool activateBlueBG = false;
    CharcterSex charcterSex = CharcterSex::none;

    // The only picture when there is exactly one, otherwise a uniformly random one
    // (an empty name for an empty list, which the loader never lets through).
    std::string GetRandomSprite() const;
};

struct AttachedSprites {
    std::string renderSprite;
    bool activateBlueBG = false;
};

struct Requirements_Data {
    std::vector<ContainerData> containerDatas;
    std::vector<plat::Color> colorsList;
    std::vector<ShelfItemSprite> requestItems;
    std::vector<AttachedSprites> attachedItemSprites;
};

struct ColorComponent {
    plat::Color color;                   // swatch on the colour button
    plat::MaterialPtr mat;               // raw stone and ideal shape
    plat::MaterialPtr mat2;              // finished diamond
    plat::MaterialPtr matNormalQueue;    // not read by any code
};

struct ColorData {
    std::vector<ColorComponent> colorComponents;
    std::vector<plat::MaterialPtr> containersMaterials;  // a gift box per colour number
};

struct CharctersPrefabs_Data {
    std::vector<plat::Ref<plat::GameObject>> charcterPrefabs;  // each carries a CharcterHolder
};

struct Avatars_Data {
    std::vector<std::string> avatarsSprites;
};

struct AvatarsNames_Data {
    std::vector<std::string> names;
};

struct Words_Data {
    std::vector<std::string> goodWords;
};

struct CustomerOrder_Phrases {
    std::vector<std::string> part1, part2, part3;
    Avatars_Data avatars_Data;
    AvatarsNames_Data avatarsNames_Data;  // not read by any code
};

// ---- recipes the scene builds templates from (design data, not read by the level logic)

// A customer: a procedural low-poly figure with a hand and five fingers.
struct CharcterRecipe {
    std::string name;
    CharcterSex charcterSex = CharcterSex::none;
    CharcterAgeGroup charcterType = CharcterAgeGroup::young;
    plat::Color skin, hair, top, bottom;
    float height = 1.0f;  // scale of the figure
    std::string avatar;   // the portrait that shows this customer in the panels (may be empty)
};

// A hand or finger item, in the order of Requirements_Data.attachedItemSprites.
struct HandItemRecipe {
    std::string name;
    std::string shape;  // "ring", "bracelet", "watch"
    CharcterSex charcterSex = CharcterSex::none;
    BodyAttachmentType bodyAttachmentType = BodyAttachmentType::none;
    Attachmenttype attachmenttype = Attachmenttype::attach;
    int attachPositions = 1;
    plat::Vec3 localPosition{0.0f};
    plat::Vec3 localRotation{0.0f};
    plat::Color metal;
};

// An emoji face drawn as a particle sprite.
struct EmojiRecipe {
    std::string name;
    bool good = true;
    plat::Color face;
    std::string mouth;  // "smile", "grin", "heart", "frown", "flat", "angry"
};

// Everything the content files hold, checked.
struct GameContent {
    Requirements_Data requirements;
    ColorData colorData;
    Avatars_Data avatars;
    AvatarsNames_Data avatarsNames;
    Words_Data words;
    CustomerOrder_Phrases orderPhrases;
    std::vector<CharcterRecipe> charcters;
    std::vector<HandItemRecipe> handItems;
    std::vector<EmojiRecipe> emojis;
};
