/*
 * Keeps the coin balance and level number in memory and writes each change through to PlayerPrefs.
 * Awake loads both and draws the customer's picture and name; Start then looks up
 * LevelManager::instance and LevelInterface::current, so whichever of them is not claimed by then
 * is skipped. Coin changes all pass through StoreCoins, which saves and refreshes the shown
 * amount, while a completed level is saved without touching the interface.
 */
#include "core/GameManager.h"

#include <climits>

#include "core/LevelInterface.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/math/saturating.h"

plat::InstanceSlot<GameManager> GameManager::instance;

void GameManager::Awake() {
    if (!instance.Claim(this)) plat::LogError("Game Manager error");
    // Coins may be negative (a purchase is not checked here); levels start at 1.
    currentCoinAmount = PlayerPrefs::GetInt(coinSaveID, 0);
    currentLevel = PlayerPrefs::GetIntInRange(levelSaveId, 1, 1, INT_MAX);
    // With no pictures the range is 0 to 0, and the bounds check in GetSelectedAvatar rejects
    // whatever index is drawn.
    selectedAvatarIndex = plat::Random::Range(0, int(avatars_Data.avatarsSprites.size()));
    const auto& names = avatarsNames.names;
    // The name is looked up at once, unlike the picture, so an empty list must be caught before
    // indexing.
    selectedName = names.empty() ? std::string()
                                 : names[size_t(plat::Random::Range(0, int(names.size())))];
}

void GameManager::Start() {
    LevelManager* level = LevelManager::instance.get();
    LevelInterface* ui = LevelInterface::current.get();
    // Tested before 3 is renumbered to 4 below, so a levelsToShowHint of 4 would still cover
    // stored level 3.
    if (currentLevel < levelsToShowHint && level) level->showHint = true;
    if (currentLevel <= 2) {
        if (currentLevel == 1 && level) level->ActivateFirstLevelTutorial();
        if (ui && ui->mainUIExtraButtonsHolder) ui->mainUIExtraButtonsHolder->SetActive(false);
    } else if (currentLevel == 3) {
        // Level 3 is played as 4; the store keeps 3 until it is completed, which stores 5.
        currentLevel = 4;
    }
    if (ui) {
        ui->UpdateCoinsText(currentCoinAmount);
        ui->ChangeLevelNumber(currentLevel);
        ui->SetAvatarImage(GetSelectedAvatar());
        ui->SetAvatarName(selectedName);
    }
}

std::string GameManager::GetSelectedAvatar() const {
    const auto& sprites = avatars_Data.avatarsSprites;
    if (selectedAvatarIndex < 0 || size_t(selectedAvatarIndex) >= sprites.size()) return {};
    return sprites[size_t(selectedAvatarIndex)];
}

void GameManager::StoreCoins() {
    PlayerPrefs::SetInt(coinSaveID, currentCoinAmount);
    PlayerPrefs::Save();
    if (LevelInterface* ui = LevelInterface::current.get()) ui->UpdateCoinsText(currentCoinAmount);
}

void GameManager::AddCoinsAmount(int value) {
    // At the int limit the balance stays put instead of wrapping round to a negative one.
    currentCoinAmount = plat::SaturatingAdd(currentCoinAmount, value);
    StoreCoins();
}

void GameManager::AddCoinsAmountRefresh(int value) { AddCoinsAmount(value); }

void GameManager::CutFromCoins(int value) {
    currentCoinAmount = plat::SaturatingSub(currentCoinAmount, value);
    StoreCoins();
}

void GameManager::LevelCompleted() {
    // Stops at INT_MAX, the top of the range Awake accepts; a wrapped negative number would fall
    // outside it.
    currentLevel = plat::SaturatingAdd(currentLevel, 1);
    PlayerPrefs::SetInt(levelSaveId, currentLevel);
    PlayerPrefs::Save();
}

void GameManager::OnRestartLevel() { engine().LoadScene(0); }

void GameManager::Fields(plat::FieldVisitor& f) {
    f("levelsToShowHint", levelsToShowHint)("currentCoinAmount", currentCoinAmount)(
        "currentLevel", currentLevel)("selectedAvatarIndex", selectedAvatarIndex)("selectedName",
                                                                                 selectedName);
}
