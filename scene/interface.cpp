/*
 * Fills in whichever of the canvas and the two screen roots the caller lacks, puts the interface
 * manager on the canvas, then runs the screen builders around it. The manager gets its roots and
 * customer panels first, so each builder that takes it finds those fields set. Later steps lean on
 * earlier ones: the sell panel needs the gallery, and the gear's dimming list needs the popups to
 * exist.
 */
#include "scene/interface.h"

#include "customer/CustomerOrderPanel.h"
#include "customer/CustomerRequirment_UI.h"
#include "customer/InGame_CustomerRequirements.h"
#include "customer/SatsficationBar.h"
#include "economy/BuySellHomePanel.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "presentation/UnderPanelDim.h"
#include "scene/interface_style.h"
#include "screens/ScreenShareEndPanel.h"
#include "screens/UIManager.h"
#include "services/AnalyticsManager.h"

namespace scene {

namespace {

plat::GameObject* Root(plat::GameObject& canvas, const char* name) {
    plat::GameObject* root = &plat::CreateElement(canvas, name, {0, 0})->gameObject();
    plat::EnsureRectTransform(*root).StretchToParent();
    return root;
}

// Sort order 100 against 10 for a main canvas made here puts the fade over it. The image starts
// inactive, so the white sheet covers nothing until something switches it on.
plat::UiImage* BuildFade(plat::Engine& e) {
    plat::Canvas* canvas = plat::CreateCanvas(e, "FadeCanvas", 100);
    plat::UiImage* fade = plat::CreateImage(canvas->gameObject(), "FadeImage", {0, 0}, nullptr,
                                            plat::Color::White());
    fade->rectTransform().StretchToParent();
    fade->gameObject().SetActive(false);
    return fade;
}

}  // namespace

InterfaceParts BuildInterface(plat::Engine& e, InterfaceRoots roots) {
    if (!roots.canvas) roots.canvas = &plat::CreateCanvas(e, "Canvas", 10)->gameObject();
    if (!roots.homeRoot) roots.homeRoot = Root(*roots.canvas, "HomeRoot");
    // Only a root made here is hidden; one passed in keeps the active state its builder gave it.
    if (!roots.inGameRoot) {
        roots.inGameRoot = Root(*roots.canvas, "InGameRoot");
        roots.inGameRoot->SetActive(false);
    }

    InterfaceParts parts;
    UIManager* ui = roots.canvas->AddComponent<UIManager>();
    parts.ui = ui;
    ui->startGameHolder = roots.homeRoot;
    ui->inGameHolder = roots.inGameRoot;
    ui->customerOrderPanel = roots.orderPanel;
    ui->customerREquirment_UI = roots.sidePanel;
    ui->inGame_CustomerRequirements = roots.strip;
    ui->satsficationBar = roots.satisfactionBar;

    parts.gallery = BuildHomeScreen(e, *ui, *roots.homeRoot);
    BuildInGameInterface(e, *ui, *roots.inGameRoot);
    // The order panel opens over the home screen.
    if (roots.orderPanel) roots.orderPanel->transform().SetAsLastSibling();
    parts.endScreen = BuildEndScreen(e, *ui);
    // Dereferences the gallery, so BuildHomeScreen must have run and returned one.
    parts.sellPanel = BuildSellPanel(e, *parts.gallery);
    parts.settings = BuildSettings(e, *ui, parts.corner);
    parts.exit = BuildExitPanel(e);
    // The gear's canvas lies above the popups' backdrops; it looks and acts as if under them.
    if (ui->settingsButton) {
        // Collects the backdrop images of the popups that exist; a popup built after this point
        // would not dim the gear.
        auto* under = ui->settingsButton->AddComponent<UnderPanelDim>();
        if (roots.orderPanel) under->dims.push_back(roots.orderPanel->gameObject().GetComponent<plat::UiImage>());
        if (parts.sellPanel) under->dims.push_back(parts.sellPanel->gameObject().GetComponent<plat::UiImage>());
        if (parts.endScreen && parts.endScreen->saveDiscardPanel)
            under->dims.push_back(parts.endScreen->saveDiscardPanel->GetComponent<plat::UiImage>());
    }
    ui->fadeImage = BuildFade(e);
    parts.analytics = e.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    return parts;
}

}  // namespace scene
