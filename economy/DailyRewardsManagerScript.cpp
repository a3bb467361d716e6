#include "economy/DailyRewardsManagerScript.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PlayerPrefs.h"
#include "core/Vibration.h"
#include "economy/DailyReward_Day.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/services/platform_services.h"
#include "platform/services/url.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/PanelEase.h"
#include "presentation/effects/UIShaker.h"
#include "screens/Canvas_ScreenSpaceManager.h"
#include "screens/UIManager.h"

plat::InstanceSlot<DailyRewardsManagerScript> DailyRewardsManagerScript::instance;

namespace {
constexpr const char* kFirstTime = "FirstTime";
constexpr const char* kLastTime = "LastTime";
constexpr const char* kDay = "Day";
constexpr std::int64_t kDaySeconds = 86400;

void Show(const plat::Ref<plat::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void SettingsButton(bool shown) {
    if (Canvas_ScreenSpaceManager* corner = Canvas_ScreenSpaceManager::instance.get())
        corner->ChangeSettingsButtonPressed(shown);
}
void SetPanel(PanelType panel) {
    if (UIManager* ui = UIManager::instance.get()) ui->OpenedPanel(panel);
}
// The service's answer as one short log line: whatever it sent (a page, binary, forged log
// lines) stays on one line of printable characters.
std::string LoggableAnswer(const std::string& text) {
    constexpr std::size_t kLongest = 80;
    std::string line;
    for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        line += c >= 0x20 && c < 0x7f ? char(c) : '?';
    }
    if (text.size() > kLongest) line += "... (" + std::to_string(text.size()) + " bytes)";
    return line;
}
}  // namespace

void DailyRewardsManagerScript::Awake() {
    if (instance && instance.get() != this)
        plat::LogError("Rewarded Error");
    else
        instance.Claim(this);
    current.Claim(this);
    if (url.empty()) url = engine().Service<plat::PlatformServices>().settings().timeServiceUrl;
    Ask(Check::Time);
}

void DailyRewardsManagerScript::OnDestroy() {
    instance.Release(this);
    current.Release(this);
}

// ---------------------------------------------------------------- asking the time service

void DailyRewardsManagerScript::Ask(Check check) {
    if (asking_) return;  // one question at a time; its answer decides what comes next
    asking_ = true;
    ++requests_;
    plat::Ref<DailyRewardsManagerScript> self(this);
    plat::PlatformServices& services = engine().Service<plat::PlatformServices>();
    plat::TimeServiceClient client(services.web(), url, services.settings().webTimeoutSeconds);
    client.Fetch([self, check](const plat::TimeServiceAnswer& answer) {
        if (DailyRewardsManagerScript* manager = self.get()) manager->OnAnswer(check, answer);
    });
}

void DailyRewardsManagerScript::OnAnswer(Check check, const plat::TimeServiceAnswer& answer) {
    asking_ = false;
    if (check == Check::NewTime) plat::LogInfo(LoggableAnswer(answer.text));
    if (!answer.ok()) {
        RetryLater(check, answer);
        return;
    }
    retryDelay_ = kFirstRetrySeconds;
    newTime = answer.text;
    if (check == Check::Time) {
        TimeCheck(answer);
        return;
    }
    // The countdown ran out: the reward is ready now, and the calendar shows it from the next
    // scene load on.
    rewardReady = true;
    if (UIManager* ui = UIManager::instance.get()) ui->ShowDailyRewardReady();
    ShowReadiness();
}

void DailyRewardsManagerScript::RetryLater(Check check, const plat::TimeServiceAnswer& answer) {
    const std::string why = answer.error != plat::WebError::None
                                ? std::string(plat::WebErrorName(answer.error))
                                : "the answer is not a date and time";
    const double wait = retryDelay_;
    plat::LogWarning("Time service " + plat::RedactUrl(url) + ": " + why + "; asking again in " +
                     std::to_string(int(wait)) + " s");
    retryDelay_ = std::min(retryDelay_ * 2.0, kLongestRetrySeconds);
    Invoke("RetryTimeService", wait, [this, check] { Ask(check); });
}

void DailyRewardsManagerScript::TimeCheck(const plat::TimeServiceAnswer& answer) {
    if (!PlayerPrefs::HasKey(kFirstTime)) {
        PlayerPrefs::SetInt(kDay, 1);
        PlayerPrefs::Save();
        SetReady();
        return;
    }
    const std::string last = PlayerPrefs::GetString(kLastTime);
    const std::optional<plat::DateTime> claimed = plat::ParseServiceTime(last);
    if (!claimed) {
        // Nothing tells when the last claim was: pay nothing now, and count a full day from the
        // service's time, which becomes the stored one.
        plat::LogError("Stored LastTime \"" + last.substr(0, 40) + "\" is not a date and time; the next reward is a day away");
        PlayerPrefs::SetString(kLastTime, newTime);
        PlayerPrefs::Save();
        Timer(24, 0, 0);
        PrepareRewardeMenu();
        return;
    }
    departureTime = *claimed;
    arrivalTime = *answer.time;
    travelTime = arrivalTime - departureTime;
    if (travelTime.Days() <= 0) {
        // Less than a day since the claim (or a service clock behind it): count down what is
        // left of the day, never more than a whole one.
        if (travelTime.totalSeconds < 0)
            plat::LogWarning("Time service time " + newTime + " is earlier than the last claim " + last);
        const std::int64_t left = std::clamp<std::int64_t>(kDaySeconds - 1 - travelTime.totalSeconds, 0, kDaySeconds);
        Timer(int(left / 3600), int(left / 60 % 60), int(left % 60));
        PrepareRewardeMenu();
        return;
    }
    if (travelTime.Days() > 1) {
        PlayerPrefs::SetInt(kDay, 1);
        PlayerPrefs::Save();
    }
    SetReady();
}

void DailyRewardsManagerScript::SetReady() {
    CancelInvoke("UpdateTimer");
    rewardReady = true;
    if (UIManager* ui = UIManager::instance.get()) ui->ShowDailyRewardReady();
    PrepareRewardeMenu();
}

// ---------------------------------------------------------------- the calendar

void DailyRewardsManagerScript::PrepareRewardeMenu() {
    const int d = PlayerPrefs::GetInt(kDay, 0);
    for (const plat::Ref<DailyReward_Day>& cell : days) {
        if (!cell) continue;
        if (cell->UnCollectedImage) {
            cell->UnCollectedImage->gameObject().SetActive(true);
            cell->UnCollectedImage->transform().SetLocalScale(plat::Vec3(1.0f));
        }
        Show(cell->collectedState, false);
        Show(cell->shineImage, false);
    }
    for (int i = 0; i <= d - 2 && i < int(days.size()); ++i) MarkCollected(i);
    ShowReadiness();
    if (!rewardReady) {
        Show(claimButton, false);
        if (claimButtonText) claimButtonText->SetText("Close");
        return;
    }
    Show(claimButton, true);
    if (claimButtonText) claimButtonText->SetText("Collect");
    if (d >= 1 && d <= int(days.size()) && days[size_t(d - 1)]) {
        DailyReward_Day& cell = *days[size_t(d - 1)];
        if (cell.UnCollectedImage) cell.UnCollectedImage->transform().SetLocalScale(plat::Vec3(1.1f));
        Show(cell.shineImage, true);
    }
    if (presentAnim && presentAnim->activeInHierarchy()) {
        StartGiftShake();
        if (timerText) timerText->SetText("00:00:00");
        Show(notifyImage, true);
    }
}

void DailyRewardsManagerScript::MarkCollected(int cell) {
    if (cell < 0 || cell >= int(days.size()) || !days[size_t(cell)]) return;
    DailyReward_Day& c = *days[size_t(cell)];
    if (c.UnCollectedImage) c.UnCollectedImage->gameObject().SetActive(false);
    Show(c.collectedState, true);
    Show(c.shineImage, false);  // the day is no longer the one to claim
}

// ---------------------------------------------------------------- claiming

void DailyRewardsManagerScript::ClaimRewardButton() {
    if (!rewardReady) {
        isOpen = false;
        StopSequence(closing_);
        closing_ = StartSequence(Closing());
        Vibration::Vibrate(40);
        SettingsButton(true);
        return;
    }
    if (once) return;
    once = true;
    day = PlayerPrefs::GetInt(kDay, 0);
    if (day < 1 || day >= int(daysValues.size())) {
        // Not a day of this calendar (an older build's table, a damaged store): nothing is paid
        // from outside the table, and the streak starts over at day 1, claimable at once.
        plat::LogError("Wrong Day Format");
        PlayerPrefs::SetInt(kDay, 1);
        PlayerPrefs::Save();
        once = false;
        PrepareRewardeMenu();
        return;
    }
    if (std::find(daysSpecialReward.begin(), daysSpecialReward.end(), day) != daysSpecialReward.end()) {
        specialPending_ = true;
        Show(specialHolder, true);
        return;
    }
    MarkCollected(day - 1);
    plat::LogInfo("Claim Reward Day " + std::to_string(day));
    PayOut();
}

void DailyRewardsManagerScript::OnSpecialHolderPressed() {
    if (!specialPending_) return;  // only the panel a special day opened pays
    specialPending_ = false;
    Vibration::Vibrate(50);
    Show(specialHolder, false);
    PayOut();
}

void DailyRewardsManagerScript::PayOut() {
    if (collectParticles && day >= 1 && day <= int(days.size()) && days[size_t(day - 1)])
        collectParticles->transform().SetPosition(days[size_t(day - 1)]->transform().position());
    if (GameManager* game = GameManager::instance.get()) game->AddCoinsAmount(daysValues[size_t(day - 1)]);
    day += 1;
    if (day >= int(daysValues.size())) day = 1;
    PlayerPrefs::SetString(kFirstTime, "1");
    PlayerPrefs::SetInt(kDay, day);
    PlayerPrefs::SetString(kLastTime, newTime);
    PlayerPrefs::Save();
    Timer(24, 0, 0);
    if (collectParticles) {
        collectParticles->SetActive(false);  // shown again: the effect plays from its start
        collectParticles->SetActive(true);
    }
    Show(claimButton, false);
    if (claimButtonText) claimButtonText->SetText("Close");
    rewardReady = false;
    ShowReadiness();
    if (UIManager* ui = UIManager::instance.get()) ui->DailyRewardNotReady();
    Vibration::Vibrate(125);
    PauseGiftShake();
    Show(notifyImage, false);
}

// ---------------------------------------------------------------- countdown

void DailyRewardsManagerScript::Timer(int hours, int minutes, int seconds) {
    hour = hours;
    min = minutes;
    sec = seconds;
    CancelInvoke("UpdateTimer");
    InvokeRepeating("UpdateTimer", 1.0, 1.0, [this] { UpdateTimer(); });
}

void DailyRewardsManagerScript::UpdateTimer() {
    if (sec > 0) {
        --sec;
    } else if (min > 0) {
        --min;
        sec = 59;
    } else if (hour > 0) {
        --hour;
        min = sec = 59;
    } else {
        hour = min = sec = 0;
        CancelInvoke("UpdateTimer");
        Ask(Check::NewTime);
    }
    ShowTimer();
}

// A ready reward is said in words; the countdown shows only while there is one to wait for.
// The note stands alone in the middle of the place the caption and the countdown share, so no
// empty line is left where the countdown stood.
void DailyRewardsManagerScript::ShowReadiness() {
    if (timerText) timerText->gameObject().SetActive(!rewardReady);
    if (!nextText) return;
    nextText->SetText(rewardReady ? "Your reward is ready!" : "Next reward in");
    plat::RectTransform& caption = plat::EnsureRectTransform(nextText->gameObject());
    if (!captionPlace_) captionPlace_ = caption.anchoredPosition();
    plat::Vec2 at = *captionPlace_;
    if (rewardReady && timerText && timerText->gameObject().parent() == nextText->gameObject().parent())
        at = (at + plat::EnsureRectTransform(timerText->gameObject()).anchoredPosition()) * 0.5f;
    if (caption.anchoredPosition() != at) caption.SetAnchoredPosition(at);
}

void DailyRewardsManagerScript::ShowTimer() {
    if (timerText)
        timerText->SetText(std::to_string(hour) + ":" + std::to_string(min) + ":" + std::to_string(sec));
}

// ---------------------------------------------------------------- opening and closing

void DailyRewardsManagerScript::OnOpenButtonPressed() {
    Vibration::Vibrate(40);
    isOpen = true;
    StopSequence(closing_);  // opened again while fading out: stay open
    SetPanel(PanelType::dailyReward);
    PanelEase::Show(rewardPanelHolder.get());
    if (windowsCG) windowsCG->interactable = true;
    SettingsButton(false);
}

void DailyRewardsManagerScript::OnCloseButtonPressed() {
    if (!isOpen) return;  // the fade of the first press is running
    Vibration::Vibrate(40);
    isOpen = false;
    StopSequence(closing_);
    closing_ = StartSequence(Closing());
    SettingsButton(true);
}

void DailyRewardsManagerScript::Update() {
    if (isOpen && engine().Service<plat::InputSystem>().backKeyDown()) OnCloseButtonPressed();
}

plat::Sequence DailyRewardsManagerScript::BackToMainPanel() {
    co_await plat::NextFrame();
    SetPanel(PanelType::main);
}

plat::Sequence DailyRewardsManagerScript::Closing() {
    StartSequence(BackToMainPanel());
    if (windowsCG) windowsCG->interactable = false;
    PanelEase::ShrinkAway(rewardPanelHolder.get(), 0.25f);
    float t = 0;
    while (t < 0.25f) {
        if (windowsCG) windowsCG->alpha = std::max(0.0f, 1.0f - 4.0f * t);
        co_await plat::NextFrame();
        t += plat::Time::deltaTime();
    }
    if (windowsCG) windowsCG->alpha = 0;
    Show(rewardPanelHolder, false);
    once = false;
}

// ---------------------------------------------------------------- the gift's shake

// A gift that carries its own shaking effect is started and paused through it; a plain picture
// gets the wiggle below.
void DailyRewardsManagerScript::StartGiftShake() {
    if (!presentAnim) return;
    if (UIShaker* shaker = presentAnim->GetComponent<UIShaker>()) {
        shaker->PauseEffect();  // a loop it started by itself is replaced, not doubled
        shaker->StartEffect();
        return;
    }
    if (IsRunning(shaking_)) return;
    shaking_ = StartSequence(GiftShake());
}

void DailyRewardsManagerScript::PauseGiftShake() {
    if (UIShaker* shaker = presentAnim ? presentAnim->GetComponent<UIShaker>() : nullptr) {
        shaker->PauseEffect();
        return;
    }
    StopSequence(shaking_);
    shaking_ = {};
    if (presentAnim) presentAnim->transform().SetLocalEulerAngles(plat::Vec3(0.0f));
}

plat::Sequence DailyRewardsManagerScript::GiftShake() {
    // A wiggle about z, then a rest: the gift asks to be opened.
    while (presentAnim) {
        plat::GameObject& gift = *presentAnim;
        for (float angle : {-14.0f, 12.0f, -8.0f, 0.0f}) {
            plat::TweenRotateLocalEuler(gift, {0, 0, angle}, 0.1f);
            co_await plat::Seconds(0.1);
        }
        co_await plat::Seconds(1.2);
    }
}

void DailyRewardsManagerScript::Fields(plat::FieldVisitor& f) {
    f("rewardPanelHolder", rewardPanelHolder)("windowsCG", windowsCG)("days", days)("daysValues", daysValues)(
        "daysSpecialReward", daysSpecialReward)("timerText", timerText)("nextText", nextText)("presentAnim", presentAnim)(
        "notifyImage", notifyImage)("claimButton", claimButton)("claimButtonText", claimButtonText)(
        "collectParticles", collectParticles)("specialHolder", specialHolder)("rewardReady", rewardReady)(
        "url", url)("newTime", newTime)("once", once)("hour", hour)("min", min)("sec", sec)("isOpen", isOpen)(
        "day", day);
}
