#pragma once
// The two numbers that survive from one run to the next: the player's coins and the level
// (customer) being played. Loaded from stored settings whenever the scene is built; at the first
// frame it decides which first-level aids are on and shows coins, level and customer in the
// interface. Every coin change and level completion is stored and saved at once.
#include <string>

#include "core/ContentRecords.h"
#include "platform/core/instance_slot.h"
#include "platform/sequence/behaviour.h"

class GameManager : public plat::Behaviour {
    PLAT_COMPONENT(GameManager)
public:
    static plat::InstanceSlot<GameManager> instance;

    Avatars_Data avatars_Data;
    AvatarsNames_Data avatarsNames;
    int levelsToShowHint = 3;
    static constexpr const char* coinSaveID = "coinSaveId";
    int currentCoinAmount = 0;
    static constexpr const char* levelSaveId = "levelSaveId";
    int currentLevel = 1;
    int selectedAvatarIndex = 0;
    std::string selectedName;

    int GetCurrentLevel() const { return currentLevel; }
    // The avatar picture of this level (empty when there are no pictures).
    std::string GetSelectedAvatar() const;
    const std::string& GetSelectedName() const { return selectedName; }
    int GetCoinsAmount() const { return currentCoinAmount; }
    void AddCoinsAmount(int value);
    void AddCoinsAmountRefresh(int value);
    // Takes coins without checking the balance: the shop checks before it calls.
    void CutFromCoins(int value);
    void LevelCompleted();
    void OnRestartLevel();
    void StartButtonPressed() {}
    void ChangeBackGrounds_State(bool) {}

    void Awake() override;
    void Start() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    void StoreCoins();
};
