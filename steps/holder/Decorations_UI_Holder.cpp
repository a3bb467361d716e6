/*
 * Switches the decoration panel between choosing a modifier and using it. A modifier press narrows
 * the row to one button, and the inner Done restores it, lets the HUD show its panel again and
 * then reports the release to the level manager. The last choice stays in modifier.
 */
#include "steps/holder/Decorations_UI_Holder.h"

#include "core/LevelManager.h"
#include "presentation/SwipeHintImage.h"
#include "screens/UIManager.h"

namespace {
void Show(const plat::Ref<plat::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void Decorations_UI_Holder::OnModefierButtonPressed(DecorationModify decorationModify) {
    Show(donebutton, false);
    modifier = decorationModify;
    // Deleting has no adjusting phase: the choice is stored, but the inner Done, the three buttons
    // and the HUD are left alone.
    if (decorationModify == DecorationModify::delete_) return;
    Show(innerdoneButton, true);
    Show(moveButton, decorationModify == DecorationModify::move);
    Show(scaleButton, decorationModify == DecorationModify::scale);
    Show(rotateButton, decorationModify == DecorationModify::rotate);
    if (UIManager* hud = UIManager::instance.get()) {
        hud->ChangeDecorationPanelState(false);
        hud->DeActivateNextButton();
    }
}

void Decorations_UI_Holder::OnDoneButtonPressed() {
    Show(innerdoneButton, false);
    Show(moveButton, true);
    Show(scaleButton, true);
    Show(rotateButton, true);
    if (UIManager* hud = UIManager::instance.get()) hud->ChangeDecorationPanelState(true);
    if (LevelManager* level = LevelManager::instance.get()) level->OnModefierButtonRealesed();
    Show(donebutton, true);
    if (SwipeHintImage* hand = SwipeHintImage::instance.get()) hand->StopHand();
}

void Decorations_UI_Holder::Fields(plat::FieldVisitor& f) {
    f("donebutton", donebutton)("innerdoneButton", innerdoneButton)(
        "horizontalLayoutGroup", horizontalLayoutGroup)("moveButton", moveButton)(
        "scaleButton", scaleButton)("rotateButton", rotateButton)("modifier", modifier);
}
