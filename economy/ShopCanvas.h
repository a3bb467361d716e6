#pragma once
// The shop's two tab pages (floor and wallpaper): the tab of the page shown takes the active
// look with a little punch, the other the inactive one, and only the chosen page is shown.
#include "platform/sequence/behaviour.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite.h"

namespace plat {
class UiImage;
}

class ShopCanvas : public plat::Behaviour {
    PLAT_COMPONENT(ShopCanvas)
public:
    plat::SpritePtr activeSprite, inActiveSprite;
    plat::Ref<plat::UiImage> page1Image, page2Image;
    // The pages themselves (the tabs only change their look without them).
    plat::Ref<plat::GameObject> page1, page2;

    void SetPage1Active();
    void SetPage2Active();

    void Fields(plat::FieldVisitor& f) override;

private:
    void Activate(plat::UiImage* active, plat::UiImage* inactive, plat::GameObject* shown,
                  plat::GameObject* hidden);
    plat::Tween punch_;
};
