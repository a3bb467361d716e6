/*
 * Turns an order type and two ids into a picture, a tint and a colour index, then sends the result
 * to the bubble's sprites, the level manager and the in-game strip. The choice is made first and
 * kept in local variables, so a valid order and the grey fallback share the same final steps.
 * Level manager, interface and strip may each be absent, and their part is then skipped.
 */
#include "customer/RequirmentWindow.h"

#include "core/LevelInterface.h"
#include "core/LevelManager.h"
#include "core/SpriteLibrary.h"
#include "core/StepRoles.h"
#include "customer/InGame_CustomerRequirements.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace {
constexpr plat::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// A negative index is refused before the cast to size_t, which would wrap it. With an empty list
// every index fails.
bool InRange(int index, size_t n) { return index >= 0 && size_t(index) < n; }

// A picture of the library as a world sprite at 32 pixels per unit (a 256-pixel picture is 8
// units wide; the bubble's images are scaled down to fit).
plat::SpritePtr BubbleSprite(const std::string& name) {
    plat::TexturePtr picture = SpriteLibrary::Find(name);
    return picture ? plat::Sprite::Create(picture, 32.0f) : nullptr;
}
}  // namespace

void RequirmentWindow::PrepareRequirments(LevelRequermentType levelRequermentType,
                                          int attachedItemId, int sentDiamondID) {
    std::string picture;
    plat::Color tint = plat::Color::White();
    bool blue = false;
    bool known = true;
    if (levelRequermentType == LevelRequermentType::shelfItem &&
        InRange(attachedItemId, requirements_Data.requestItems.size())) {
        selectedOptionalItemID = attachedItemId;
        const ShelfItemSprite& item = requirements_Data.requestItems[size_t(attachedItemId)];
        picture = item.GetRandomSprite();
        // The item's type is passed on only if the level's selectingHolder really is a
        // HolderChoiceStep; the cast gives null for another kind of step and for an unset
        // reference.
        if (LevelManager* level = LevelManager::instance.get())
            if (auto* holder = dynamic_cast<HolderChoiceStep*>(level->selectingHolder.get()))
                holder->SetShelfItemType(item.type);
        blue = item.activateBlueBG;
    } else if (levelRequermentType == LevelRequermentType::userHandedItem &&
               InRange(attachedItemId, requirements_Data.attachedItemSprites.size())) {
        selectedOptionalItemID = attachedItemId;
        const AttachedSprites& item = requirements_Data.attachedItemSprites[size_t(attachedItemId)];
        picture = item.renderSprite;
        blue = item.activateBlueBG;
    } else {
        // An id outside its list is logged as an error, while the remaining order types come here
        // without a log entry.
        if (levelRequermentType == LevelRequermentType::shelfItem ||
            levelRequermentType == LevelRequermentType::userHandedItem)
            plat::LogError("RequirmentWindow: no order item " + std::to_string(attachedItemId));
        known = false;
        tint = kGrey;
        selectedcolorID = 0;
    }
    // Written in every case, so a background left on by an earlier order goes off when this one
    // does not ask for it.
    if (blueBackground) blueBackground->SetActive(blue);

    const auto& colors = requirements_Data.colorsList;
    if (known) {
        // The colour is drawn anew on each call with a known item. With an empty colour list the
        // lookup fails and the tint, white here, is used.
        selectedcolorID = plat::Random::Range(0, int(colors.size()));
        const plat::Color wanted =
            InRange(selectedcolorID, colors.size()) ? colors[size_t(selectedcolorID)] : tint;
        if (firstColorImage) {
            firstColorImage->SetColor(wanted);
            firstColorImage->transform().SetLocalScale(plat::Vec3(0.0425f));
            const auto& kinds = requirements_Data.containerDatas;
            firstColorImage->SetSprite(InRange(sentDiamondID, kinds.size())
                                           ? BubbleSprite(kinds[size_t(sentDiamondID)].sprite)
                                           : nullptr);
        }
        selectedDiamondItemID = sentDiamondID;
    }
    itemSprite_ = picture;
    if (mainImage) {
        mainImage->SetSprite(BubbleSprite(picture));
        mainImage->SetColor(tint);
    }

    if (LevelManager* level = LevelManager::instance.get()) {
        level->diamondID = selectedDiamondItemID;
        level->diamondColorID = selectedcolorID;
        level->optionalItemID = selectedOptionalItemID;
    }
    // Looked up again because the fallback skips the block above: its index 0 gives the first
    // colour of the list, and grey only when the list is empty.
    const plat::Color wanted =
        InRange(selectedcolorID, colors.size()) ? colors[size_t(selectedcolorID)] : tint;
    if (LevelInterface* ui = LevelInterface::current.get())
        if (InGame_CustomerRequirements* strip = ui->inGame_CustomerRequirements.get()) {
            strip->SetMainItemSpriteColor(picture, tint);
            strip->SetUpColors({wanted});
        }
}

void RequirmentWindow::Fields(plat::FieldVisitor& f) {
    f("mainImage", mainImage)("firstColorImage", firstColorImage)("blueBackground",
                                                                  blueBackground)(
        "selectedOptionalItemID", selectedOptionalItemID)("selectedDiamondItemID",
                                                          selectedDiamondItemID)(
        "selectedcolorID", selectedcolorID);
}
