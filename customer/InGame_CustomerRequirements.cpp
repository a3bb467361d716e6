/*
 * Puts the wanted item's picture and the colour swatches into the strip and switches between its
 * two groups. The filling methods do not change which group is active, so content can be set while
 * a group is hidden.
 */
#include "customer/InGame_CustomerRequirements.h"

#include "customer/UiPictures.h"
#include "platform/ui/image.h"

void InGame_CustomerRequirements::SetMainItemSpriteColor(const std::string& sprite,
                                                         plat::Color color) {
    // Both writes below need the image, so one test covers sprite and colour.
    if (!bootleImage) return;
    bootleImage->sprite = uipictures::Sprite(sprite);
    bootleImage->color = color;
}

void InGame_CustomerRequirements::SetUpColors(const std::vector<plat::Color>& colors) {
    uipictures::AddSwatches(colorPrefab.get(), colorHolder.get(), colors);
}

void InGame_CustomerRequirements::SetUp(const std::string& sprite,
                                        const std::vector<plat::Color>& colors) {
    if (bootleImage) bootleImage->sprite = uipictures::Sprite(sprite);
    SetUpColors(colors);
}

// Each switch sets both groups, so whichever was active before, only the bottle group remains.
void InGame_CustomerRequirements::EnableBottleReq() {
    if (bootleReq) bootleReq->SetActive(true);
    if (colorReq) colorReq->SetActive(false);
}

void InGame_CustomerRequirements::EnableColorReq() {
    if (bootleReq) bootleReq->SetActive(false);
    if (colorReq) colorReq->SetActive(true);
}

void InGame_CustomerRequirements::DisableRequirment() {
    if (bootleReq) bootleReq->SetActive(false);
    if (colorReq) colorReq->SetActive(false);
}

void InGame_CustomerRequirements::Fields(plat::FieldVisitor& f) {
    f("bootleImage", bootleImage)("colorPrefab", colorPrefab)("colorHolder", colorHolder)(
        "bootleReq", bootleReq)("colorReq", colorReq);
}
