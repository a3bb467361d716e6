#pragma once
// The game's interface around the customer's panels: the home screen with the gallery, the
// in-game interface, the settings drop-down with the corner buttons, the exit panel and the
// white fade, with the interface manager, the gallery, the settings and the analytics wrapper
// wired to them. Portrait 1080 x 1920 reference.
#include "platform/core/engine.h"

class UIManager;
class HomeCanvas_Manager;
class SettingsHolder;
class WaitExitPanel;
class Canvas_ScreenSpaceManager;
class AnalyticsManager;
class CustomerOrderPanel;
class CustomerRequirment_UI;
class InGame_CustomerRequirements;
class SatsficationBar;
class ScreenShareEndPanel;
class BuySellHomePanel;

namespace scene {

// What the customer's interface already built (any may be null: the roots are then made here).
struct InterfaceRoots {
    plat::GameObject* canvas = nullptr;  // the overlay canvas the two roots live on
    plat::GameObject* homeRoot = nullptr;
    plat::GameObject* inGameRoot = nullptr;
    CustomerOrderPanel* orderPanel = nullptr;
    CustomerRequirment_UI* sidePanel = nullptr;
    InGame_CustomerRequirements* strip = nullptr;
    SatsficationBar* satisfactionBar = nullptr;
};

struct InterfaceParts {
    UIManager* ui = nullptr;
    HomeCanvas_Manager* gallery = nullptr;
    SettingsHolder* settings = nullptr;
    WaitExitPanel* exit = nullptr;
    Canvas_ScreenSpaceManager* corner = nullptr;
    AnalyticsManager* analytics = nullptr;
    ScreenShareEndPanel* endScreen = nullptr;  // the level manager's screenShareEndPanel
    BuySellHomePanel* sellPanel = nullptr;
};

InterfaceParts BuildInterface(plat::Engine& engine, InterfaceRoots roots);

// The pieces, each under its root; BuildInterface calls them in this order.
HomeCanvas_Manager* BuildHomeScreen(plat::Engine& engine, UIManager& ui, plat::GameObject& homeRoot);
void BuildInGameInterface(plat::Engine& engine, UIManager& ui, plat::GameObject& inGameRoot);
SettingsHolder* BuildSettings(plat::Engine& engine, UIManager& ui, Canvas_ScreenSpaceManager*& corner);
WaitExitPanel* BuildExitPanel(plat::Engine& engine);
ScreenShareEndPanel* BuildEndScreen(plat::Engine& engine, UIManager& ui);
BuySellHomePanel* BuildSellPanel(plat::Engine& engine, HomeCanvas_Manager& gallery);

}  // namespace scene
