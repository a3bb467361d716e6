/*
 * Switches between the two shop tabs: each setter passes its own tab and page as the active pair
 * and the other two as the inactive pair to one shared routine.
 */
#include "economy/ShopCanvas.h"

#include "platform/tween/tweens.h"
#include "platform/ui/image.h"

void ShopCanvas::SetPage1Active() { Activate(page1Image.get(), page2Image.get(), page1.get(), page2.get()); }

void ShopCanvas::SetPage2Active() { Activate(page2Image.get(), page1Image.get(), page2.get(), page1.get()); }

void ShopCanvas::Activate(plat::UiImage* active, plat::UiImage* inactive, plat::GameObject* shown,
                          plat::GameObject* hidden) {
    if (active) {
        active->sprite = activeSprite;
        // A quick second tap restarts the punch from the rest scale instead of growing the tab.
        punch_.Kill(true);
        // Both tabs share this handle, so switching tabs also finishes a punch still running on
        // the other one.
        punch_ = plat::TweenPunchScale(active->gameObject(), plat::Vec3(0.15f), 0.3f, 10, 1.0f);
    }
    if (inactive) inactive->sprite = inActiveSprite;
    if (shown) shown->SetActive(true);
    if (hidden) hidden->SetActive(false);
}

void ShopCanvas::Fields(plat::FieldVisitor& f) {
    f("page1Image", page1Image)("page2Image", page2Image)("page1", page1)("page2", page2);
}
