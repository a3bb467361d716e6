#pragma once
// The side order panel of the in-game interface: the customer's avatar, item, coins and colours,
// sliding in from the left edge and out again when its tab is pressed. A press during a slide
// starts nothing.
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/sequence/behaviour.h"
#include "platform/tween/tween.h"

namespace plat {
class UiText;
class UiImage;
class RectTransform;
}  // namespace plat

class CustomerRequirment_UI : public plat::Behaviour {
    PLAT_COMPONENT(CustomerRequirment_UI)
public:
    plat::Ref<plat::UiImage> avatarImage;
    plat::Ref<plat::UiText> itemText;
    plat::Ref<plat::UiImage> itemImage;
    plat::Ref<plat::UiText> coinsText;
    plat::Ref<plat::UiImage> arrowImage;
    std::string closeArrow;  // pictures
    std::string openArrow;
    bool panelShown = true;
    plat::Ref<plat::UiImage> bootleImage;
    plat::Ref<plat::GameObject> colorPrefab;
    plat::Ref<plat::GameObject> colorHolder;
    bool rotineActive = false;
    plat::Ref<plat::RectTransform> myRect;

    void SetAvatarImage(const std::string& sprite);
    void SetRequirmentData(const std::string& name, const std::string& sprite, int coinCount);
    void SetUp(const std::string& sprite, const std::vector<plat::Color>& colors);
    void HidePanel();
    void ShowPanelCall();
    void OnPanelPressed();

    void Start() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    void SlideTo(float x, float seconds);
    void SetArrow(const std::string& sprite);
    plat::Sequence ShowSequence();
    plat::Sequence HideSequence();

    plat::Tween slide_;
};
