/*
 * Drives a level as a small state machine over gameStep, with coroutines for the timed parts.
 * Awake settles the order and creates the customer, then MoveCharcter fills the bubble and walks
 * them in. StartLevelPlaying opens the first step, and each OnNextButtonPressed stops the running
 * step and starts the following one, until the fourth launches OnLevelCompleted. That sequence
 * scores the level from values the steps and the bubble have left in the public fields, so these
 * must be set before the last Next.
 */
#include "core/LevelManager.h"

#include <climits>
#include <cmath>

#include "core/GameTags.h"
#include "core/LevelInterface.h"
#include "core/PlayerPrefs.h"
#include "core/StepRoles.h"
#include "core/Vibration.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/render_service.h"
#include "platform/tween/tweens.h"
#include "presentation/AudioManagerMain.h"
#include "presentation/EmojiParticles_Manager.h"

plat::InstanceSlot<LevelManager> LevelManager::instance;

namespace {

// A stored index into a list of `n` entries (the list may have shrunk since it was stored).
int Wrap(int index, int n) { return n > 0 ? ((index % n) + n) % n : 0; }

// From `start`, the first index (stepping forward, wrapping) whose entry `fits`; `start` itself
// when none does, so content without a suitable item cannot hang the level.
template <class Fits>
int NextSuitable(int start, int n, Fits fits) {
    // k stops at n - 1, so each other entry is tried once and start is not tested again. With n =
    // 4 and start = 2 the order is 3, 0, 1.
    for (int k = 1; k < n; ++k) {
        int i = (start + k) % n;
        if (fits(i)) return i;
    }
    return start;
}

// Finds an extra role of a step held as a plain LevelStep. An unset step and a step without the
// role both give nullptr, so callers need a single test.
template <class Role>
Role* As(const plat::Ref<LevelStep>& step) {
    return dynamic_cast<Role*>(step.get());
}

void PlayGoodEmojiSometimes() {
    // Draws above 0.3 play the effect, about seven in ten for an even draw between 0 and 1.
    if (plat::Random::value() > 0.3f)
        if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get())
            emoji->PlayRandomGoodParticles();
}

}  // namespace

// ---------------------------------------------------------------- creation

void LevelManager::Awake() {
    instance.Claim(this);
    plat::QualitySettings::SetShadowDistance(45);

    // The toggle is 0 or 1; the item indices wrap into their lists below (a list may have
    // shrunk since the index was stored).
    lastScinarioID = PlayerPrefs::GetIntInRange(lastScinarioSaveID, 0, 0, 1);
    handAttachedId = PlayerPrefs::GetIntInRange(handAttachedSaveID, 0, 0, INT_MAX);
    shelfAttachedId = PlayerPrefs::GetIntInRange(shelfAttachedSaveID, 0, 0, INT_MAX);

    // Reads the stored level directly instead of asking GameManager, so the choice does not depend
    // on whose Awake runs first. With nothing stored the default of 1 gives a new player the fixed
    // order.
    if (PlayerPrefs::GetInt(levelSaveId, 1) == 1) {
        levelRequermentType = LevelRequermentType::shelfItem;
        // Only a starting point: ChooseShelfItem still wraps it into the list and may step past it
        // for a male customer.
        shelfAttachedId = 5;
        selectedDiamond = 6;
    } else {
        // The toggle's values match the enum: 0 is userHandedItem, 1 is shelfItem. A new player's
        // first load plays shelfItem with the toggle at 0 and stores 1, so the next load past
        // level 1 plays shelfItem as well, and the one after that userHandedItem.
        levelRequermentType = static_cast<LevelRequermentType>(lastScinarioID);
        selectedDiamond = plat::Random::Range(0, int(requirements_Data.containerDatas.size()));
    }
    // Scenarios alternate on every scene load, the first level included.
    PlayerPrefs::SetInt(lastScinarioSaveID, (lastScinarioID + 1) % 2);
    PlayerPrefs::Save();

    // The customer must exist before an item is chosen, because both choosers read their sex and a
    // hand item is hung on their body. The walk-in comes last since it passes the chosen item to
    // the bubble.
    CreateCharcter();
    if (levelRequermentType == LevelRequermentType::shelfItem)
        ChooseShelfItem();
    else if (levelRequermentType == LevelRequermentType::userHandedItem)
        ChooseHandItem();
    StartSequence(MoveCharcter());
}

void LevelManager::OnDestroy() { instance.Release(this); }

// Each failure is logged and the level carries on without a new customer: the choosers then apply
// no male filter, and MoveCharcter stops once the bubble is prepared.
void LevelManager::CreateCharcter() {
    const auto& templates = charctersPrefabs_Data.charcterPrefabs;
    if (templates.empty()) {
        plat::LogError("LevelManager: no customer templates");
        return;
    }
    const auto& chosen = templates[size_t(plat::Random::Range(0, int(templates.size())))];
    if (!chosen) {
        plat::LogError("LevelManager: customer template is missing");
        return;
    }
    plat::GameObject* copy = engine().Instantiate(*chosen, charcterSpawnPoint.get());
    charcterHolder = copy->GetComponent<CharcterHolderBase>();
    if (!charcterHolder) {
        plat::LogError("LevelManager: customer template has no CharcterHolder");
        return;
    }
    if (RequirmentWindowBase* bubble = requirmentWindow.get()) {
        // The customer carries the bubble so that the end of the walk can show it; until then it
        // stays hidden.
        charcterHolder->requirmentBubble = &bubble->gameObject();
        bubble->gameObject().SetActive(false);
    }
}

void LevelManager::ChooseShelfItem() {
    const auto& items = requirements_Data.requestItems;
    const int n = int(items.size());
    if (n == 0) {
        plat::LogError("LevelManager: no shelf items");
        return;
    }
    // A stored 9 in a list of 4 becomes 1.
    int index = Wrap(shelfAttachedId, n);
    const bool male = charcterHolder && charcterHolder->charcterSex == CharcterSex::male;
    // Only a male customer narrows the choice, and only items marked female are passed over; items
    // with any other mark suit him.
    if (male && items[size_t(index)].charcterSex == CharcterSex::female)
        index = NextSuitable(index, n, [&](int i) {
            return items[size_t(i)].charcterSex != CharcterSex::female;
        });
    shelfAttachedId = index;
    attachedItemId = index;
    // Stores the successor of the item actually used, not of the stored index. With 6 items, a
    // start at 2 that moves on to 4 stores 5, so the skipped ones are not offered next.
    PlayerPrefs::SetInt(shelfAttachedSaveID, (index + 1) % n);
    PlayerPrefs::Save();
}

void LevelManager::ChooseHandItem() {
    const auto& templates = userHandedAttachmentsPrefabs;
    const int n = int(templates.size());
    if (n == 0) {
        plat::LogError("LevelManager: no hand items");
        return;
    }
    // A missing template, or one without an AttachmentHolderBase, counts as none.
    auto sexOf = [&](int i) {
        const auto& t = templates[size_t(i)];
        AttachmentHolderBase* h = t ? t->GetComponent<AttachmentHolderBase>() : nullptr;
        return h ? h->charcterSex : CharcterSex::none;
    };
    int index = Wrap(handAttachedId, n);
    const bool male = charcterHolder && charcterHolder->charcterSex == CharcterSex::male;
    // Stricter than the shelf search: a first pick marked none is kept, but once the search begins
    // only a template marked male is accepted.
    if (male && sexOf(index) == CharcterSex::female)
        index = NextSuitable(index, n, [&](int i) { return sexOf(i) == CharcterSex::male; });
    handAttachedId = index;
    attachedItemId = index;
    PlayerPrefs::SetInt(handAttachedSaveID, (attachedItemId + 1) % n);
    PlayerPrefs::Save();

    const auto& chosen = templates[size_t(attachedItemId)];
    // The following index is already saved, so a missing template costs this level its item but
    // does not hold up the rotation.
    if (!chosen) return;
    plat::GameObject* copy = engine().Instantiate(*chosen, &gameObject());
    selectedAttachment = copy->GetComponent<AttachmentHolderBase>();
    if (!selectedAttachment) return;
    if (CharcterHolderBase* customer = charcterHolder.get()) {
        plat::GameObject* point = nullptr;
        switch (selectedAttachment->bodyAttachmentType) {
            case BodyAttachmentType::none:
            case BodyAttachmentType::hand: point = customer->attachPoint.get(); break;
            case BodyAttachmentType::finger: point = customer->fingerPoint.get(); break;
        }
        // The copy becomes a sibling of the attach point, not its child. Without a customer, a
        // point or a parent it stays under the manager's own object.
        if (point && point->parent()) copy->transform().SetParent(point->parent());
    }
    // Comes after the reparenting, because a local pose only has meaning relative to the final
    // parent.
    selectedAttachment->ApplyLocalPosRot();
}

// ---------------------------------------------------------------- walk-in

plat::Sequence LevelManager::MoveCharcter() {
    // A Ref of its own lets the code after each wait, and the tween's callback, test whether the
    // customer still exists.
    plat::Ref<CharcterHolderBase> customer = charcterHolder;
    // Done before the first wait, so that no frame passes with the customer still where they were
    // created.
    if (customer && glassDoor && glassDoor->startPoint)
        customer->transform().SetPosition(glassDoor->startPoint->transform().position());
    co_await plat::NextFrame();

    if (RequirmentWindowBase* bubble = requirmentWindow.get())
        bubble->PrepareRequirments(levelRequermentType, attachedItemId, selectedDiamond);
    co_await plat::Seconds(0.25);

    if (!customer || !charcterSpawnPoint) co_return;
    customer->SetWalkState(true);
    // Runs beside the walk instead of delaying it: the door starts to close 0.75 s into the 1.25 s
    // move, half a second before the customer arrives.
    StartSequence(CloseDoorAfter(0.75));
    plat::TweenMove(customer->gameObject(), charcterSpawnPoint->transform().position(), 1.25f)
        .OnComplete([customer] {
            if (!customer) return;
            customer->SetWalkState(false);
            if (customer->requirmentBubble) customer->requirmentBubble->SetActive(true);
            // The longer distance of 45 set in Awake is needed only while the customer walks in.
            // If they vanish on the way, the early return leaves it in place.
            plat::QualitySettings::SetShadowDistance(20);
        });
}

plat::Sequence LevelManager::CloseDoorAfter(double seconds) {
    co_await plat::Seconds(seconds);
    if (glassDoor) glassDoor->CloseDoor();
}

// ---------------------------------------------------------------- steps

void LevelManager::StartLevelPlaying() {
    isPlaying = true;
    gameStep = GameSteps::chossingDiamond;
    // Each step receives showHint as it stands when that step starts, so a call to ActivateHints
    // in mid-level shows from the next step on.
    if (choosingDiamond) choosingDiamond->OnStepStartPlaying(showHint);
}

// The selectingHolder stage is played by one of two steps, depending on the scenario. The result
// is null when that step is not assigned, and callers then skip it.
LevelStep* LevelManager::FourthStep() const {
    switch (levelRequermentType) {
        case LevelRequermentType::shelfItem: return selectingHolder.get();
        case LevelRequermentType::userHandedItem: return attachingUserHanded.get();
    }
    return nullptr;
}

// Moves the level one step on. gameStep changes first, so anything the steps call back during the
// switch is already routed to the new one, and the old step stops before the new one starts. From
// cutting, for instance: gameStep becomes polishingDiamond, cutting stops, polishing starts and
// the tracker shows 2.
void LevelManager::OnNextButtonPressed() {
    LevelInterface* ui = LevelInterface::current.get();
    switch (gameStep) {
        case GameSteps::chossingDiamond:
            gameStep = GameSteps::cuttingDiamond;
            if (choosingDiamond) choosingDiamond->OnStepStopPlaying();
            if (cuttingDiamond) cuttingDiamond->OnStepStartPlaying(showHint);
            if (ui) ui->ChangeProgressState(1);
            break;
        case GameSteps::cuttingDiamond:
            gameStep = GameSteps::polishingDiamond;
            if (cuttingDiamond) cuttingDiamond->OnStepStopPlaying();
            if (polishing) polishing->OnStepStartPlaying(showHint);
            if (ui) ui->ChangeProgressState(2);
            break;
        case GameSteps::polishingDiamond:
            gameStep = GameSteps::selectingHolder;
            if (polishing) polishing->OnStepStopPlaying();
            if (LevelStep* next = FourthStep()) next->OnStepStartPlaying(showHint);
            if (ui) ui->ChangeProgressState(3);
            break;
        case GameSteps::selectingHolder:
            // The level ends once: a second report from the last step must not pay twice.
            if (completionStarted_) return;
            // Set before the step is stopped, so a Next raised from inside that call is turned
            // away too. gameStep stays at selectingHolder from here on, which leaves this flag as
            // the only guard.
            completionStarted_ = true;
            if (LevelStep* last = FourthStep()) last->OnStepStopPlaying();
            StartSequence(OnLevelCompleted(1.5));
            break;
    }
    Vibration::Vibrate(50);
    PlayGoodEmojiSometimes();
}

// Passes Done to the running step without advancing the level; gameStep moves only through
// OnNextButtonPressed.
void LevelManager::OnDoneButtonPressed() {
    Vibration::Vibrate(50);
    LevelStep* step = nullptr;
    switch (gameStep) {
        case GameSteps::chossingDiamond: step = choosingDiamond.get(); break;
        case GameSteps::cuttingDiamond: step = cuttingDiamond.get(); break;
        case GameSteps::polishingDiamond: step = polishing.get(); break;
        case GameSteps::selectingHolder: step = FourthStep(); break;
    }
    if (step) step->OnDoneButtonPressed();
}

void LevelManager::OnRestartStepButtonPressed() {
    Vibration::Vibrate(50);
    if (gameStep == GameSteps::cuttingDiamond && cuttingDiamond) cuttingDiamond->ResetStep();
}

void LevelManager::TapToActionPressed() {
    if (gameStep == GameSteps::selectingHolder && selectingHolder)
        selectingHolder->OnTapToActionPressed();
}

// Colour can be changed in the first and last stages only. In the others, or when the step lacks
// the ColorChangingStep role, the press is ignored.
void LevelManager::OnColorChangedButton(int id) {
    ColorChangingStep* step = nullptr;
    if (gameStep == GameSteps::selectingHolder)
        step = As<ColorChangingStep>(selectingHolder);
    else if (gameStep == GameSteps::chossingDiamond)
        step = As<ColorChangingStep>(choosingDiamond);
    if (step) step->ColorChanged(id);
}

void LevelManager::ActivateFirstLevelTutorial() {
    if (choosingDiamond) choosingDiamond->OnFirstLevelTutorial();
    if (cuttingDiamond) cuttingDiamond->OnFirstLevelTutorial();
}

// The customer is created under the spawn point, so switching that object shows or hides them with
// it.
void LevelManager::SetCharcterState(bool shown) {
    if (charcterSpawnPoint) charcterSpawnPoint->SetActive(shown);
}

void LevelManager::StopParticles() {
    for (const auto& effect : endParticles)
        if (effect) effect->gameObject().SetActive(false);
}

void LevelManager::OnGoodLevelAction() {
    if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get())
        emoji->PlayRandomGoodParticles();
}

void LevelManager::OnBadLevelAction() {
    // Bad feedback is rarer than good: about 44 in 100 for an even draw between 0 and 1, whereas
    // OnGoodLevelAction asks for its effect each time.
    if (plat::Random::value() > 0.56f)
        if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get())
            emoji->PlayRandomBadParticles();
}

void LevelManager::OnSelectPandantButtonPressed(int, bool withAd) {
    if (!withAd) return;
    if (LevelInterface* ui = LevelInterface::current.get()) ui->ShowNoAdPanel();
}

void LevelManager::OnSelectPandantButtonPressed(int id, plat::Ref<plat::GameObject>, bool withAd) {
    OnSelectPandantButtonPressed(id, withAd);
}

// The first piece's tag decides for the whole list, so callers must pass stones and diamonds in
// separate calls. An empty list, or one whose first piece is gone, ends in the error branch.
void LevelManager::AddCuttedItems(const std::vector<plat::Ref<plat::GameObject>>& items) {
    plat::GameObject* first = items.empty() ? nullptr : items.front().get();
    CutPiecesStep* cutting = As<CutPiecesStep>(cuttingDiamond);
    if (first && first->CompareTag(GameTags::stone)) {
        if (cutting) cutting->AddCuttedItems(items);
    } else if (first && first->CompareTag(GameTags::diamond)) {
        if (cutting) cutting->AddDiamondItems(items);
    } else {
        plat::LogError("Tag undifiend");
    }
}

// ---------------------------------------------------------------- the end

plat::Sequence LevelManager::OnLevelCompleted(double startWait) {
    isPlaying = false;
    // With the 1.5 s passed in and the 0.5 s after the particles, the end screen opens about two
    // seconds after the last Next.
    co_await plat::Seconds(startWait);

    if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("win");
    Vibration::Vibrate(80);
    for (const auto& effect : endParticles)
        if (effect) effect->Play();
    co_await plat::Seconds(0.5);

    // Must precede everything below, which reads percentageValue.
    CalculatePrecentage();
    // The score lies in 0 to 1, so this gives 0 to 100 coins, rounded down: 0.768 earns 76. The
    // number is only handed to the end screen; the balance in GameManager is not changed here.
    const int coins = int(std::trunc(percentageValue * 100.0f));
    if (LevelEndScreen* end = screenShareEndPanel.get()) {
        // Filled in before ShowEndScreenShare, so the screen does not open with old values.
        end->SetStarsValue(percentageValue);
        end->SetCoinsValueText(coins);
    }
    LevelInterface* ui = LevelInterface::current.get();
    if (ui) ui->ShowEndScreenShare();
    // The photo shows a randomly lowered score, so it can differ from the stars: 0.9 with r = 0.75
    // is 67.5 and shows as 67.
    const float r = plat::Random::Range(0.7f, 1.0f);
    if (ui) ui->SetResultPhotoPercentage(int(std::trunc(percentageValue * 100.0f * r)));
    for (const auto& button : decativateButtons)
        if (button) button->SetActive(false);
}

void LevelManager::CalculatePrecentage() {
    // A match earns its full weight, a miss a random crumb of at most 0.075, so two equally wrong
    // orders rarely score the same.
    auto term = [](bool match, float weight) {
        return match ? weight : plat::Random::Range(0.0f, 0.075f);
    };
    // A step that never ran leaves nothing to compare: a missing diamond or holder is a miss.
    DiamondHolderBase* diamond = diamondHolder.get();
    float terms = 0;
    // Three matches at 0.2 or two at 0.3: either scenario can earn 0.6 here, which keeps their
    // scores comparable. A new criterion has to share that 0.6.
    if (levelRequermentType == LevelRequermentType::shelfItem) {
        terms += term(diamond && diamond->colorId == diamondColorID, 0.2f);
        terms += term(diamond && diamond->diamondID == diamondID, 0.2f);
        HolderChoiceStep* holderStep = As<HolderChoiceStep>(selectingHolder);
        AttachmentHolderBase* chosen = holderStep ? holderStep->ChosenAttachmentHolder() : nullptr;
        terms += term(chosen && chosen->id == optionalItemID, 0.2f);
    } else if (levelRequermentType == LevelRequermentType::userHandedItem) {
        terms += term(diamond && diamond->colorId == diamondColorID, 0.3f);
        terms += term(diamond && diamond->diamondID == diamondID, 0.3f);
    } else {
        return;
    }
    CleanedRatioStep* polish = As<CleanedRatioStep>(polishing);
    // Without a polishing step that reports a ratio, the 0.2 for polish is lost.
    const float cleaned = polish ? plat::Clamp01(polish->GetCleanedRatio()) : 0.0f;
    const float noise = plat::Random::Range(-0.05f, 0.15f);
    // The last 0.2 is a base every level gets. A perfect level reaches 0.6 + 0.2 + 0.2 = 1.0, so
    // with noise it ends between 0.95 and the cap of 1. A shelf order with everything wrong and no
    // polish ends between 0.15 and 0.2 + 0.225 + 0.15 = 0.575.
    percentageValue = plat::Clamp(noise + terms + 0.2f * cleaned + 0.2f, 0.0f, 1.0f);
}

void LevelManager::Fields(plat::FieldVisitor& f) {
    f("gameStep", gameStep)("levelRequermentType", levelRequermentType)("isPlaying", isPlaying)(
        "screenShareEndPanel", screenShareEndPanel)("choosingDiamond", choosingDiamond)(
        "cuttingDiamond", cuttingDiamond)("polishing", polishing)("selectingHolder",
                                                                  selectingHolder)(
        "attachingUserHanded", attachingUserHanded)("decativateButtons", decativateButtons)(
        "charcterSpawnPoint", charcterSpawnPoint)("requirmentWindow", requirmentWindow)(
        "glassDoor", glassDoor)("charcterHolder", charcterHolder)(
        "userHandedAttachmentsPrefabs", userHandedAttachmentsPrefabs)("selectedAttachment",
                                                                      selectedAttachment)(
        "endParticles", endParticles)("showHint", showHint)("percentageValue", percentageValue)(
        "diamondHolder", diamondHolder)("attachmentHolder", attachmentHolder)(
        "boxContainerHolder", boxContainerHolder)("diamondID", diamondID)(
        "diamondColorID", diamondColorID)("optionalItemID", optionalItemID)(
        "lastScinarioID", lastScinarioID)("attachedItemId", attachedItemId)(
        "selectedDiamond", selectedDiamond)("handAttachedId", handAttachedId)("shelfAttachedId",
                                                                               shelfAttachedId);
}
