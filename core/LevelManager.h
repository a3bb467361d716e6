#pragma once
// Runs one level from the scene's creation to the end screen: picks the scenario, the order item
// and the wanted diamond, creates the customer and walks them in; hands control to the crafting
// steps in order and routes the interface's buttons to the running one; at the end plays the
// celebration, scores the customer's satisfaction and opens the end screen. It is also the
// level's blackboard: the steps leave the chosen diamond and holder here, the order bubble the
// wanted values.
#include <string>
#include <vector>

#include "core/AttachmentHolderBase.h"
#include "core/CharcterHolderBase.h"
#include "core/ContentRecords.h"
#include "core/DiamondHolderBase.h"
#include "core/GameSteps.h"
#include "core/GlassDoor.h"
#include "core/LevelEndScreen.h"
#include "core/LevelStep.h"
#include "core/RequirmentWindowBase.h"
#include "platform/core/instance_slot.h"
#include "platform/particles/particle_system.h"
#include "platform/sequence/behaviour.h"

class LevelManager : public plat::Behaviour {
    PLAT_COMPONENT(LevelManager)
public:
    static plat::InstanceSlot<LevelManager> instance;

    GameSteps gameStep = GameSteps::chossingDiamond;
    LevelRequermentType levelRequermentType = LevelRequermentType::userHandedItem;
    bool isPlaying = false;
    plat::Ref<LevelEndScreen> screenShareEndPanel;
    plat::Ref<LevelStep> choosingDiamond, cuttingDiamond, polishing, selectingHolder,
        attachingUserHanded;
    Requirements_Data requirements_Data;
    std::vector<plat::Ref<plat::GameObject>> decativateButtons;
    CharctersPrefabs_Data charctersPrefabs_Data;
    plat::Ref<plat::GameObject> charcterSpawnPoint;
    plat::Ref<RequirmentWindowBase> requirmentWindow;
    plat::Ref<GlassDoor> glassDoor;
    plat::Ref<CharcterHolderBase> charcterHolder;  // a CharcterHolder
    std::vector<plat::Ref<plat::GameObject>> userHandedAttachmentsPrefabs;
    plat::Ref<AttachmentHolderBase> selectedAttachment;
    std::vector<plat::Ref<plat::ParticleSystem>> endParticles;
    bool showHint = false;
    float percentageValue = 0;
    plat::Ref<DiamondHolderBase> diamondHolder;
    plat::Ref<AttachmentHolderBase> attachmentHolder;
    plat::Ref<plat::Behaviour> boxContainerHolder;
    int diamondID = 0;
    int diamondColorID = 0;
    int optionalItemID = 0;
    static constexpr const char* lastScinarioSaveID = "lastScinarioSaveID";
    int lastScinarioID = 0;
    int attachedItemId = 0;
    int selectedDiamond = 0;
    static constexpr const char* handAttachedSaveID = "handAttachedSaveID";
    int handAttachedId = 0;
    static constexpr const char* shelfAttachedSaveID = "shelfAttachedSaveID";
    int shelfAttachedId = 0;
    static constexpr const char* levelSaveId = "levelSaveId";

    // ---- the level's flow
    void StartLevelPlaying();
    void OnNextButtonPressed();
    void OnDoneButtonPressed();
    void OnRestartStepButtonPressed();
    void TapToActionPressed();
    void OnColorChangedButton(int id);
    void ActivateHints() { showHint = true; }
    void ActivateFirstLevelTutorial();
    void SetCharcterState(bool shown);
    void StopParticles();
    void OnGoodLevelAction();
    void OnBadLevelAction();
    void OnSelectPandantButtonPressed(int id, bool withAd);
    void OnSelectPandantButtonPressed(int id, plat::Ref<plat::GameObject> button, bool withAd);
    // The pieces of a finished cut: stones and diamonds go to the cutting step.
    void AddCuttedItems(const std::vector<plat::Ref<plat::GameObject>>& items);
    // The customer's satisfaction from the order, the chosen diamond and holder and the polish.
    void CalculatePrecentage();

    // ---- entry points of the holder controls and the end screen; they have no effect
    void OnSelectJarButtonPressed(int, plat::Ref<plat::GameObject>, bool) {}
    void ColorChanged(plat::Color) {}
    void SetLeftArrowValue(int) {}
    void SetRightArrowValue(int) {}
    void OnModefierButtonPressed(int) {}
    void OnModefierButtonRealesed() {}
    void EndBottleReached() {}
    void ChangeBottleEndMat() {}
    void OnRewardItemCallBack(int) {}

    // The completion sequence has begun (a further Next from the last step is ignored).
    bool levelCompletionStarted() const { return completionStarted_; }

    void Awake() override;
    void OnDestroy() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    void CreateCharcter();
    void ChooseShelfItem();
    void ChooseHandItem();
    LevelStep* FourthStep() const;
    plat::Sequence MoveCharcter();
    plat::Sequence CloseDoorAfter(double seconds);
    plat::Sequence OnLevelCompleted(double startWait);

    bool completionStarted_ = false;
};
