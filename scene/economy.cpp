/*
 * Keeps the running game's one parsed copy of the economy content and hangs the shop, the daily
 * calendar and the end screen's coin burst on a scene. GameEconomyContent loads and caches the
 * content, and a failed load leaves its reason in LoadError for GameEconomyContentError.
 * BuildEconomy takes content that has already loaded, so the caller must deal with a null result
 * first.
 */
#include "scene/economy.h"

#include "core/ContentLoader.h"
#include "screens/ScreenShareEndPanel.h"
#include "screens/UIManager.h"
#include "platform/core/log.h"

namespace scene {

namespace {
std::string& LoadError() {
    static std::string error;
    return error;
}
}  // namespace

const std::string& GameEconomyContentError() { return LoadError(); }

const EconomyContent* GameEconomyContent() {
    static std::optional<EconomyContent> content;
    static std::string folder;
    // Loaded again only when the content folder changes (tests point it elsewhere).
    const std::string now = ContentFolder();
    // The folder is remembered before the result is known, so a failed load is logged once and
    // later calls return null without another try until the folder changes.
    if (folder != now) {
        folder = now;
        EconomyLoadResult r = LoadEconomyContent(now);
        content = std::move(r.content);
        LoadError() = content ? std::string() : r.error;
        if (!content) plat::LogError(r.error);
    }
    return content ? &*content : nullptr;
}

void AddEndScreenCoinBurst(plat::Engine& e, const InterfaceParts& parts) {
    if (!parts.ui || !parts.ui->screenShareEndPanel) return;
    auto* end = parts.ui->screenShareEndPanel->GetComponent<ScreenShareEndPanel>();
    plat::GameObject* coins = end ? end->collectCoins.get() : nullptr;
    if (!coins || !coins->parent()) return;
    // The still coin pictures give way to coins that fly.
    for (plat::GameObject* child : coins->children()) child->SetActive(false);
    AddCoinBurst(e, *coins, *coins->parent(), CoinCounter(*parts.ui));
}

EconomyParts BuildEconomy(plat::Engine& e, const WorkshopPoints& room, const InterfaceParts& ui,
                          const EconomyContent& content, CameraRig* rig) {
    EconomyParts parts;
    parts.shop = BuildShop(e, room, ui, content, rig);
    parts.daily = BuildDailyCalendar(e, ui, content);
    AddEndScreenCoinBurst(e, ui);
    return parts;
}

}  // namespace scene
