#pragma once
// The daily-reward calendar: coins once a day for coming back, with a streak that advances one
// day per claim and starts over after two days away. Time comes from the web time service, never
// from the device clock: at every scene load the service's time is compared with the stored time
// of the last claim, and the day's reward is either ready or counted down to. A service that is
// down or answers nonsense is asked again with a growing pause (1 s doubling to 60 s), and the
// reward stays not ready meanwhile.
//
// Stored settings: "FirstTime" ("1" once anything was claimed), "LastTime" (the service's text
// at the last claim) and "Day" (the calendar day to claim next, from 1).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/instance_slot.h"
#include "platform/services/date_time.h"
#include "platform/services/time_service.h"
#include "screens/HudPartners.h"

namespace plat {
class CanvasGroup;
class UiText;
}  // namespace plat

class DailyReward_Day;

class DailyRewardsManagerScript : public DailyRewardsOpener {
    PLAT_COMPONENT(DailyRewardsManagerScript)
public:
    static plat::InstanceSlot<DailyRewardsManagerScript> instance;

    plat::Ref<plat::GameObject> rewardPanelHolder;
    plat::Ref<plat::CanvasGroup> windowsCG;
    std::vector<plat::Ref<DailyReward_Day>> days;  // cell i is day i + 1
    std::vector<int> daysValues;                   // coins of day i + 1 at index i
    std::vector<int> daysSpecialReward;            // days (from 1) that open the special panel
    plat::Ref<plat::UiText> timerText;
    plat::Ref<plat::UiText> nextText;  // optional caption over the countdown, or the ready note
    plat::Ref<plat::GameObject> presentAnim;  // the gift picture, shaking while a reward is ready
    plat::Ref<plat::GameObject> notifyImage;  // optional marker while a reward is ready
    plat::Ref<plat::GameObject> claimButton;
    plat::Ref<plat::UiText> claimButtonText;
    plat::Ref<plat::GameObject> collectParticles;
    plat::Ref<plat::GameObject> specialHolder;
    bool rewardReady = false;
    std::string url;  // empty: the time service of the game's settings
    std::string newTime;
    plat::DateTime departureTime, arrivalTime;
    plat::TimeSpan travelTime;
    bool once = false;
    int hour = 0, min = 0, sec = 0;
    bool isOpen = false;
    int day = 0;

    // Pauses between asking a silent or confused time service again.
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kLongestRetrySeconds = 60.0;

    void OnOpenButtonPressed() override;
    void OnCloseButtonPressed();
    void ClaimRewardButton();
    void OnSpecialHolderPressed();
    void PrepareRewardeMenu();
    // Starts the countdown to the next reward.
    void Timer(int hours, int minutes, int seconds);
    void UpdateTimer();

    // Requests made to the time service since the scene was built (tests watch the back-off).
    int requestsMade() const { return requests_; }
    double nextRetrySeconds() const { return retryDelay_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    enum class Check { Time, NewTime };
    void Ask(Check check);
    void OnAnswer(Check check, const plat::TimeServiceAnswer& answer);
    void RetryLater(Check check, const plat::TimeServiceAnswer& answer);
    void TimeCheck(const plat::TimeServiceAnswer& answer);
    void SetReady();
    void PayOut();
    void MarkCollected(int cell);
    plat::Sequence Closing();
    plat::Sequence BackToMainPanel();
    plat::Sequence GiftShake();
    void StartGiftShake();
    void PauseGiftShake();
    void ShowTimer();
    void ShowReadiness();

    int requests_ = 0;
    bool asking_ = false;
    double retryDelay_ = kFirstRetrySeconds;
    bool specialPending_ = false;
    std::optional<plat::Vec2> captionPlace_;  // where the caption stands over the countdown
    plat::SequenceHandle closing_;
    plat::SequenceHandle shaking_;
};
