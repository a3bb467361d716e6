#pragma once
// The prompt that offers an option for an advertisement: a header, a Watch button (which shows
// the no-advertisement notice) and Skip, which at once stops taking presses, fades the panel
// out in 0.35 s and hides it 0.36 s after the press.
#include "screens/HudPartners.h"

namespace plat {
class CanvasGroup;
class UiText;
}  // namespace plat

class BottleRequireAdPanel : public RequireAdPanelView {
    PLAT_COMPONENT(BottleRequireAdPanel)
public:
    plat::Ref<plat::UiText> text;
    plat::Ref<plat::CanvasGroup> cv;

    void SetHeaderText(const std::string& value) override;
    void OnAdButtonPressed();
    void OnSkipButtonPressed();

    void OnEnable() override;
    void Fields(plat::FieldVisitor& f) override { f("text", text)("cv", cv); }

private:
    plat::Sequence Closing();
};
