#include "presentation/ButtonClickAnim.h"

#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"

void ButtonClickAnim::Start() {
    plat::Button* button = gameObject().GetComponent<plat::Button>();
    if (!button) {
        plat::LogWarning("ButtonClickAnim on " + gameObject().name() + " has no button");
        return;
    }
    button->AddListener(plat::Ref<ButtonClickAnim>(this), &ButtonClickAnim::OnClick);
}

void ButtonClickAnim::OnClick() {
    // Quick presses restart the punch from the rest scale instead of stacking on a swing.
    punch_.Kill(true);
    punch_ = plat::TweenPunchScale(gameObject(), plat::Vec3(0.1f), 0.22f, 1, 1.0f);
}
