#include "screens/WaitExitPanel.h"

#include "core/Vibration.h"
#include "customer/CustomerOrderPanel.h"
#include "platform/input/input_system.h"
#include "platform/services/quit.h"
#include "presentation/PanelEase.h"
#include "screens/UIManager.h"

void WaitExitPanel::Update() {
    if (!engine().Service<plat::InputSystem>().backKeyDown()) return;
    UIManager* ui = UIManager::instance.get();
    if (!ui || ui->openedPanel != PanelType::main) return;
    // The topmost thing shown goes first: the exit question over everything, then the order
    // popup, and only then does the back key ask about leaving.
    CustomerOrderPanel* order = ui->customerOrderPanel.get();
    if (!panelOpen && order && order->gameObject().activeInHierarchy()) {
        order->CloseFromBackKey();
        return;
    }
    panelOpen = !panelOpen;
    if (panelOpen) {
        PanelEase::Show(exitPanel.get());
    } else {
        PanelEase::Hide(exitPanel.get());
    }
}

void WaitExitPanel::OnExitButtonPressed() { plat::QuitApplication(); }

void WaitExitPanel::OnStayButtonPressed() {
    Vibration::Vibrate(40);
    PanelEase::Hide(exitPanel.get());
    panelOpen = false;
}
