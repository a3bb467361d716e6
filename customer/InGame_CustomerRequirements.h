#pragma once
// The order strip of the in-game interface: the wanted item's picture and one swatch per wanted
// colour, in two groups that the steps show one at a time.
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/sequence/behaviour.h"

namespace plat {
class UiImage;
}

class InGame_CustomerRequirements : public plat::Behaviour {
    PLAT_COMPONENT(InGame_CustomerRequirements)
public:
    plat::Ref<plat::UiImage> bootleImage;
    plat::Ref<plat::GameObject> colorPrefab;  // swatch template (an image)
    plat::Ref<plat::GameObject> colorHolder;
    plat::Ref<plat::GameObject> bootleReq;
    plat::Ref<plat::GameObject> colorReq;

    void SetMainItemSpriteColor(const std::string& sprite, plat::Color color);
    void SetUpColors(const std::vector<plat::Color>& colors);
    void SetUp(const std::string& sprite, const std::vector<plat::Color>& colors);
    void EnableBottleReq();
    void EnableColorReq();
    void DisableRequirment();

    void Fields(plat::FieldVisitor& f) override;
};
