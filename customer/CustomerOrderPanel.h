#pragma once
// The order dialogue of the home screen: the customer's avatar, a sentence put together from
// phrase parts, a close button and a go button that starts the level.
#include "core/ContentRecords.h"
#include "platform/sequence/behaviour.h"

namespace plat {
class UiText;
class UiImage;
class CanvasGroup;
}  // namespace plat

enum class customerOrderType { normal = 0, special = 1 };

class CustomerOrderPanel : public plat::Behaviour {
    PLAT_COMPONENT(CustomerOrderPanel)
public:
    plat::Ref<plat::UiText> customerRequireText;
    plat::Ref<plat::UiImage> avatarImage;
    CustomerOrder_Phrases phrases;
    plat::Ref<plat::CanvasGroup> cv;

    // One random entry of each phrase part joined by spaces; the portrait of the customer who
    // walked in, here and on the end screen. The order type is not used.
    void SetupPanel(customerOrderType type);
    void OnCloseButtonPressed();
    // The back key closes the popup as its close button does; ignored while it is already fading.
    void CloseFromBackKey();
    void OnGoButtonPressed();

    void OnEnable() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    std::string Portrait() const;
    plat::Sequence Close();
};
