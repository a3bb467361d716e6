#include "screens/WaitExitPanel.h"

#include "core/Vibration.h"
#include "platform/input/input_system.h"
#include "platform/services/quit.h"
#include "screens/UIManager.h"

void WaitExitPanel::Update() {
    if (!engine().Service<plat::InputSystem>().backKeyDown()) return;
    UIManager* ui = UIManager::instance.get();
    if (!ui || ui->openedPanel != PanelType::main) return;
    panelOpen = !panelOpen;
    if (exitPanel) exitPanel->SetActive(panelOpen);
}

void WaitExitPanel::OnExitButtonPressed() { plat::QuitApplication(); }

void WaitExitPanel::OnStayButtonPressed() {
    Vibration::Vibrate(40);
    if (exitPanel) exitPanel->SetActive(false);
    panelOpen = false;
}
