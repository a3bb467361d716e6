#pragma once
// The customer's part of the interface and scene: the order bubble over the counter, the home
// and in-game interface roots with the order panel, the side panel, the in-game order strip and
// the satisfaction bar, and the emoji effects.
#include "core/ContentRecords.h"
#include "customer/CustomerOrderPanel.h"
#include "customer/CustomerRequirment_UI.h"
#include "customer/InGame_CustomerRequirements.h"
#include "customer/RequirmentWindow.h"
#include "customer/SatsficationBar.h"
#include "presentation/EmojiParticles_Manager.h"

namespace scene {

struct CustomerInterface {
    plat::GameObject* homeRoot = nullptr;
    plat::GameObject* inGameRoot = nullptr;
    CustomerOrderPanel* orderPanel = nullptr;
    CustomerRequirment_UI* sidePanel = nullptr;
    InGame_CustomerRequirements* strip = nullptr;
    SatsficationBar* satisfactionBar = nullptr;
    EmojiParticles_Manager* emojis = nullptr;
};

// The bubble sits over the customer's spawn point, facing the camera.
RequirmentWindow* BuildOrderBubble(plat::Engine& engine, plat::GameObject* spawnPoint,
                                   const Requirements_Data& requirements);
// The order panel starts hidden (the home screen opens it); the in-game root starts hidden.
CustomerInterface BuildCustomerInterface(plat::Engine& engine, plat::GameObject* camera,
                                         const GameContent& content);

}  // namespace scene
