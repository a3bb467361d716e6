#pragma once
// Puts the economy into the workshop scene: the shop (its manager wired to the room's floor and
// wall materials, its two tab pages and upgrade buttons on the home screen), the daily calendar
// panel, and the coin fly-in effects other screens show.
#include <string>

#include "platform/core/engine.h"
#include "scene/economy_content.h"
#include "scene/interface.h"
#include "scene/workshop_room.h"

class CameraRig;
class CoinsCollectSpawner;
class UIManager;
namespace plat {
class RectTransform;
}
class ShopManager;
class DailyRewardsManagerScript;

namespace scene {

struct EconomyParts {
    ShopManager* shop = nullptr;
    DailyRewardsManagerScript* daily = nullptr;
};

// The economy content of the running game, loaded once (nullptr after a logged content error).
const EconomyContent* GameEconomyContent();
// The line that says why the last load failed (empty after a good load).
const std::string& GameEconomyContentError();

// `rig` (may be null) gets the shop's two camera views.
ShopManager* BuildShop(plat::Engine& engine, const WorkshopPoints& room, const InterfaceParts& ui,
                       const EconomyContent& content, CameraRig* rig = nullptr);
// The picture of the home screen's coin counter, where coin bursts land (null when missing).
plat::RectTransform* CoinCounter(const UIManager& ui);
// Makes `carrier` a coin burst: each time it is shown, coins appear where it is, scatter and jump
// into `counter`. The coins live under `parent` (on the same canvas).
CoinsCollectSpawner* AddCoinBurst(plat::Engine& engine, plat::GameObject& carrier, plat::GameObject& parent,
                                  plat::RectTransform* counter);
// The end screen's coins (shown when the level pays, and copied at the share badge when a share
// pays) burst into the coin counter.
void AddEndScreenCoinBurst(plat::Engine& engine, const InterfaceParts& ui);
DailyRewardsManagerScript* BuildDailyCalendar(plat::Engine& engine, const InterfaceParts& ui,
                                              const EconomyContent& content);
EconomyParts BuildEconomy(plat::Engine& engine, const WorkshopPoints& room, const InterfaceParts& ui,
                          const EconomyContent& content, CameraRig* rig);

}  // namespace scene
